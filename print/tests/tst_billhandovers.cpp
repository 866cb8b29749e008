/*
 * Drives the shipped program through ShippedMainPage to check what one screen hands to the next.
 * It covers a batch print from a kind's history, a bill opened from history after that batch, a
 * kind switched from the main page or the menu while a bill is being typed, and the bill form's
 * saved-bills list. Each test gets a new program in init, with the shared current printer writing
 * to one PDF in a temporary folder and the printer set-up seam replaced by a counting handler;
 * cleanup drops the handler before the program. Bills go straight into their kind's table through
 * addBill, and message-box answers are queued through messages() before the action that asks.
 */
#include "PdfWords.h"
#include "helpers/ShippedMainPage.h"
#include "helpers/UserInput.h"

#include "bills/form/TEditNoteForm.h"
#include "bills/history/TDbQueryForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "gui/dialogs/PrinterSetupSeam.h"
#include "gui/grid/DataGrid.h"
#include "gui/printfun/CurrentPrinter.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// What one screen hands to another serves the one job it was made for: the history's batch
// print and bill opens, and the bill form's kinds switched while a bill is typed.
class TestBillHandOvers : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init for every test and released by cleanup, so no form or open screen carries
    // over from one test to the next.
    std::unique_ptr<ShippedMainPage> m_program;
    // Made once for the whole test object; init checks that it is valid and deletes the previous
    // PDF rather than making a new folder.
    QTemporaryDir m_output;
    // Raised by the printer set-up handler installed in init, and reset to 0 there; one batch
    // print is expected to ask once, and opening a bill afterwards must leave it unchanged.
    int m_printerAsks = 0;

    // Every test prints to this single path, which is why init removes it and why the tests check
    // whether it exists to tell whether anything printed.
    QString pdf() const { return m_output.filePath(QStringLiteral("batch.pdf")); }

    // A bill of the kind's default format, straight into its table; its id.
    qint64 addBill(const QString &kind, const QString &refNo)
    {
        // The kind's default format is the p_NoteList row with DefNote = 1; its category and data
        // table are then read by that format's name.
        const QString name = m_program->stored(QStringLiteral("select NoteName from p_NoteList where NoteType = '%1' and DefNote = 1").arg(kind));
        const QString category = m_program->stored(QStringLiteral("select NoteNameType from p_NoteList where NoteName = '%1'").arg(name));
        const QString table = m_program->stored(QStringLiteral("select DataTablename from p_NoteList where NoteName = '%1'").arg(name));
        // Flag = -1 is the value the button-state rows in TestBillRules use for a saved, unaudited
        // bill.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into \"%1\" (NoteName, NoteTypeName, Refno, Flag) values (?, ?, ?, -1)").arg(table),
                     {name, category, refNo});
        // max(id) right after the insert is the new row's id; for the first bill of a kind on a
        // fresh database, billWithIdOneOpensAfterABatch checks that this is 1.
        return SelTableIntValue(CurAdo, QStringLiteral("select max(id) from \"%1\"").arg(table));
    }

    static TDbQueryForm *historyOf(DataGrid *grid)
    {
        // Walks from the grid up through its parents and returns the first whose class name is
        // TDbQueryForm, or null when none matches.
        for (QWidget *up = grid; up; up = up->parentWidget())
            if (QLatin1String(up->metaObject()->className()) == QLatin1String("TDbQueryForm"))
                // The module's copy of the class: the same code and layout as the one linked here.
                return static_cast<TDbQueryForm *>(up);
        return nullptr;
    }

    // Linear scan of the grid's data set comparing each row's id; -1 when the id is absent, which
    // the callers take to mean the bill is not listed.
    static int rowOfId(DataGrid *grid, qint64 id)
    {
        DataSet *rows = grid->dataSet();
        for (int row = 0; row < rows->recordCount(); ++row)
            if (rows->value(row, rows->fieldByName(QStringLiteral("id"))).toLongLong() == id)
                return row;
        return -1;
    }

    // The kind's history, the bills selected, then 连续打印; false when a bill is not listed.
    bool printFromHistory(const QString &kind, const QList<qint64> &ids)
    {
        // Null when the history cannot be opened; the caller then reports failure without
        // printing.
        DataGrid *list = m_program->openHistory(kind);
        if (!list)
            return false;
        for (const qint64 id : ids) {
            if (rowOfId(list, id) < 0)
                return false;
            // Select | Rows adds each bill's whole row without clearing the rows picked before it,
            // so for ids {2, 3} both rows are selected when the button is pressed.
            list->selectionModel()->select(list->model()->index(rowOfId(list, id), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // The caller checks the printer count and the PDF as soon as this returns, so the batch is
        // expected to have finished within the click.
        historyOf(list)->findChild<QPushButton *>(QStringLiteral("PrintButton"))->click();
        return true;
    }

    // The kind's history, then a double-click on the bill: the bill form it shows.
    TEditNoteForm *openFromHistory(const QString &kind, qint64 id)
    {
        DataGrid *list = m_program->openHistory(kind);
        if (!list || rowOfId(list, id) < 0)
            return nullptr;
        // Double-clicks column 0 of the bill's row; the form returned is whichever bill form the
        // program shows afterwards.
        DoubleClickCell(list, list->model()->index(rowOfId(list, id), 0));
        return m_program->billForm();
    }

    QString typedPayee(TEditNoteForm &form)
    {
        // Read from the header data set, not from the edit widget.
        return form.header()->fieldByName(QStringLiteral("收款人名称"))->asString();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_output.isValid());
        // No file exists at pdf() when a test starts, so a later QFile::exists means this test
        // printed.
        QFile::remove(pdf());
        m_program = std::make_unique<ShippedMainPage>();
        m_printerAsks = 0;
        // Counts each set-up request and answers true.
        PrinterSetupSeam::setHandler([this] {
            ++m_printerAsks;
            return true;
        });
        // The one printer shared across the program, sent to the PDF so that its pages can be
        // counted.
        QPrinter &printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
    }
    void cleanup()
    {
        // Cleared before the program goes, so nothing can call the lambda that captures this
        // object.
        PrinterSetupSeam::setHandler({});
        m_program.reset();
    }

    // 连续打印 of two cheques, then a double-click on the bill whose id is 1, of the same kind
    // and of another: that bill opens, nothing prints again.
    void billWithIdOneOpensAfterABatch_data()
    {
        QTest::addColumn<QString>("kind");
        // 支票 reopens a bill of the batch's own kind; 快递单 reopens one from another table.
        QTest::newRow("same kind") << QStringLiteral("支票");
        QTest::newRow("other kind") << QStringLiteral("快递单");
    }
    void billWithIdOneOpensAfterABatch()
    {
        QFETCH(QString, kind);
        // Inserted before the batch, this cheque takes id 1 in the cheque table, so the batch gets
        // 2 and 3; the waybill is the first row of its own table and also gets 1. The comparison
        // below checks the id that the row's kind will reopen.
        const qint64 first = addBill(QStringLiteral("支票"), QStringLiteral("80001"));
        const QList<qint64> batch{addBill(QStringLiteral("支票"), QStringLiteral("80002")),
                                  addBill(QStringLiteral("支票"), QStringLiteral("80003"))};
        const qint64 waybill = addBill(QStringLiteral("快递单"), QStringLiteral("80004"));
        QCOMPARE(kind == QStringLiteral("支票") ? first : waybill, 1);

        QVERIFY2(printFromHistory(QStringLiteral("支票"), batch), qPrintable(m_program->shownTexts()));
        // After the batch, a bill form is on screen.
        QVERIFY2(m_program->billForm(), qPrintable(m_program->shownTexts()));
        // One set-up ask for the whole batch, and two pages, one per selected cheque.
        QCOMPARE(m_printerAsks, 1);
        QCOMPARE(PdfInfoPages(pdf()).size(), 2);
        // Nothing of the batch is left in these two before bill 1 is opened below.
        QVERIFY(arrBatchPrintid.isEmpty());
        QVERIFY(iCurOpenAutoid.isEmpty());
        // Removed, so the existence check after the reopen shows whether anything printed again.
        QVERIFY(QFile::remove(pdf()));

        TEditNoteForm *form = openFromHistory(kind, 1);
        QVERIFY2(form, qPrintable(m_program->shownTexts()));
        // The form shows bill 1 of the row's kind, not a bill from the batch.
        QCOMPARE(form->header()->fieldByName(QStringLiteral("id"))->asInteger(), 1);
        QCOMPARE(form->baseKind(), kind);
        QVERIFY(!QFile::exists(pdf()));
        QCOMPARE(m_printerAsks, 1);
        // Opening the bill shows no message at all.
        QVERIFY2(m_program->messages().shown().isEmpty(), qPrintable(m_program->shownTexts()));
    }

    // 连续打印 of three cheques asks of every bill before the first page: an amount the
    // cheque's eleven boxes cannot hold stops the whole batch and names the bill and the limit;
    // voided bills are asked about once, 是 prints them all, 否 prints none.
    void batchIsCheckedBeforeItsFirstPage_data()
    {
        // Only the middle cheque gets this amount; the other two are set to 30.
        QTest::addColumn<QString>("amount");  // of the middle cheque
        QTest::addColumn<int>("voided");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("pages");
        // The refusal names the middle bill's number and amount; its ending, which gives the cells
        // and the limit, is checked separately in the test.
        const QString refused = QStringLiteral("所选单据中有1张的金额超出金额格子，没有打印任何单据：\n单据号82002：金额1000000000.00");
        const QString voided = QStringLiteral("所选单据中有1张已作废，是否仍要打印？");
        // 999999999.99 fills the 9 integer and 2 decimal cells exactly, so all 3 cheques print and
        // no question is asked.
        QTest::newRow("largest that fits") << "999999999.99" << 0 << int(QMessageBox::Yes) << QString() << 3;
        QTest::newRow("beyond the boxes") << "1000000000.00" << 0 << int(QMessageBox::Yes) << refused << 0;
        // When a cheque both overflows and is voided, only the refusal shows: one message and no
        // page.
        QTest::newRow("beyond, and voided") << "1000000000.00" << 1 << int(QMessageBox::Yes) << refused << 0;
        QTest::newRow("voided, 是") << "12.50" << 1 << int(QMessageBox::Yes) << voided << 3;
        // 否 prints none of the batch, not just the voided bill.
        QTest::newRow("voided, 否") << "12.50" << 1 << int(QMessageBox::No) << voided << 0;
    }
    void batchIsCheckedBeforeItsFirstPage()
    {
        QFETCH(QString, amount);
        QFETCH(int, voided);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(int, pages);
        QList<qint64> batch;
        for (const char *refNo : {"82001", "82002", "82003"})
            batch.append(addBill(QStringLiteral("支票"), QLatin1String(refNo)));
        // Every cheque but the middle one gets 金额 30; then the middle one gets the row's amount
        // and dis, the voided mark. 银行转帐单 is the table addBill fills for 支票.
        ExecTmpQuery(CurAdo, QStringLiteral("update 银行转帐单 set 金额 = 30 where id <> ?"), {batch.at(1)});
        ExecTmpQuery(CurAdo, QStringLiteral("update 银行转帐单 set 金额 = ?, dis = ? where id = ?"), {amount, voided, batch.at(1)});

        // Queued before the print so that the void question, when it is asked, gets this answer;
        // rows with no question leave it unused.
        m_program->messages().answer(QMessageBox::StandardButton(answer));
        QVERIFY2(printFromHistory(QStringLiteral("支票"), batch), qPrintable(m_program->shownTexts()));
        // The set-up is asked once even in rows that print no page.
        QCOMPARE(m_printerAsks, 1);
        const QStringList shown = m_program->messages().texts();
        if (asked.isEmpty()) {
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().startsWith(asked), qPrintable(shown.first()));
        }
        // Only the refusal rows check the message's ending.
        if (asked.startsWith(QStringLiteral("所选单据中有1张的金额")))
            QVERIFY2(shown.first().endsWith(QStringLiteral("只有11格，最大金额为999999999.99元")), qPrintable(shown.first()));
        // A batch that prints nothing leaves no PDF file at all.
        if (pages == 0)
            QVERIFY(!QFile::exists(pdf()));
        else
            QCOMPARE(PdfPageCount(pdf()), pages);
        QVERIFY(arrBatchPrintid.isEmpty());
    }

    // A cheque being typed, then the 快递单 icon: the clerk is asked, and each answer does what
    // it says.
    void switchingKindsAsksAboutTheBillInEdit_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("kindShown");
        QTest::addColumn<QString>("saved");
        // Yes saves the typed cheque and switches, No drops it and switches, and Cancel stays on
        // 支票 with nothing saved.
        QTest::newRow("save") << int(QMessageBox::Yes) << QStringLiteral("快递单") << QStringLiteral("1");
        QTest::newRow("drop") << int(QMessageBox::No) << QStringLiteral("快递单") << QStringLiteral("0");
        QTest::newRow("stay") << int(QMessageBox::Cancel) << QStringLiteral("支票") << QStringLiteral("0");
    }
    void switchingKindsAsksAboutTheBillInEdit()
    {
        QFETCH(int, answer);
        QFETCH(QString, kindShown);
        QFETCH(QString, saved);
        TEditNoteForm *form = m_program->openFromMainPage(QStringLiteral("支票"));
        QVERIFY2(form, qPrintable(m_program->shownTexts()));
        form->BtnNew->click();
        QVERIFY(form->header()->isEditing());
        // Typed straight into the header data set, not through the widgets.
        form->header()->fieldByName(QStringLiteral("收款人名称"))->setValue(QStringLiteral("正在填写的公司"));
        form->header()->fieldByName(QStringLiteral("金额"))->setValue(QStringLiteral("12.50"));

        // Earlier messages are cleared, so the count below holds only the question that the switch
        // raises.
        m_program->messages().clear();
        m_program->messages().answer(QMessageBox::StandardButton(answer));
        m_program->showMainPage();
        // The main page's 快递单 icon hands back the same form object, which is now asked to change
        // kind.
        QCOMPARE(m_program->openFromMainPage(QStringLiteral("快递单")), form);
        QCOMPARE(m_program->messages().texts().size(), 1);
        QVERIFY(m_program->messages().lastText().startsWith(QStringLiteral("当前单据正在编辑，是否保存？")));
        QCOMPARE(form->baseKind(), kindShown);
        // "1" when the typed cheque was saved, "0" when it was dropped or is still being typed.
        QCOMPARE(m_program->stored(QStringLiteral("select count(*) from 银行转帐单 where 收款人名称 = '正在填写的公司'")), saved);
        if (answer == QMessageBox::Cancel) {
            // Still typing, with what was typed.
            QVERIFY(form->header()->isEditing());
            QCOMPARE(typedPayee(*form), QStringLiteral("正在填写的公司"));
        } else {
            // After Yes or No, the edit has ended.
            QVERIFY(!form->header()->isEditing());
        }
    }

    // The 单据填开 menu reuses the one bill form: it asks too, and nothing is lost unasked.
    void menuAsksToo()
    {
        TEditNoteForm *form = m_program->openFromMainPage(QStringLiteral("支票"));
        QVERIFY2(form, qPrintable(m_program->shownTexts()));
        form->BtnNew->click();
        form->header()->fieldByName(QStringLiteral("收款人名称"))->setValue(QStringLiteral("菜单前的公司"));
        m_program->messages().clear();
        // Cancel, so the menu item must leave the cheque and its typed payee alone.
        m_program->messages().answer(QMessageBox::Cancel);
        QAction *item = nullptr;
        // Looks through every menu of the window's menu bar whose title starts with 单据填开 for the
        // 快递单 action; the last match is kept.
        for (QMenu *menu : m_program->window().menuBar()->findChildren<QMenu *>())
            if (menu->title().startsWith(QStringLiteral("单据填开")))
                for (QAction *action : menu->actions())
                    if (action->text() == QStringLiteral("快递单"))
                        item = action;
        QVERIFY(item);
        item->trigger();
        QCOMPARE(m_program->messages().texts().size(), 1);
        QCOMPARE(form->baseKind(), QStringLiteral("支票"));
        QCOMPARE(typedPayee(*form), QStringLiteral("菜单前的公司"));
        // Ends the edit this test started.
        form->header()->cancel();
    }

    // The saved-bills list marks the bill on screen whatever the last step was, and shows a
    // long 编号 whole.
    void savedBillsListMarksTheBillShown()
    {
        addBill(QStringLiteral("支票"), QStringLiteral("81001"));
        // Raising the cheque table's SQLite autoincrement counter makes the next insert take
        // 1234567890 + 1, a ten-digit id.
        ExecTmpQuery(CurAdo, QStringLiteral("update sqlite_sequence set seq = 1234567890 where name = '银行转帐单'"));
        const qint64 longId = addBill(QStringLiteral("支票"), QStringLiteral("81002"));
        QCOMPARE(longId, 1234567891);
        TEditNoteForm *form = m_program->openFromMainPage(QStringLiteral("支票"));
        QVERIFY2(form, qPrintable(m_program->shownTexts()));
        auto *list = form->findChild<DataGrid *>(QStringLiteral("SelDBGrid"));
        QVERIFY(list);
        // The ids of the rows selected in SelDBGrid, read from the form's savedBills data set by
        // row number.
        const auto marked = [&] {
            QList<qint64> ids;
            for (const QModelIndex &row : list->selectionModel()->selectedRows())
                ids.append(form->savedBills()->value(row.row(), form->savedBills()->fieldByName(QStringLiteral("id"))).toLongLong());
            return ids;
        };
        const auto shown = [&] { return form->header()->fieldByName(QStringLiteral("id"))->asInteger(); };
        // The form opens on the newest cheque, and the list marks that cheque alone.
        QCOMPARE(shown(), longId);
        QCOMPARE(marked(), QList<qint64>{longId});
        const int idColumn = list->columnOfField(QStringLiteral("id"));
        // The id column and the billNumber label are both wide enough to show all ten digits in
        // their font.
        QVERIFY(list->columnWidth(idColumn) > list->fontMetrics().horizontalAdvance(QString::number(longId)));
        auto *number = form->page()->findChild<QLabel *>(QStringLiteral("billNumber"));
        QVERIFY(number);
        QCOMPARE(number->text(), QString::number(longId));
        QVERIFY(number->width() >= number->fontMetrics().horizontalAdvance(number->text()));

        form->BtnNew->click();  // a new bill is in no list
        QVERIFY(marked().isEmpty());
        // Yes answers the question raised by cancelling the new bill; afterwards the mark follows
        // whichever bill is shown.
        m_program->messages().answer(QMessageBox::Yes);
        form->BtnCancel->click();
        QCOMPARE(marked(), QList<qint64>{shown()});

        m_program->messages().answer(QMessageBox::Yes);
        // Deletes the shown bill with Yes; one row is left in the table and one in the list.
        form->BtnDel->click();
        QCOMPARE(m_program->stored(QStringLiteral("select count(*) from 银行转帐单")), QStringLiteral("1"));
        QCOMPARE(form->savedBills()->recordCount(), 1);
        // When a bill is still shown, it is the one marked; when shown() is 0, nothing is marked.
        QCOMPARE(marked(), shown() ? QList<qint64>{shown()} : QList<qint64>{});
    }
};

QTEST_MAIN(TestBillHandOvers)
#include "tst_billhandovers.moc"
