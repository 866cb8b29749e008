#include "helpers/BillFormWindow.h"
#include "helpers/ModalDialogs.h"
#include "helpers/UserInput.h"

#include "bills/pickers/TPickDataForm.h"
#include "core/convert/AmountRangeError.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "gui/app/QuilletApplication.h"
#include "gui/grid/DataGrid.h"
#include "gui/grid/GridFooter.h"
#include "tav/TtavDBCurrencyEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>

// What the bill form refuses and how it says so: one box per refusal, an untouched detail line
// that is no line at all, and offset texts that are numbers or are taken back whole.
class TestBillFormRefusals : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BillFormWindow> m_bills;

    QString stored(const QString &sql) const { return m_bills->stored(sql); }

    void focusInto(QWidget *control)
    {
        QApplication::setActiveWindow(&m_bills->window());
        control->setFocus();
        QVERIFY(QTest::qWaitFor([control] { return control->hasFocus(); }));
    }

    void typeLine(QWidget *grid, const QStringList &cells)
    {
        for (int i = 0; i < cells.size(); ++i) {
            TypeHere(grid, cells.at(i));
            QTest::keyClick(KeyTarget(grid), i + 1 < cells.size() ? Qt::Key_Tab : Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        focusInto(grid);
    }

    // The delivery note with a 单价 column after the others and the lines' formula 小计 = 单价 x 数量.
    qint64 pricedDeliveryNoteFormat()
    {
        const qint64 refNo = m_bills->addDeliveryNoteFormat();
        ExecTmpQuery(CurAdo, QStringLiteral("update p_NoteCntlList set GridCal = '小计 =单价 *数量' where RefNo = '2001' and Tag = 500"));
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p_NoteCntlList (RefNo, Tag, ParentId, CtlCName, DbFieldName, FieldEditType, Ctlx,"
                                            " CtlY, CtlW, CtlH, NeedShow, NeedPrint) values ('2001', 1010, 500, '单价', '单价', '编辑器', 4,"
                                            " 40, 100, 22, '是', '是')"));
        return refNo;
    }

    QString storedOffset() const
    {
        return stored(QStringLiteral("select printf('%.2f', Xmove) from p_NoteList where RefNo = '1001'"));
    }

private Q_SLOTS:
    void init() { m_bills = std::make_unique<BillFormWindow>(); }
    void cleanup() { m_bills.reset(); }

    // Each refusal at 保存 shows one box with its reason; the bill stays in edit, unsaved.
    void oneBoxPerRefusal_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");  // typed into the cheque's amount box
        QTest::addColumn<QString>("code");    // typed into a delivery note's line
        QTest::addColumn<QString>("message");
        QTest::newRow("amount empty") << "支票" << "" << "" << "金额不能为空";
        QTest::newRow("amount too large") << "支票" << "10000000000000" << "" << "金额必须小于10000000000000元";
        QTest::newRow("unknown product") << "送货单" << "" << "X9" << "产品编号不正确";
    }
    void oneBoxPerRefusal()
    {
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(QString, code);
        QFETCH(QString, message);
        const bool cheque = kind == QStringLiteral("支票");
        TEditNoteForm &form = m_bills->openFormat(cheque ? BillFormWindow::kChequeRefNo : m_bills->addDeliveryNoteFormat());
        QVERIFY(ClickButton(form.BtnNew));
        if (cheque) {
            form.header()->fieldByName(QStringLiteral("收款人名称"))->setValue(QStringLiteral("华东建材有限公司"));
            auto *box = SurfaceControl<TtavDBCurrencyEdit>(form, QStringLiteral("金额"));
            QVERIFY(box);
            focusInto(box);
            if (amount.size() > kAmountIntegerDigits) {
                // The box refuses the digit (below); an amount may still come by another road
                // (an import, a conversion), whose capitals then fail.
                try {
                    form.header()->fieldByName(QStringLiteral("金额"))->setValue(amount);
                } catch (const AmountRangeError &) {
                }
            } else {
                QTest::keyClicks(box, amount);
            }
        } else {
            DataGrid *grid = form.detailGrid(0);
            focusInto(grid);
            typeLine(grid, {code, QStringLiteral("1"), QStringLiteral("一号库"), QStringLiteral("10")});
        }
        m_bills->messages().clear();
        // A click as the clerk makes it: the button takes the focus from the field first.
        QVERIFY(form.BtnSave->isEnabled());
        QTest::mouseClick(form.BtnSave, Qt::LeftButton);
        QCOMPARE(m_bills->messages().texts(), QStringList{message});
        QVERIFY(form.header()->isEditing());
        // Again: the same one box.
        m_bills->messages().clear();
        QTest::mouseClick(form.BtnSave, Qt::LeftButton);
        QCOMPARE(m_bills->messages().texts(), QStringList{message});
        QCOMPARE(stored(QStringLiteral("select count(*) from %1").arg(cheque ? QStringLiteral("银行转帐单") : QStringLiteral("出货单"))),
                 QStringLiteral("0"));
    }

    // The 14th integer digit typed or pasted into the cheque's amount box is refused with a
    // word: the box, the stub and the bill keep the 13 digits.
    void fourteenthDigitIsRefusedInTheBox()
    {
        TEditNoteForm &form = m_bills->openFormat(BillFormWindow::kChequeRefNo);
        QVERIFY(ClickButton(form.BtnNew));
        form.header()->fieldByName(QStringLiteral("收款人名称"))->setValue(QStringLiteral("华东建材有限公司"));
        auto *box = SurfaceControl<TtavDBCurrencyEdit>(form, QStringLiteral("金额"));
        QVERIFY(box);
        focusInto(box);
        QSignalSpy refused(box, &TtavCustomCurrencyEdit::OnRefused);
        QTest::keyClicks(box, QStringLiteral("12345678901234"));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().first().toString(), QStringLiteral("金额最多13位整数"));
        QCOMPARE(double(box->Value()), 1234567890123.0);
        QGuiApplication::clipboard()->setText(QStringLiteral("99,999,999,999,999"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(refused.count(), 2);
        QCOMPARE(double(box->Value()), 1234567890123.0);
        QCOMPARE(form.header()->fieldByName(QStringLiteral("金额"))->asCurrency().toString(), QStringLiteral("1234567890123"));
        auto *stub = SurfaceControl<QLabel>(form, QStringLiteral("金额"));
        QVERIFY(stub);
        QCOMPARE(stub->text(), QStringLiteral("1234567890123.00"));
        QVERIFY(m_bills->messages().shown().isEmpty());
        // Thirteen digits are more than the cheque's eleven boxes: 保存 names that limit, and
        // the figures it names are the box's.
        QTest::mouseClick(form.BtnSave, Qt::LeftButton);
        QCOMPARE(m_bills->messages().texts(),
                 QStringList{QStringLiteral("金额1234567890123.00超出单据格式“支票”的金额格子：“小写金额”只有11格，最大金额为999999999.99元")});
        QCOMPARE(stored(QStringLiteral("select count(*) from 银行转帐单")), QStringLiteral("0"));
    }

    // Down on the last line appends an empty line: Escape drops it, 保存 ignores it; a line with
    // any value in it is still checked.
    void untouchedLineIsNoLine_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("typed");  // into the new line's quantity; empty: nothing
        QTest::addColumn<bool>("saved");
        QTest::newRow("escape drops it") << true << "" << true;
        QTest::newRow("save ignores it") << false << "" << true;
        QTest::newRow("half-filled line refused") << false << "5" << false;
    }
    void untouchedLineIsNoLine()
    {
        QFETCH(bool, escape);
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        TEditNoteForm &form = m_bills->openFormat(m_bills->addDeliveryNoteFormat());
        QVERIFY(ClickButton(form.BtnNew));
        form.header()->fieldByName(QStringLiteral("收货单位"))->setValue(QStringLiteral("宏达商行"));
        DataGrid *grid = form.detailGrid(0);
        focusInto(grid);
        typeLine(grid, {QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("一号库"), QStringLiteral("10")});
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(form.detailQuery(0)->recordCount(), 2);
        QCOMPARE(form.detailQuery(0)->state(), DataSet::State::Insert);
        if (!typed.isEmpty()) {
            QTest::keyClick(grid, Qt::Key_Tab);
            TypeHere(grid, typed);
            QTest::keyClick(KeyTarget(grid), Qt::Key_Return);
            QCoreApplication::processEvents();
            focusInto(grid);
        }
        if (escape) {
            QTest::keyClick(grid, Qt::Key_Escape);
            QCOMPARE(form.detailQuery(0)->recordCount(), 1);
            QCOMPARE(form.detailQuery(0)->state(), DataSet::State::Browse);
        }
        m_bills->messages().clear();
        QVERIFY(ClickButton(form.BtnSave));
        if (saved) {
            QVERIFY2(m_bills->messages().shown().isEmpty(), qPrintable(m_bills->shownTexts()));
            QVERIFY(!form.header()->isEditing());
            QCOMPARE(stored(QStringLiteral("select 产品编号 || ':' || 数量 from 出货单明细")), QStringLiteral("P1:2.0"));
        } else {
            QCOMPARE(m_bills->messages().texts(), QStringList{QStringLiteral("产品编号不正确")});
            QVERIFY(form.header()->isEditing());
            QCOMPARE(stored(QStringLiteral("select count(*) from 出货单明细")), QStringLiteral("0"));
        }
    }

    // A line whose amount (数量 x 单价) is beyond the amount range is refused as it is typed:
    // the line and the totals keep what they had; a save refused for another reason leaves
    // totals that are the lines' sum.
    void lineBeyondTheAmountRange()
    {
        const qint64 refNo = pricedDeliveryNoteFormat();
        TEditNoteForm &reopened = m_bills->openFormat(refNo);
        QVERIFY(ClickButton(reopened.BtnNew));
        reopened.header()->fieldByName(QStringLiteral("收货单位"))->setValue(QStringLiteral("宏达商行"));
        DataGrid *grid = reopened.detailGrid(0);
        focusInto(grid);
        // 产品编号, 数量, 仓库, 小计 (worked out), 单价.
        typeLine(grid, {QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("一号库"), QString(), QStringLiteral("10")});
        DataSet *lines = reopened.detailQuery(0);
        const auto figures = [&] {
            return QStringLiteral("%1|%2|%3|%4")
                .arg(lines->value(0, lines->fieldByName(QStringLiteral("数量"))).toString(),
                     lines->value(0, lines->fieldByName(QStringLiteral("小计"))).value<Currency>().toFixed(2),
                     reopened.header()->fieldByName(QStringLiteral("合计金额"))->asCurrency().toFixed(2),
                     grid->footer()->textOf(grid->columnOfField(QStringLiteral("小计"))));
        };
        QCOMPARE(figures(), QStringLiteral("2|20.00|20.00|20.00"));

        m_bills->messages().clear();
        const QModelIndex quantity = grid->model()->index(0, grid->columnOfField(QStringLiteral("数量")));
        DoubleClickCell(grid, quantity);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
        TypeHere(grid, QStringLiteral("100000000000000"));
        QTest::keyClick(KeyTarget(grid), Qt::Key_Return);
        // Said once the editor has closed.
        QTRY_COMPARE(m_bills->messages().texts().size(), 1);
        QVERIFY2(m_bills->messages().lastText().contains(QStringLiteral("超出")), qPrintable(m_bills->shownTexts()));
        QCOMPARE(figures(), QStringLiteral("2|20.00|20.00|20.00"));

        // A second line without a known product: 保存 is refused, the totals count both lines.
        focusInto(grid);
        QTest::keyClick(grid, Qt::Key_Down);
        typeLine(grid, {QStringLiteral("X9"), QStringLiteral("3"), QStringLiteral("一号库"), QString(), QStringLiteral("5")});
        m_bills->messages().clear();
        QTest::mouseClick(reopened.BtnSave, Qt::LeftButton);
        QCOMPARE(m_bills->messages().texts(), QStringList{QStringLiteral("产品编号不正确")});
        QVERIFY(reopened.header()->isEditing());
        Currency sum;
        for (int row = 0; row < lines->recordCount(); ++row)
            sum += lines->value(row, lines->fieldByName(QStringLiteral("小计"))).value<Currency>();
        QCOMPARE(sum.toFixed(2), QStringLiteral("35.00"));
        QCOMPARE(reopened.header()->fieldByName(QStringLiteral("合计金额"))->asCurrency().toFixed(2), sum.toFixed(2));
        QCOMPARE(grid->footer()->textOf(grid->columnOfField(QStringLiteral("小计"))), sum.toFixed(2));
    }

    // A product picked into a line whose amount (数量 x the product's 单价) is beyond the range
    // is refused as a typed value is: the line keeps every value it had, the totals agree with
    // it, one box says why, and 保存 stores the line as it stands.
    void pickedPriceBeyondTheAmountRange()
    {
        const qint64 refNo = pricedDeliveryNoteFormat();
        ExecTmpQuery(CurAdo, QStringLiteral("update p_NoteCntlList set FieldEditType = '选择器', PickListName = '选择产品',"
                                            " pickSetFields = '产品编号,品名,规格,单位,单价' where RefNo = '2001' and Tag = 1001"));
        ExecTmpQuery(CurAdo, QStringLiteral("update Bs_ProdList set PartName = '钢材', Price = 100000000000 where PartNo = 'P3'"));
        TEditNoteForm &form = m_bills->openFormat(refNo);
        QVERIFY(ClickButton(form.BtnNew));
        form.header()->fieldByName(QStringLiteral("收货单位"))->setValue(QStringLiteral("宏达商行"));
        DataGrid *grid = form.detailGrid(0);
        focusInto(grid);
        // 产品编号, 数量, 仓库, 小计 (worked out), 单价.
        typeLine(grid, {QStringLiteral("P1"), QStringLiteral("100000"), QStringLiteral("一号库"), QString(), QStringLiteral("1")});
        DataSet *lines = form.detailQuery(0);
        const auto figures = [&] {
            QStringList shown;
            for (const char *column : {"产品编号", "品名", "数量", "单价", "小计"})
                shown.append(lines->fieldByName(QString::fromUtf8(column))->asString());
            shown.append(form.header()->fieldByName(QStringLiteral("合计金额"))->asCurrency().toFixed(2));
            shown.append(grid->footer()->textOf(grid->columnOfField(QStringLiteral("小计"))));
            return shown.join(QLatin1Char('|'));
        };
        const QString before = figures();
        QCOMPARE(before, QStringLiteral("P1||100000|1|100000|100000.00|100000.00"));

        // The picker button of the 产品编号 cell, clicked as the clerk does; P3 is chosen.
        m_bills->messages().clear();
        DoubleClickCell(grid, grid->model()->index(0, grid->columnOfField(QStringLiteral("产品编号"))));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QToolButton *pick = nullptr;
        for (QToolButton *button : editor->findChildren<QToolButton *>())
            if (button->defaultAction() && button->defaultAction()->objectName() == QLatin1String("pickAction"))
                pick = button;
        QVERIFY(pick);
        int pickers = 0;
        // The module's copy of the picker: found by its class name.
        ModalWatch<QDialog> watch([&](QDialog *dialog) {
            if (QString::fromLatin1(dialog->metaObject()->className()) != QLatin1String("TPickDataForm"))
                return;
            ++pickers;
            DataGrid *rows = static_cast<TPickDataForm *>(dialog)->grid();
            for (int row = 0; row < rows->model()->rowCount(); ++row) {
                const QModelIndex cell = rows->model()->index(row, rows->horizontalHeader()->logicalIndex(0));
                if (cell.data().toString() == QLatin1String("P3"))
                    DoubleClickCell(rows, cell);
            }
        });
        QTest::mouseClick(pick, Qt::LeftButton);
        QCOMPARE(pickers, 1);
        QTRY_COMPARE(m_bills->messages().texts(), QStringList{QStringLiteral("计算结果超出字段小计的范围，输入的值没有被接受")});
        QCOMPARE(figures(), before);

        QTest::mouseClick(form.BtnSave, Qt::LeftButton);
        QVERIFY2(!form.header()->isEditing(), qPrintable(m_bills->shownTexts()));
        QCOMPARE(stored(QStringLiteral("select 产品编号 || '|' || 单价 || '|' || 数量 || '|' || 小计 from 出货单明细")),
                 QStringLiteral("P1|1|100000.0|100000"));
        QCOMPARE(stored(QStringLiteral("select 合计金额 from 出货单")), QStringLiteral("100000"));
    }

    // A finished offset entry: a number is stored as typed; any other text is taken back, the
    // box showing the offset kept; a text of digits, signs and points that is no number says so.
    void offsetEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("2.5") << "2.5" << "2.5" << "2.50" << "";
        QTest::newRow("-1.5") << "-1.5" << "-1.5" << "-1.50" << "";
        QTest::newRow("3.") << "3." << "3" << "3.00" << "";
        QTest::newRow("1-2") << "1-2" << "0.7" << "0.70" << "“1-2”不是正确的数字，偏移没有改变";
        QTest::newRow("abc") << "abc" << "0.7" << "0.70" << "";
        QTest::newRow("empty") << "" << "0.7" << "0.70" << "";
    }
    void offsetEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        ExecTmpQuery(CurAdo, QStringLiteral("update p_NoteList set Xmove = 0.7 where RefNo = '1001'"));
        TEditNoteForm &form = m_bills->openFormat(BillFormWindow::kChequeRefNo);
        QCOMPARE(form.XShiftEdit->text(), QStringLiteral("0.7"));
        focusInto(form.XShiftEdit);
        form.XShiftEdit->selectAll();
        QTest::keyClick(form.XShiftEdit, Qt::Key_Backspace);
        QTest::keyClicks(form.XShiftEdit, typed);
        QTest::keyClick(form.XShiftEdit, Qt::Key_Return);
        QCOMPARE(m_bills->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(form.XShiftEdit->text(), shown);
        QCOMPARE(storedOffset(), stored);
        QCOMPARE(form.pageScrollBox()->x(), form.leftMargin() + qRound(shown.toDouble() / 0.5));

        // Leaving the box instead of Enter ends the entry the same way.
        focusInto(form.XShiftEdit);
        form.XShiftEdit->selectAll();
        QTest::keyClicks(form.XShiftEdit, QStringLiteral("1-"));
        focusInto(form.YShiftEdit);
        QCOMPARE(form.XShiftEdit->text(), shown);
        QCOMPARE(storedOffset(), stored);
    }
};

// The program's own application object: an error no handler caught shows as the clerk sees it.
int main(int argc, char **argv)
{
    QuilletApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestBillFormRefusals test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_billformrefusals.moc"
