/*
 * Opens the shipped bill formats through the real main window, types a number into each printed
 * field, saves the bill and prints it. The output goes either to a PDF file through the shared
 * CurrentPrinter or to a private print queue. One print server serves the whole run: initTestCase
 * starts it and exports its socket before any printer lookup; if it cannot start, the queue parts
 * are skipped and m_noQueue gives the reason. Before each test, init gives a new program folder
 * with the shipped images, a database, message capture and the main window; it answers the printer
 * set-up dialog through PrinterSetupSeam. The expected paper comes from each format's picture size
 * and dpi in p_NoteList, and the expected places come from the control rectangles in
 * p_NoteCntlList, both in millimetres. The PDFs are read back with PdfInfoPages and PdfWords and
 * compared within tolerances.
 */
#include "BuiltFolders.h"
#include "LoaderWindow.h"
#include "MessageScript.h"
#include "PdfWords.h"
#include "PrivateCupsServer.h"
#include "SqliteShell.h"
#include "TemporaryHome.h"
#include "TestProgramFolder.h"
#include "helpers/BillFormWindow.h"
#include "helpers/UserInput.h"

#include "bills/form/TEditNoteForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/globals/MenuIds.h"
#include "core/globals/PubDm.h"
#include "core/messages/RefNoParam.h"
#include "gui/dialogs/PrinterSetupSeam.h"
#include "gui/grid/DataGrid.h"
#include "gui/printfun/CurrentPrinter.h"
#include "mainwindow/TM1Form.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPaperToleranceMm = 0.5;  // page sizes are written in whole points
// How far a printed word's centre may lie outside its field, or move between the file and the
// queue.
constexpr double kPlaceToleranceMm = 0.8;
// The queue the private server is started with; useQueue selects the printer by this name.
constexpr char kQueue[] = "QuilletQueue";

// A field the format prints and the text typed into it.
struct TypedField
{
    QString column;
    QString text;
    // Converted from the control's pixels with the format's xDpi.
    QRectF mm;  // the field on paper
};

// Money columns print in their display form ("32.00" for 32).
bool sameValue(const QString &printed, const QString &typed)
{
    bool printedNumber = false, typedNumber = false;
    const double a = printed.toDouble(&printedNumber), b = typed.toDouble(&typedNumber);
    // "32.00" and "32" both parse to 32 and match. Texts that are not numbers must match exactly.
    return printed == typed || (printedNumber && typedNumber && a == b);
}

// For a person to look at, when QUILLET_SCREENSHOT_DIR names a folder.
void keepPrinted(const QString &pdf, const QString &name)
{
    const QString folder = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // The old copy is removed first, because QFile::copy does not overwrite an existing file.
        QFile::remove(QDir(folder).filePath(name));
        QFile::copy(pdf, QDir(folder).filePath(name));
    }
}

bool samePaper(QSizeF page, QSizeF paper)
{
    // Orientation counts: a landscape page does not match portrait paper.
    return std::abs(page.width() - paper.width()) < kPaperToleranceMm && std::abs(page.height() - paper.height()) < kPaperToleranceMm;
}

QString sizeText(QSizeF mm)
{
    return QStringLiteral("%1 x %2 mm").arg(mm.width(), 0, 'f', 1).arg(mm.height(), 0, 'f', 1);
}

// The page as it stands on the sheet: its size after its rotation.
QSizeF uprightSize(const PdfInfoPage &page)
{
    // A page of 80 x 240 mm turned 90 or 270 degrees stands as 240 x 80.
    return page.rotation % 180 == 0 ? page.mm : page.mm.transposed();
}

} // namespace

// 套打 as a clerk does it: the printer set-up dialog shows and is accepted as it is. Every
// shipped format then prints on its own paper, lying as the form lies, into a PDF file and on
// a real print queue (Debian's PDF printer under a print server of the test's own); the
// history's batch print goes the same way.
class TestPrintQueue : public QObject
{
    Q_OBJECT

private:
    TemporaryHome m_home;
    std::unique_ptr<PrivateCupsServer> m_server;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageScript> m_messages;
    std::unique_ptr<TM1Form> m_window;
    QTemporaryDir m_output;
    QString m_noQueue;  // why the queue cannot be tried here

    // Runs the query on the test folder's database file and joins the rows with newlines; a single
    // value comes back as plain text.
    QString stored(const QString &sql) const { return SqliteShellRows(m_folder->databasePath(), sql).join(QLatin1Char('\n')); }
    QString shown() const { return m_messages->texts().join(QLatin1Char('\n')); }

    // The format's paper: what its picture covers.
    QSizeF paperOf(const QString &refNo) const
    {
        const QImage picture(m_folder->file(QStringLiteral("images/") + stored(QStringLiteral("select ImgFile from p_NoteList where RefNo = '%1'").arg(refNo))));
        const double dpi = stored(QStringLiteral("select xDpi from p_NoteList where RefNo = '%1'").arg(refNo)).toDouble();
        // For example, a picture 945 pixels wide at 100 dpi gives 240.03 mm.
        return QSizeF(picture.width(), picture.height()) * kMmPerInch / dpi;
    }

    TEditNoteForm &openFormat(const QString &refNo)
    {
        // The bill form is opened from the menu with the packed RefNo. If it does not open, qFatal
        // ends the run and prints the messages shown so far.
        m_window->OpenMenuForm(MenuId::BillForm, PackRefNoParam(refNo.toLongLong()));
        if (TEditNoteForm *form = OpenBillForm(*m_window))
            return *form;
        qFatal("the bill form did not open: %s", qPrintable(shown()));
    }

    // A new bill of the open format with a number in every printed text box and an amount,
    // saved; what was typed and where the format prints it.
    QList<TypedField> typeAndSave(TEditNoteForm &form, const QString &refNo)
    {
        QList<TypedField> typed;
        form.BtnNew->click();
        const double dpi = stored(QStringLiteral("select xDpi from p_NoteList where RefNo = '%1'").arg(refNo)).toDouble();
        // Only top-level controls (ParentId 0) that print, have a position, and are either 编辑器 or
        // 小写金额. Ordering by autoid makes the typed numbers fall on the same fields every run.
        const QStringList rows = SqliteShellRows(m_folder->databasePath(), QStringLiteral(
            "select DbFieldName, FieldEditType, Ctlx, CtlY, CtlW, CtlH from p_NoteCntlList where RefNo = '%1' and ParentId = 0"
            " and NeedPrint = '是' and Ctlx is not null and FieldEditType in ('编辑器', '小写金额') order by autoid").arg(refNo));
        // Distinct numbers from 11 upward make each field's printed text tell which field it came
        // from.
        int next = 11;
        for (const QString &row : rows) {
            // Columns follow the select's order: name, edit type, x, y, width, height.
            const QStringList f = row.split(QLatin1Char('|'));
            const bool amount = f.at(1) == QStringLiteral("小写金额");
            const QString text = amount ? QStringLiteral("1234.5") : QString::number(next++);
            form.header()->fieldByName(f.at(0))->setValue(text);
            const auto mm = [dpi](const QString &px) { return px.toInt() * kMmPerInch / dpi; };
            // Amount fields get a value but are not returned, so their printed places go
            // unchecked.
            if (!amount)
                typed.append({f.at(0), text, QRectF(mm(f.at(2)), mm(f.at(3)), mm(f.at(4)), mm(f.at(5)))});
        }
        form.BtnSave->click();
        // If the header is still editing after 保存, the save was refused.
        if (form.header()->isEditing())
            qFatal("the bill was not saved: %s", qPrintable(shown()));
        return typed;
    }

    void printToFile(TEditNoteForm &form, const QString &pdf)
    {
        // The program prints through this shared printer, so setting its output file before 打印
        // sends the print to that file.
        QPrinter &printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        form.BtnPrint->click();
    }

    void useQueue()
    {
        QPrinter &printer = CurrentPrinter();
        // The file name is cleared first, because a non-empty name keeps the printer writing to a
        // file instead of the queue.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QLatin1String(kQueue));
    }

    // 套打 on the queue; the file it wrote, empty when it wrote none.
    QString printOnQueue(TEditNoteForm &form)
    {
        // The outputs already present are counted before printing; the method then waits for one
        // more. If none arrives, it returns an empty string.
        const int before = m_server->waitForOutput(0).size();
        useQueue();
        form.BtnPrint->click();
        const QStringList written = m_server->waitForOutput(before + 1);
        return written.size() == before + 1 ? written.last() : QString();
    }

    // The media of the queue's last page in millimetres, from its page log ("... Custom.240x80mm
    // ..." or "Custom.9.45x3.15in").
    QSizeF lastMedia() const
    {
        // "Custom.9.45x3.15in" gives 9.45 * 25.4 = 240.03 and 3.15 * 25.4 = 80.01 mm.
        static const QRegularExpression custom(QStringLiteral("\\bCustom\\.([\\d.]+)x([\\d.]+)(mm|in)\\b"));
        // An empty log gives an empty string, no match and an empty size, so samePaper fails on
        // it.
        const QRegularExpressionMatch m = custom.match(m_server->pageLog().value(m_server->pageLog().size() - 1));
        if (!m.hasMatch())
            return {};
        const double unit = m.captured(3) == QStringLiteral("in") ? kMmPerInch : 1.0;
        return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * unit;
    }

    static QString wordsText(const QList<PdfWord> &words)
    {
        QStringList all;
        for (const PdfWord &word : words)
            all.append(QStringLiteral("%1@%2,%3").arg(word.text).arg(word.mm.left(), 0, 'f', 1).arg(word.mm.top(), 0, 'f', 1));
        return all.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Before anything looks for a printer: the clients of this process use the test's server.
        m_server = std::make_unique<PrivateCupsServer>(QLatin1String(kQueue));
        if (m_server->start()) {
            // CUPS clients in this process then reach the private server through its socket.
            qputenv("CUPS_SERVER", QFile::encodeName(m_server->socketPath()));
        } else {
            m_noQueue = QStringLiteral("no print server of the test's own here: ") + m_server->whyNot();
            qWarning("%s", qPrintable(m_noQueue));
            // A null m_server is what the tests check to skip the queue.
            m_server.reset();
        }
    }
    void cleanupTestCase()
    {
        m_server.reset();
    }

    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        // paperOf loads the pictures from the test folder, so the shipped images are copied there
        // first.
        const QDir shipped(ShippedFolder() + QStringLiteral("/images"));
        for (const QString &file : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(file), m_folder->file(QStringLiteral("images/") + file));
        m_folder->openDatabase();
        m_messages = std::make_unique<MessageScript>();
        sCurUserId = QStringLiteral("admin");
        m_window = std::make_unique<TM1Form>();
        ShowLoaderWindow(*m_window);
        // Messages shown while loading are dropped, so each test sees only its own.
        m_messages->clear();
        // By default the printer set-up dialog is accepted unchanged.
        PrinterSetupSeam::setAnswer(PrinterSetupSeam::acceptAsShown);
    }
    void cleanup()
    {
        // Resetting the answer drops a function that captured a finished test's locals by
        // reference.
        PrinterSetupSeam::setAnswer({});
        // An unsaved bill is cancelled before the window is destroyed.
        if (TEditNoteForm *form = m_window ? OpenBillForm(*m_window) : nullptr; form && form->header()->isEditing())
            form->header()->cancel();
        m_window.reset();
        // CurrentPrinter outlives each test, so it goes back to native output without a file
        // before the next test.
        QPrinter &printer = CurrentPrinter();
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        m_messages.reset();
        m_folder.reset();
    }

    void everyShippedFormatOnItsPaper_data()
    {
        QTest::addColumn<QString>("refNo");
        for (const char *refNo : {"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008"})
            QTest::newRow(refNo) << QString::fromLatin1(refNo);
    }
    void everyShippedFormatOnItsPaper()
    {
        QFETCH(QString, refNo);
        TEditNoteForm &form = openFormat(refNo);
        const QList<TypedField> typed = typeAndSave(form, refNo);
        // A format with no typed field would pass the place checks without checking anything.
        QVERIFY(!typed.isEmpty());
        const QSizeF paper = paperOf(refNo);

        // To a file: one page of the format's paper, every typed value at its field.
        const QString pdf = m_output.filePath(refNo + QStringLiteral(".pdf"));
        printToFile(form, pdf);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
        QVERIFY(QFile::exists(pdf));
        const QList<PdfInfoPage> filePages = PdfInfoPages(pdf);
        QCOMPARE(filePages.size(), 1);
        // Only the file is required to be unrotated; the queue's page may be turned, so the checks
        // below use uprightSize.
        QCOMPARE(filePages.first().rotation, 0);
        QVERIFY2(samePaper(filePages.first().mm, paper), qPrintable(sizeText(filePages.first().mm) + QStringLiteral(" for ") + sizeText(paper)));
        const QList<PdfWord> fileWords = PdfWords(pdf);
        for (const TypedField &field : typed) {
            bool found = false;
            for (const PdfWord &word : fileWords)
                found |= sameValue(word.text, field.text)
                         && field.mm.adjusted(-kPlaceToleranceMm, -kPlaceToleranceMm, kPlaceToleranceMm, kPlaceToleranceMm).contains(word.mm.center());
            QVERIFY2(found, qPrintable(field.column + QLatin1Char(' ') + field.text + QStringLiteral(": ") + wordsText(fileWords)));
        }

        // On the queue: the same paper as a custom size, upright, the same texts at the same places.
        if (!m_server)
            QSKIP(qPrintable(m_noQueue));
        const QString queued = printOnQueue(form);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
        QVERIFY2(!queued.isEmpty(), qPrintable(m_server->logs()));
        keepPrinted(pdf, QStringLiteral("file-%1.pdf").arg(refNo));
        keepPrinted(queued, QStringLiteral("queue-%1.pdf").arg(refNo));
        // The queue was asked for the format's paper by its size, as the form lies.
        const QSizeF media = lastMedia();
        QVERIFY2(samePaper(media, paper), qPrintable(m_server->pageLog().join(QLatin1Char('\n'))));
        const QList<PdfInfoPage> queuePages = PdfInfoPages(queued);
        QCOMPARE(queuePages.size(), 1);
        QVERIFY2(samePaper(uprightSize(queuePages.first()), paper),
                 qPrintable(sizeText(queuePages.first().mm) + QStringLiteral(" turned %1 for ").arg(queuePages.first().rotation) + sizeText(paper)));
        const QList<PdfWord> queueWords = PdfWords(queued);
        // Equal counts pair with the per-word search below, which does not notice extra words.
        QCOMPARE(queueWords.size(), fileWords.size());
        for (const PdfWord &word : fileWords) {
            bool found = false;
            for (const PdfWord &queuedWord : queueWords) {
                // A text wider than its box is clipped there; the queue's renderer drops the
                // glyphs outside the box, a file keeps them in its text.
                const bool clipped = !queuedWord.text.isEmpty() && word.text.contains(queuedWord.text) && queuedWord.mm.intersects(word.mm);
                // Otherwise the text must match and the centres must lie within 0.8 mm in x plus
                // y.
                found |= (queuedWord.text == word.text && (queuedWord.mm.center() - word.mm.center()).manhattanLength() < kPlaceToleranceMm)
                         || clipped;
            }
            QVERIFY2(found, qPrintable(wordsText({word}) + QStringLiteral(" not on the queue's page: ") + wordsText(queueWords)));
        }
    }

    // The dialog's paper page shows the format's paper; what the user keeps there prints, and
    // another paper chosen there prints too; 取消 there keeps the format's paper.
    void paperPageShowsAndKeepsTheChoice_data()
    {
        QTest::addColumn<bool>("chooseA4");
        QTest::addColumn<bool>("cancelled");  // the paper page left with 取消
        QTest::addColumn<bool>("queue");
        QTest::newRow("kept") << false << false << false;
        QTest::newRow("A4 landscape chosen") << true << false << false;
        QTest::newRow("A4 landscape chosen, then 取消") << true << true << false;
        // Cancelling the paper page after choosing A4 must still leave the format's paper.
        QTest::newRow("queue: opened, then 取消") << false << true << true;
        QTest::newRow("queue: A4 landscape chosen, then 取消") << true << true << true;
    }
    void paperPageShowsAndKeepsTheChoice()
    {
        QFETCH(bool, chooseA4);
        QFETCH(bool, cancelled);
        QFETCH(bool, queue);
        if (queue && !m_server)
            QSKIP(qPrintable(m_noQueue));
        const QString refNo = QStringLiteral("1001");
        TEditNoteForm &form = openFormat(refNo);
        typeAndSave(form, refNo);
        const QSizeF paper = paperOf(refNo);
        QString shownSize;
        QSizeF shownMm;
        PrinterSetupSeam::setAnswer([&](QPrintDialog &dialog) {
            // The paper page, once its own event loop shows it.
            QTimer poll;
            poll.setInterval(10);
            connect(&poll, &QTimer::timeout, &dialog, [&] {
                QDialog *page = nullptr;
                for (QDialog *child : dialog.findChildren<QDialog *>())
                    if (QLatin1String(child->metaObject()->className()) == QLatin1String("QPrintPropertiesDialog") && child->isVisible())
                        page = child;
                if (!page)
                    return;
                poll.stop();
                auto *sizes = page->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
                auto *width = page->findChild<QDoubleSpinBox *>(QStringLiteral("pageWidth"));
                auto *height = page->findChild<QDoubleSpinBox *>(QStringLiteral("pageHeight"));
                if (sizes && width && height) {
                    shownSize = sizes->currentText();
                    shownMm = QSizeF(width->value(), height->value());
                    if (chooseA4) {
                        // The combo's items carry QPageSize values, so A4 is found by its data.
                        sizes->setCurrentIndex(sizes->findData(QVariant::fromValue(QPageSize(QPageSize::A4))));
                        page->findChild<QRadioButton *>(QStringLiteral("landscape"))->click();
                    }
                }
                if (cancelled)
                    page->reject();
                else
                    page->accept();
            });
            poll.start();
            // After the paper page closes, the print dialog itself is accepted as it shows.
            dialog.findChild<QPushButton *>(QStringLiteral("properties"))->click();
            PrinterSetupSeam::acceptAsShown(dialog);
        });
        QString pdf;
        if (queue) {
            pdf = printOnQueue(form);
            QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
            QVERIFY2(!pdf.isEmpty(), qPrintable(m_server->logs()));
        } else {
            // A new file: the dialog would ask before it overwrites one.
            pdf = m_output.filePath(QStringLiteral("chosen-%1-%2.pdf").arg(chooseA4).arg(cancelled));
            printToFile(form, pdf);
        }
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
        // What the paper page first showed must be the format's paper, whatever was chosen after.
        QVERIFY2(samePaper(shownMm, paper), qPrintable(shownSize + QLatin1Char(' ') + sizeText(shownMm)));
        const QList<PdfInfoPage> pages = PdfInfoPages(pdf);
        QCOMPARE(pages.size(), 1);
        // A4 landscape stands upright as 297 x 210 mm.
        QVERIFY2(samePaper(uprightSize(pages.first()), chooseA4 && !cancelled ? QSizeF(297, 210) : paper),
                 qPrintable(sizeText(uprightSize(pages.first()))));
    }

    // The history's batch: the format's paper before its dialog, kept when the dialog is accepted
    // as it shows, whatever paper the printer had from before; one page per bill.
    void historyBatchOnTheFormatsPaper_data()
    {
        QTest::addColumn<bool>("queue");
        QTest::newRow("file") << false;
        QTest::newRow("queue") << true;
    }
    void historyBatchOnTheFormatsPaper()
    {
        QFETCH(bool, queue);
        if (queue && !m_server)
            QSKIP(qPrintable(m_noQueue));
        const QString refNo = QStringLiteral("1001");
        // Two bills are saved so the batch has two rows to print.
        for (int bill = 0; bill < 2; ++bill) {
            TEditNoteForm &form = openFormat(refNo);
            typeAndSave(form, refNo);
        }
        // The bill form's sub-window is closed. The QPointer turns null once the window is
        // deleted, and QTRY_VERIFY waits for that.
        QPointer<QWidget> closed = OpenBillForm(*m_window)->parentWidget();
        QVERIFY(closed->close());
        QTRY_VERIFY(!closed);

        const QString pdf = m_output.filePath(QStringLiteral("batch.pdf"));
        QPrinter &printer = CurrentPrinter();
        // An A4 portrait layout with 10 mm margins is set beforehand, so the test shows the batch
        // replacing the printer's earlier paper with the format's.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
        const int before = queue ? int(m_server->waitForOutput(0).size()) : 0;
        if (queue) {
            useQueue();
        } else {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        }
        m_window->OpenMenuForm(20055, PackRefNoParam(refNo.toLongLong()));
        // The form opened from the menu becomes the active sub-window; its grid and print button
        // are then found by object name.
        QMdiSubWindow *history = m_window->mdiArea()->activeSubWindow();
        QVERIFY(history);
        auto *grid = history->widget()->findChild<DataGrid *>(QStringLiteral("DBGrid1"));
        QVERIFY(grid);
        QCOMPARE(grid->model()->rowCount(), 2);
        // Both saved bills are selected as whole rows, so the batch prints two.
        for (int row = 0; row < 2; ++row)
            grid->selectionModel()->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(ClickButton(history->widget()->findChild<QPushButton *>(QStringLiteral("PrintButton"))));
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));

        QString printed = pdf;
        if (queue) {
            const QStringList written = m_server->waitForOutput(before + 1);
            QVERIFY2(written.size() == before + 1, qPrintable(m_server->logs()));
            printed = written.last();
            // Only the media of the last page in the page log is checked; the page sizes below
            // cover every page.
            QVERIFY2(samePaper(lastMedia(), paperOf(refNo)), qPrintable(m_server->pageLog().join(QLatin1Char('\n'))));
        }
        const QList<PdfInfoPage> pages = PdfInfoPages(printed);
        QCOMPARE(pages.size(), 2);
        for (const PdfInfoPage &page : pages)
            QVERIFY2(samePaper(uprightSize(page), paperOf(refNo)), qPrintable(sizeText(page.mm)));
    }

    // The preview's own 打印 prints at once, on the format's paper.
    void previewPrintsOnTheFormatsPaper()
    {
        const QString refNo = QStringLiteral("1007");
        TEditNoteForm &form = openFormat(refNo);
        typeAndSave(form, refNo);
        const QString pdf = m_output.filePath(QStringLiteral("preview.pdf"));
        QPrinter &printer = CurrentPrinter();
        // An A4 layout set beforehand shows that the preview's print replaces it with the format's
        // paper.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        form.PreviewFlatButton->click();
        QWidget *preview = nullptr;
        // The preview is looked for first as a visible top-level window, then among the form's
        // children.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (QLatin1String(top->metaObject()->className()) == QLatin1String("TPreviewForm") && top->isVisible())
                preview = top;
        if (!preview)
            for (QWidget *child : form.findChildren<QWidget *>())
                if (QLatin1String(child->metaObject()->className()) == QLatin1String("TPreviewForm") && child->isVisible())
                    preview = child;
        QVERIFY(preview);
        QPushButton *print = nullptr;
        // The print button is found by its caption 打印.
        for (QPushButton *button : preview->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("打印"))
                print = button;
        QVERIFY(ClickButton(print));
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(shown()));
        const QList<PdfInfoPage> pages = PdfInfoPages(pdf);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().rotation, 0);
        QVERIFY2(samePaper(pages.first().mm, paperOf(refNo)), qPrintable(sizeText(pages.first().mm)));
    }
};

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
