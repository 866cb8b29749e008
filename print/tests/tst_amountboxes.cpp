#include "BuiltFolders.h"
#include "ExternalTool.h"
#include "LoaderWindow.h"
#include "MessageScript.h"
#include "PdfWords.h"
#include "SqliteShell.h"
#include "TemporaryHome.h"
#include "TestProgramFolder.h"
#include "helpers/BillFormWindow.h"

#include "bills/form/TEditNoteForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/dbfun/BillColumns.h"
#include "core/globals/MenuIds.h"
#include "core/globals/PubDm.h"
#include "core/messages/RefNoParam.h"
#include "gui/app/QuilletApplication.h"
#include "gui/dialogs/PrinterSetupSeam.h"
#include "gui/printfun/CurrentPrinter.h"
#include "mainwindow/TM1Form.h"
#include "tav/TtavDBCurrencyEdit.h"

#include <QColor>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kEdgeToleranceMm = 0.3;

// The value of one note or coin of each count column, in fen.
constexpr qint64 kDenominationFen[] = {100000, 50000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
// The most eleven boxes hold, in fen.
constexpr qint64 kElevenBoxesFen = 99999999999;

QString yuanText(qint64 fen)
{
    return QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0'));
}

// For a person to look at, when QUILLET_SCREENSHOT_DIR names a folder.
void keep(const QString &file, const QString &name)
{
    const QString folder = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QFile::remove(QDir(folder).filePath(name));
        QFile::copy(file, QDir(folder).filePath(name));
    }
}

} // namespace

// Amounts in the boxes of the shipped formats, as the clerk sees, saves and prints them: what
// the boxes cannot hold is refused at 保存 and at 套打 with the format's limit, every
// denomination of the cash slip shows and prints its largest amount whole, and each printed
// job carries the format and the bill number; a voided bill asks first.
class TestAmountBoxes : public QObject
{
    Q_OBJECT

private:
    TemporaryHome m_home;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageScript> m_messages;
    std::unique_ptr<TM1Form> m_window;
    QTemporaryDir m_output;

    QString stored(const QString &sql) const { return SqliteShellRows(m_folder->databasePath(), sql).join(QLatin1Char('\n')); }
    QString shown() const { return m_messages->texts().join(QLatin1Char('\n')); }

    TEditNoteForm &openFormat(const QString &refNo, qint64 billId = 0)
    {
        const auto bill = iCurOpenAutoid.offer(billId);
        m_window->OpenMenuForm(MenuId::BillForm, PackRefNoParam(refNo.toLongLong()));
        if (TEditNoteForm *form = OpenBillForm(*m_window))
            return *form;
        qFatal("the bill form did not open: %s", qPrintable(shown()));
    }

    // 套打 into a new PDF file; its path, which holds no file when nothing was printed.
    QString printToFile(TEditNoteForm &form, const QString &name)
    {
        const QString pdf = m_output.filePath(name + QStringLiteral(".pdf"));
        QFile::remove(pdf);
        QPrinter &printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        form.BtnPrint->click();
        return pdf;
    }

    // A field's rectangle on paper, in millimetres; `kind` picks one of the column's fields.
    QRectF fieldOnPaper(const QString &refNo, const QString &column, const QString &kind = QString()) const
    {
        const double dpi = stored(QStringLiteral("select xDpi from p_NoteList where RefNo = '%1'").arg(refNo)).toDouble();
        const QStringList rect = stored(QStringLiteral("select Ctlx || ' ' || CtlY || ' ' || CtlW || ' ' || CtlH from p_NoteCntlList "
                                                       "where RefNo = '%1' and DbFieldName = '%2'%3")
                                            .arg(refNo, column, kind.isEmpty() ? QString() : QStringLiteral(" and FieldEditType = '%1'").arg(kind)))
                                     .split(QLatin1Char(' '));
        if (rect.size() != 4)
            return {};
        const auto mm = [dpi](const QString &px) { return px.toDouble() * kMmPerInch / dpi; };
        return QRectF(mm(rect.at(0)), mm(rect.at(1)), mm(rect.at(2)), mm(rect.at(3)));
    }

    qint64 currentBillId(TEditNoteForm &form) const { return form.header()->fieldByName(QStringLiteral("id"))->asInteger(); }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        const QDir shipped(BuiltProgramFolder() + QStringLiteral("/images"));
        for (const QString &file : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(file), m_folder->file(QStringLiteral("images/") + file));
        m_folder->openDatabase();
        m_messages = std::make_unique<MessageScript>();
        sCurUserId = QStringLiteral("admin");
        m_window = std::make_unique<TM1Form>();
        ShowLoaderWindow(*m_window);
        m_messages->clear();
        PrinterSetupSeam::setHandler([] { return true; });
    }
    void cleanup()
    {
        PrinterSetupSeam::setHandler({});
        if (TEditNoteForm *form = m_window ? OpenBillForm(*m_window) : nullptr; form && form->header()->isEditing())
            form->header()->cancel();
        m_window.reset();
        QPrinter &printer = CurrentPrinter();
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setDocName(QString());
        m_messages.reset();
        m_folder.reset();
    }

    // Each shipped format with amount boxes against amounts at and beyond its eleven boxes: what
    // fits saves and prints, what does not is refused at 保存 and at 套打, naming the limit.
    void amountsAgainstTheBoxes_data()
    {
        QTest::addColumn<QString>("refNo");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("fits");
        for (const char *refNo : {"1001", "1002", "1003", "1004", "1005"}) {
            QTest::addRow("%s 999999999.99", refNo) << QString::fromLatin1(refNo) << QStringLiteral("999999999.99") << true;
            QTest::addRow("%s 1000000000.00", refNo) << QString::fromLatin1(refNo) << QStringLiteral("1000000000.00") << false;
            QTest::addRow("%s 9999999999999.99", refNo) << QString::fromLatin1(refNo) << QStringLiteral("9999999999999.99") << false;
        }
        // Rounded to the fen as the boxes print it: a twelfth figure.
        QTest::addRow("1001 999999999.995") << QStringLiteral("1001") << QStringLiteral("999999999.995") << false;
    }
    void amountsAgainstTheBoxes()
    {
        QFETCH(QString, refNo);
        QFETCH(QString, amount);
        QFETCH(bool, fits);
        const QString format = stored(QStringLiteral("select NoteName from p_NoteList where RefNo = '%1'").arg(refNo));
        const QString table = stored(QStringLiteral("select DataTableName from p_NoteList where RefNo = '%1'").arg(refNo));
        const QString limit = QStringLiteral("单据格式“%1”的金额格子：“小写金额”只有11格，最大金额为999999999.99元").arg(format);

        // 保存.
        TEditNoteForm &form = openFormat(refNo);
        QVERIFY(ClickButton(form.BtnNew));
        form.header()->fieldByName(QStringLiteral("金额"))->setValue(amount);
        QTest::mouseClick(form.BtnSave, Qt::LeftButton);
        if (fits) {
            QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
            QVERIFY(!form.header()->isEditing());
        } else {
            QCOMPARE(m_messages->texts().size(), 1);
            QVERIFY2(m_messages->lastText().contains(limit), qPrintable(shown()));
            QVERIFY(form.header()->isEditing());
            QCOMPARE(stored(QStringLiteral("select count(*) from %1").arg(table)), QStringLiteral("0"));
            // A bill saved with a small amount whose amount grows behind the form's back (an
            // older database, an import).
            form.header()->fieldByName(QStringLiteral("金额"))->setValue(QStringLiteral("1"));
            QTest::mouseClick(form.BtnSave, Qt::LeftButton);
            QVERIFY(!form.header()->isEditing());
            const qint64 id = currentBillId(form);
            ExecTmpQuery(CurAdo, QStringLiteral("update %1 set 金额 = ? where id = ?").arg(table), {amount.toDouble(), id});
            form.OpenMainTable(id);
        }
        m_messages->clear();

        // 套打.
        const QString pdf = printToFile(form, QStringLiteral("amount"));
        if (fits) {
            QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
            QVERIFY(QFile::exists(pdf));
        } else {
            QCOMPARE(m_messages->texts().size(), 1);
            QVERIFY2(m_messages->lastText().contains(limit), qPrintable(shown()));
            QVERIFY(!QFile::exists(pdf));
        }
    }

    // The largest amount of each denomination that the slip's total boxes allow: the screen's
    // cell shows it whole, and on paper it stands whole inside its box.
    void cashSlipLargestAmounts_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kDenominationFen)); ++i)
            QTest::newRow(qPrintable(CashCountFieldNames[i])) << i;
    }
    void cashSlipLargestAmounts()
    {
        QFETCH(int, index);
        const QString refNo = QStringLiteral("1004");
        const qint64 count = kElevenBoxesFen / kDenominationFen[index];
        const QString expected = yuanText(count * kDenominationFen[index]);
        const QString column = CashAmountFieldNames[index];

        TEditNoteForm &form = openFormat(refNo);
        QVERIFY(ClickButton(form.BtnNew));
        form.header()->fieldByName(QStringLiteral("收款人名称"))->setValue(QStringLiteral("华东建材有限公司"));
        form.header()->fieldByName(CashCountFieldNames[index])->setValue(count);
        QCOMPARE(form.header()->fieldByName(QStringLiteral("金额"))->asCurrency().toFixed(2), expected);
        QTest::mouseClick(form.BtnSave, Qt::LeftButton);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
        QVERIFY(!form.header()->isEditing());

        // The screen's cell: the whole value, within the cell's width.
        auto *cell = SurfaceControl<QLabel>(form, column);
        QVERIFY(cell);
        QCOMPARE(cell->text(), expected);
        QVERIFY2(cell->fontMetrics().horizontalAdvance(expected) <= cell->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px for %2 px").arg(cell->fontMetrics().horizontalAdvance(expected)).arg(cell->contentsRect().width())));

        // On paper: one word, the whole value, inside the field's box.
        const QString pdf = printToFile(form, QStringLiteral("cash-%1").arg(index));
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
        keep(pdf, QStringLiteral("cashslip-%1.pdf").arg(index));
        const QRectF box = fieldOnPaper(refNo, column).adjusted(-kEdgeToleranceMm, -kEdgeToleranceMm, kEdgeToleranceMm, kEdgeToleranceMm);
        QVERIFY(!box.isEmpty());
        QStringList seen;
        bool found = false;
        for (const PdfWord &word : PdfWords(pdf)) {
            if (!box.intersects(word.mm))
                continue;
            seen.append(QStringLiteral("%1@%2,%3-%4,%5").arg(word.text).arg(word.mm.left()).arg(word.mm.top()).arg(word.mm.right()).arg(word.mm.bottom()));
            found |= word.text == expected && box.contains(word.mm);
        }
        QVERIFY2(found, qPrintable(expected + QStringLiteral(" in ") + QStringLiteral("%1,%2-%3,%4: ").arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())
                                   + seen.join(QLatin1Char(' '))));
    }

    // An amount box whose format gives no digit count: the page shows as many cells as the paper
    // gets boxes, so the most those boxes hold is not shown red, is saved, and prints one figure
    // per box from the field's left edge.
    void noDigitCountSameBoxesOnPageAndPaper_data()
    {
        QTest::addColumn<QString>("digitalCount");
        QTest::newRow("empty") << QStringLiteral("NULL");
        QTest::newRow("0") << QStringLiteral("0");
    }
    void noDigitCountSameBoxesOnPageAndPaper()
    {
        QFETCH(QString, digitalCount);
        const QString refNo = QStringLiteral("1001");
        ExecTmpQuery(CurAdo, QStringLiteral("update p_NoteCntlList set DigitalCount = %1 where RefNo = ? and DbFieldName = '金额'"
                                            " and FieldEditType = '小写金额'").arg(digitalCount), {refNo});
        const QString most = yuanText(kElevenBoxesFen);
        TEditNoteForm &form = openFormat(refNo);
        QVERIFY(ClickButton(form.BtnNew));
        form.header()->fieldByName(QStringLiteral("收款人名称"))->setValue(QStringLiteral("华东建材有限公司"));
        form.header()->fieldByName(QStringLiteral("金额"))->setValue(most);
        auto *box = SurfaceControl<TtavDBCurrencyEdit>(form, QStringLiteral("金额"));
        QVERIFY(box);
        QCOMPARE(box->DigitalNumber(), 11);
        QCOMPARE(box->Color(), QColor(Qt::white));
        QTest::mouseClick(form.BtnSave, Qt::LeftButton);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
        QVERIFY(!form.header()->isEditing());

        const QString pdf = printToFile(form, QStringLiteral("no-count-") + digitalCount);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
        const QRectF field = fieldOnPaper(refNo, QStringLiteral("金额"), QStringLiteral("小写金额"));
        QVERIFY(!field.isEmpty());
        QList<PdfWord> inBox;
        for (const PdfWord &word : PdfWords(pdf))
            if (field.adjusted(-kEdgeToleranceMm, -kEdgeToleranceMm, kEdgeToleranceMm, kEdgeToleranceMm).contains(word.mm))
                inBox.append(word);
        std::sort(inBox.begin(), inBox.end(), [](const PdfWord &a, const PdfWord &b) { return a.mm.left() < b.mm.left(); });
        QString figures;
        for (const PdfWord &word : std::as_const(inBox))
            figures += word.text;
        QCOMPARE(figures, QString(11, QLatin1Char('9')));
        QVERIFY2(inBox.first().mm.left() < field.left() + field.width() / 11,
                 qPrintable(QStringLiteral("%1 mm in %2..%3 mm").arg(inBox.first().mm.left()).arg(field.left()).arg(field.right())));
    }

    // The job is named after the format and the bill number; a voided bill asks first, and No
    // prints nothing.
    void jobNameAndVoidedBills()
    {
        const QString refNo = QStringLiteral("1001");
        TEditNoteForm &form = openFormat(refNo);
        QVERIFY(ClickButton(form.BtnNew));
        form.header()->fieldByName(QStringLiteral("金额"))->setValue(QStringLiteral("88"));
        QTest::mouseClick(form.BtnSave, Qt::LeftButton);
        QVERIFY2(!form.header()->isEditing(), qPrintable(shown()));
        const QString billNumber = form.header()->fieldByName(QStringLiteral("RefNo"))->asString();
        const QString format = form.format().noteName;

        const QString pdf = printToFile(form, QStringLiteral("named"));
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
        const ToolRun info = runTool(QStringLiteral("pdfinfo"), {pdf});
        QCOMPARE(info.exitCode, 0);
        static const QRegularExpression title(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption);
        QCOMPARE(title.match(QString::fromUtf8(info.output)).captured(1).trimmed(), format + QLatin1Char(' ') + billNumber);

        const qint64 id = currentBillId(form);
        ExecTmpQuery(CurAdo, QStringLiteral("update 银行转帐单 set dis = 1 where id = ?"), {id});
        form.OpenMainTable(id);
        m_messages->clear();
        m_messages->answer(QMessageBox::No);
        QVERIFY(!QFile::exists(printToFile(form, QStringLiteral("void-no"))));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("该单据已作废，是否仍要打印？")});
        m_messages->clear();
        m_messages->answer(QMessageBox::Yes);
        QVERIFY(QFile::exists(printToFile(form, QStringLiteral("void-yes"))));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("该单据已作废，是否仍要打印？")});
    }
};

int main(int argc, char **argv)
{
    QuilletApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestAmountBoxes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_amountboxes.moc"
