/*
 * Drives the company book screens end to end against a temporary program folder and database. It
 * covers the list form opened through the main window's menu, the entry editor, the rule of one
 * own default per kind, defaults flowing into new bills and into a delivery note conversion,
 * delete confirmations, Excel import and export round trips, and row colouring. Each slot gets a
 * fresh folder and message script from init, and cleanup drops the file dialog handler and both
 * objects. Widgets are found the way a user sees them: buttons by position, boxes by field name or
 * by the label beside them, and menu actions by text. Expected database states are compared as
 * strings read back from the database file, one row per line with columns joined by '|'.
 */
#include "LoaderWindow.h"
#include "ExternalTool.h"
#include "MessageScript.h"
#include "SqliteShell.h"
#include "TemporaryHome.h"
#include "TestProgramFolder.h"
#include "helpers/UserInput.h"
#include "helpers/GridTitles.h"
#include "helpers/ModalDialogs.h"

#include "bills/company/CompanyRowDelegate.h"
#include "bills/company/TCompShowForm.h"
#include "bills/company/TCompanyForm.h"
#include "bills/form/conversions/WaybillFromDeliveryNote.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/dbfun/SetDefaultValue.h"
#include "core/globals/PubDm.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/dialogs/FileDialogSeam.h"
#include "gui/grid/DataGrid.h"
#include "mainwindow/TM1Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

namespace {

// The shown buttons, left to right.
QStringList shownButtons(const QWidget *form)
{
    // findChildren searches recursively, so buttons in nested panels are included; sorting by x
    // gives left-to-right order for buttons laid out in one row.
    QList<QPushButton *> buttons = form->findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(), [](const QPushButton *a, const QPushButton *b) { return a->x() < b->x(); });
    QStringList texts;
    // isVisibleTo(form) judges visibility relative to the form, so hidden buttons drop out whether
    // or not the form's own window is shown yet.
    for (const QPushButton *button : std::as_const(buttons))
        if (button->isVisibleTo(form))
            texts.append(button->text());
    return texts;
}

void click(QPushButton *button)
{
    // Checking visible and enabled first makes the test fail with the button's text, since
    // QTest::mouseClick on a disabled button emits no clicked signal and would pass unnoticed.
    QVERIFY(button->isVisible());
    QVERIFY2(button->isEnabled(), qPrintable(button->text()));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types into the editor's box bound to the field, as the user does.
void typeInto(TCompShowForm *editor, const QString &field, const QString &text)
{
    // The editor's boxes carry the field name as object name. A failed QVERIFY2 here returns only
    // from this helper, though the failure is still recorded for the running test.
    auto *edit = editor->findChild<QLineEdit *>(field);
    QVERIFY2(edit, qPrintable(field));
    // Selecting all first makes the typed text replace the box's value: typing "不要" into a box
    // holding "新公司" leaves "不要", not "新公司不要".
    edit->selectAll();
    TypeText(edit, text);
}

// The editor's box to the right of a label.
QLineEdit *boxLabelled(TCompShowForm *editor, const QString &label)
{
    // The label must match exactly, including the full-width colon the callers pass, such as
    // "手机：".
    for (QLabel *candidate : editor->findChildren<QLabel *>()) {
        if (candidate->text() != label)
            continue;
        // The first grid layout that holds the label decides the result, even when its
        // neighbouring cell holds no line edit.
        for (QGridLayout *grid : editor->findChildren<QGridLayout *>()) {
            const int at = grid->indexOf(candidate);
            if (at < 0)
                continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            // The cell on the same row, one column to the right. If it is empty or holds another
            // widget type, the result is null and the caller's QVERIFY fails.
            QLayoutItem *item = grid->itemAtPosition(row, column + 1);
            return item ? qobject_cast<QLineEdit *>(item->widget()) : nullptr;
        }
    }
    return nullptr;
}

void chooseType(TCompShowForm *editor, int index)
{
    // setCurrentIndex emits currentIndexChanged but never activated, which Qt emits only on user
    // interaction. Emitting activated by hand runs the editor's handler the way a user's choice
    // would.
    editor->typeList()->setCurrentIndex(index);
    Q_EMIT editor->typeList()->activated(index);
}

// Returns null when no action has that text; callers trigger the result directly.
QAction *menuAction(DataGrid *grid, const QString &text)
{
    for (QAction *action : grid->popupMenu()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Makes the row look visible to a test.
struct RowLookProbe : CompanyRowDelegate
{
    using CompanyRowDelegate::CompanyRowDelegate;
    using CompanyRowDelegate::initStyleOption;
};

} // namespace

// The company book: the list through the loader and its buttons, the entry editor, one default
// per kind, deleting, importing and exporting, and the defaults new bills take from it.
class TestCompanyBook : public QObject
{
    Q_OBJECT

private:
    TemporaryHome m_home; // the main window writes shortcuts: never into the real home
    // Held by pointer so each test builds and drops its own folder;
    // exportReimportsIntoAFreshFolder swaps in a second one mid-test.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageScript> m_messages;

    // Reads by the database file's path rather than through CurAdo. For example, two rows of one
    // column give "1\n2", and rows of several columns look like "1|0|1".
    QString stored(const QString &sql) { return SqliteShellRows(m_folder->databasePath(), sql).join(QLatin1Char('\n')); }

    // Own entries 1 (default account and sender) and 2, partner 3.
    void seedBook()
    {
        // Fixed autoids let tests name entries 1 to 3. Entry 1 is own and holds both isDefault and
        // kdDefault, entry 2 is own without marks, and entry 3 has bSelf 0. Values such as entry
        // 2's 建行, 2002 and 北京 reappear in the bill default expectations.
        ExecTmpQuery(CurAdo, QStringLiteral(
            "insert into bs_complist (autoid, bSelf, compname, compbankname, compbankcount, province, city, area,"
            " compaddr, contact, phone, telephone, mailNO, isDefault, kdDefault) values"
            " (1, 1, '甲公司', '工行', '1001', '广东', '深圳', '南山', '深南路1号', '王五', '0755-1', '138', '518000', 1, 1),"
            " (2, 1, '乙公司', '建行', '2002', '北京', '北京', '东城', '长安街2号', '李四', '010-2', '139', '100000', 0, 0),"
            " (3, 0, '客户丙', '农行', '3003', '上海', '上海', '黄浦', '南京路3号', '赵六', '021-3', '137', '200000', 0, 0)"));
    }

    // A sheet of a header row and one row (Python list items), written by openpyxl; empty when
    // it could not be written.
    QString twoRowSheet(const QString &name, const QString &header, const QString &row)
    {
        // The file goes into the test's program folder, so it is removed with the folder.
        const QString sheet = m_folder->file(name);
        // header and row are pasted verbatim into Python list literals, so callers pass quoted
        // Python values such as "'compname'" or "'名字', '地方'".
        const ToolRun made = runPython(QStringLiteral("import openpyxl, sys\n"
                                                      "book = openpyxl.Workbook()\n"
                                                      "book.active.append([%1])\n"
                                                      "book.active.append([%2])\n"
                                                      "book.save(sys.argv[1])\n")
                                           .arg(header, row),
                                       {sheet});
        // Callers check for the empty result with QVERIFY before using the path.
        return made.exitCode == 0 ? sheet : QString();
    }

private Q_SLOTS:
    void init()
    {
        // The database is opened before the message script is created, and the current user is set
        // to "admin" for every test before any form is built.
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        m_messages = std::make_unique<MessageScript>();
        sCurUserId = QStringLiteral("admin");
    }
    void cleanup()
    {
        // The handler lambdas capture test locals by reference, so they are cleared before those
        // locals go away. The script is dropped before the folder, the reverse of creation order.
        FileDialogSeam::setHandler({});
        m_messages.reset();
        m_folder.reset();
    }

    void openedThroughTheLoader()
    {
        seedBook();
        TM1Form window;
        // Messages shown while the main window comes up are cleared so the check below sees only
        // what opening the form showed.
        ShowLoaderWindow(window);
        m_messages->clear();

        // Opens the form by its menu id, the same route the main window's menu takes.
        window.OpenMenuForm(20095, 0);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
        // QTRY_COMPARE keeps processing events until the sub window appears or the timeout passes.
        QTRY_COMPARE(window.mdiArea()->subWindowList().size(), 1);
        // QPointer turns null when the sub window is deleted, which the check after 退出 depends on.
        QPointer<QMdiSubWindow> frame = window.mdiArea()->subWindowList().first();
        // The module has its own copy of the screen classes: look at it through the shared base.
        auto *form = qobject_cast<TListEditForm *>(frame->widget());
        QVERIFY(form);
        // The class name string identifies the concrete form without casting to TCompanyForm.
        QCOMPARE(form->metaObject()->className(), "TCompanyForm");
        QCOMPARE(form->windowTitle(), QStringLiteral("公司资料设置"));
        QCOMPARE(window.TabSet1->count(), 1);
        QCOMPARE(window.TabSet1->tabText(0), QStringLiteral("公司资料设置"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("TitleLabel"))->text(), QStringLiteral("公司资料及账户资料设置"));

        // ShownTitles yields the visible column titles in display order: twelve of them, starting
        // with 公司名称.
        QCOMPARE(ShownTitles(form->grid()),
                 (QStringList{QStringLiteral("公司名称"), QStringLiteral("标识"), QStringLiteral("地址"), QStringLiteral("电话"),
                              QStringLiteral("联系人"), QStringLiteral("手机"), QStringLiteral("省"), QStringLiteral("市"),
                              QStringLiteral("区"), QStringLiteral("邮编"), QStringLiteral("开户银行"), QStringLiteral("帐号")}));
        QCOMPARE(shownButtons(form), (QStringList{QStringLiteral("新增(&N)"), QStringLiteral("修改(&M)"),
                                                  QStringLiteral("删除(&D)"), QStringLiteral("Excel导入"),
                                                  QStringLiteral("Excel导出"), QStringLiteral("退出(&X)")}));
        QStringList menu;
        for (const QAction *action : form->grid()->popupMenu()->actions())
            menu.append(action->text());
        QCOMPARE(menu, (QStringList{QStringLiteral("设置表格显示"), QStringLiteral("保存显示设置"),
                                    QStringLiteral("删除选中行"), QStringLiteral("刷新")}));
        // All three seeded rows are listed and the last one is current, recNo 3.
        QCOMPARE(form->master()->recordCount(), 3);
        QCOMPARE(form->master()->recNo(), 3);
        QCOMPARE(form->grid()->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(form->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);

        // 退出 closes the sub window and removes its tab; QTRY_VERIFY waits for the deletion.
        click(form->button(TListEditForm::ExitButton));
        QTRY_VERIFY(frame.isNull());
        QCOMPARE(window.TabSet1->count(), 0);
    }

    // 新增, 修改 and a double-click open the editor; the list shows what it saved.
    void addEditAndReadThroughTheList()
    {
        // The book starts empty, so 修改 and 删除 are disabled until a row exists.
        TCompanyForm form(nullptr);
        form.show();
        QVERIFY(!form.button(TListEditForm::EditButton)->isEnabled());
        QVERIFY(!form.button(TListEditForm::DeleteButton)->isEnabled());

        {
            // The callback runs while the modal editor is open; seen() counts the editors it
            // handled and is checked as 1 after the click returns.
            ModalWatch<TCompShowForm> watch([&](TCompShowForm *editor) {
                QCOMPARE(editor->windowTitle(), QStringLiteral("单位资料编辑"));
                QCOMPARE(editor->entry()->state(), DataSet::State::Insert);
                QCOMPARE(editor->typeList()->currentText(), QStringLiteral("往来单位"));
                // 退出 stays disabled while the new entry is being inserted.
                QVERIFY(!editor->button(TCompShowForm::ExitButton)->isEnabled());
                // Without its full name the entry is not written, and the editor stays open.
                click(editor->button(TCompShowForm::SaveButton));
                QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("单位全称不能为空")});
                QCOMPARE(editor->entry()->state(), DataSet::State::Insert);
                // close() is refused while inserting: the window stays visible and the message
                // says to cancel or save first.
                editor->close();
                QVERIFY(editor->isVisible());
                QCOMPARE(m_messages->lastText(), QStringLiteral("编辑状态下不能直接关闭窗口，请先取消操作或保存操作后再关闭"));

                typeInto(editor, QStringLiteral("compname"), QStringLiteral("新公司"));
                typeInto(editor, QStringLiteral("contact"), QStringLiteral("张三"));
                click(editor->button(TCompShowForm::SaveButton));
                // A successful save returns the entry to Browse, which enables 退出 again.
                QCOMPARE(editor->entry()->state(), DataSet::State::Browse);
                click(editor->button(TCompShowForm::ExitButton));
            });
            click(form.button(TListEditForm::NewButton));
            QCOMPARE(watch.seen(), 1);
        }
        // Saved without touching the type list: a partner.
        QCOMPARE(stored(QStringLiteral("select bSelf, isDefault, kdDefault, compname, contact from bs_complist")),
                 QStringLiteral("0|0|0|新公司|张三"));
        // The list reloads with the saved row as its only record.
        QCOMPARE(form.master()->recordCount(), 1);
        QCOMPARE(form.master()->fieldByName(QStringLiteral("compname"))->asString(), QStringLiteral("新公司"));

        {
            ModalWatch<TCompShowForm> watch([&](TCompShowForm *editor) {
                QCOMPARE(editor->entry()->state(), DataSet::State::Edit);
                // Index 1 shows as "本单位" when the entry is reopened below. With isDefault ticked,
                // the saved row becomes bSelf 1 and isDefault 1, while kdDefault stays 0.
                chooseType(editor, 1);
                editor->findChild<QCheckBox *>(QStringLiteral("isDefault"))->click();
                typeInto(editor, QStringLiteral("compbankname"), QStringLiteral("工行"));
                click(editor->button(TCompShowForm::SaveButton));
                click(editor->button(TCompShowForm::ExitButton));
            });
            click(form.button(TListEditForm::EditButton));
            QCOMPARE(watch.seen(), 1);
        }
        QCOMPARE(stored(QStringLiteral("select bSelf, isDefault, kdDefault, compbankname from bs_complist")),
                 QStringLiteral("1|1|0|工行"));
        QCOMPARE(form.master()->fieldByName(QStringLiteral("compbankname"))->asString(), QStringLiteral("工行"));

        {
            // A double-click shows the entry for reading until 修改.
            ModalWatch<TCompShowForm> watch([&](TCompShowForm *editor) {
                // A double-click opens in Browse: compname is read-only and 保存 is disabled until
                // 修改 is clicked.
                QCOMPARE(editor->entry()->state(), DataSet::State::Browse);
                QCOMPARE(editor->typeList()->currentText(), QStringLiteral("本单位"));
                QVERIFY(editor->findChild<QLineEdit *>(QStringLiteral("compname"))->isReadOnly());
                QVERIFY(!editor->button(TCompShowForm::SaveButton)->isEnabled());
                click(editor->button(TCompShowForm::EditButton));
                QVERIFY(!editor->findChild<QLineEdit *>(QStringLiteral("compname"))->isReadOnly());
                typeInto(editor, QStringLiteral("compname"), QStringLiteral("不要"));
                // 取消 drops the typed "不要", so the stored name is still 新公司.
                click(editor->button(TCompShowForm::CancelButton));
                click(editor->button(TCompShowForm::ExitButton));
            });
            // Row 0 is the only row; the column is looked up by field name so column order does
            // not matter.
            DoubleClickCell(form.grid(), form.grid()->model()->index(0, form.grid()->columnOfField(QStringLiteral("compname"))));
            QCOMPARE(watch.seen(), 1);
        }
        QCOMPARE(stored(QStringLiteral("select compname from bs_complist")), QStringLiteral("新公司"));
    }

    // Marking a default clears the mark of the other own entries, whoever writes the row.
    void oneDefaultPerKind_data()
    {
        // The statements run in order straight through ExecTmpQuery, not through any form, so the
        // clearing of other own marks happens below the forms.
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("marks"); // autoid|isDefault|kdDefault
        // Setting isDefault on entry 2 clears entry 1's isDefault but leaves its kdDefault:
        // "1|0|1".
        QTest::newRow("another own account") << QStringList{QStringLiteral("update bs_complist set isDefault = 1 where autoid = 2")}
                                             << QStringLiteral("1|0|1\n2|1|0\n3|0|0");
        QTest::newRow("another own sender") << QStringList{QStringLiteral("update bs_complist set kdDefault = 1 where autoid = 2")}
                                            << QStringLiteral("1|1|0\n2|0|1\n3|0|0");
        // Entry 3 is a partner, so its isDefault leaves entry 1's marks alone: "1|1|1".
        QTest::newRow("a partner's mark leaves the own") << QStringList{QStringLiteral("update bs_complist set isDefault = 1 where autoid = 3")}
                                                         << QStringLiteral("1|1|1\n2|0|0\n3|1|0");
        // The mark is set while entry 3 is a partner and the clearing comes only when bSelf turns
        // 1, taking entry 1's isDefault.
        QTest::newRow("a marked partner becomes own")
            << QStringList{QStringLiteral("update bs_complist set isDefault = 1 where autoid = 3"),
                           QStringLiteral("update bs_complist set bSelf = 1 where autoid = 3")}
            << QStringLiteral("1|0|1\n2|0|0\n3|1|0");
        // A new own entry with both marks takes both from entry 1, which ends "1|0|0".
        QTest::newRow("a new own default entry")
            << QStringList{QStringLiteral("insert into bs_complist (autoid, bSelf, compname, isDefault, kdDefault) values (4, 1, '丁', 1, 1)")}
            << QStringLiteral("1|0|0\n2|0|0\n3|0|0\n4|1|1");
    }
    void oneDefaultPerKind()
    {
        QFETCH(QStringList, statements);
        seedBook();
        for (const QString &statement : statements)
            ExecTmpQuery(CurAdo, statement);
        // QTEST compares against the current row's "marks" column.
        QTEST(stored(QStringLiteral("select autoid, isDefault, kdDefault from bs_complist order by autoid")), "marks");
    }

    // The editor's mark moves the default, and the next new bill takes it.
    void defaultsIntoNewBills_data()
    {
        // kind and table fill NoteType and DataTablename of a new p_NoteList row; columns are read
        // from the new bill and joined with '|' to compare with expected.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("expected");
        const QStringList payer{QStringLiteral("付款人名称"), QStringLiteral("付款银行"), QStringLiteral("付款账户"),
                                QStringLiteral("付款人省"), QStringLiteral("付款人市"), QStringLiteral("币别")};
        // After the editor marks entry 2 as the own account default, the payer takes entry 2's
        // name, bank, account, province and city, and the currency is 人民币.
        QTest::newRow("wire transfer: payer") << QStringLiteral("电汇单") << QStringLiteral("银行转帐单") << payer
                                              << QStringLiteral("乙公司|建行|2002|北京|北京|人民币");
        QTest::newRow("collection: payee")
            << QStringLiteral("托收凭证") << QStringLiteral("银行转帐单")
            << QStringList{QStringLiteral("收款人名称"), QStringLiteral("收款银行"), QStringLiteral("收款账户"),
                           QStringLiteral("币别")}
            << QStringLiteral("乙公司|建行|2002|人民币");
        // A cheque gets only the currency: the five payer columns stay empty, giving five empty
        // slots before 人民币.
        QTest::newRow("cheque: currency only") << QStringLiteral("支票") << QStringLiteral("银行转帐单") << payer
                                               << QStringLiteral("|||||人民币");
        // The sender comes from kdDefault, which stays on entry 1 because the editor below ticks
        // only isDefault.
        QTest::newRow("waybill: sender stays with the first entry")
            << QStringLiteral("快递单") << QStringLiteral("快递单")
            << QStringList{QStringLiteral("寄件人名称"), QStringLiteral("寄件人联系人"), QStringLiteral("寄件人电话"),
                           QStringLiteral("寄件手机"), QStringLiteral("寄件人邮编"), QStringLiteral("寄件区")}
            << QStringLiteral("甲公司|王五|0755-1|138|518000|南山");
    }
    void defaultsIntoNewBills()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        seedBook();
        // The bound values fill the three placeholders in order: note name kind + "样式", type kind
        // and table name.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p_NoteList (RefNo, NoteName, NoteType, DataTablename) values ('30001', ?, ?, ?)"),
                     {kind + QStringLiteral("样式"), kind, table});

        TCompShowForm editor(nullptr);
        editor.show();
        // With true, the checkbox and 保存 are usable straight away, as the clicks that follow show.
        editor.openEntry(CurAdo, 2, true);
        editor.findChild<QCheckBox *>(QStringLiteral("isDefault"))->click();
        click(editor.button(TCompShowForm::SaveButton));
        // Only entry 2 is own with isDefault set, so entry 1 lost its account mark when the editor
        // saved.
        QCOMPARE(stored(QStringLiteral("select autoid from bs_complist where bSelf = 1 and isDefault = 1")), QStringLiteral("2"));

        DataSet bill;
        // "where 1=2" returns no rows but gives the table's columns, so append builds one empty
        // record to fill.
        bill.setSql(QStringLiteral("select * from %1 where 1=2").arg(table));
        bill.open();
        bill.append();
        // The note name matches the p_NoteList row inserted above and is set before
        // SetDefaultValue runs.
        bill.fieldByName(QStringLiteral("NoteName"))->setValue(kind + QStringLiteral("样式"));
        SetDefaultValue(bill);
        QStringList values;
        for (const QString &column : columns)
            values.append(bill.fieldByName(column)->asString());
        QTEST(values.join(QLatin1Char('|')), "expected");
    }

    // The number typed beside 手机 in the editor is the mobile, the one beside 电话 the
    // telephone: a new waybill and 转快递单 put each into the box of its name.
    void phonesGoToTheBoxesOfTheirNames()
    {
        seedBook();
        // Each entry gets numbers ending in its id: entry 1 gets mobile 13900000001 and telephone
        // 0755-88880001, entry 3 ends in 3.
        for (const qint64 entry : {1, 3}) {
            TCompShowForm editor(nullptr);
            editor.show();
            editor.openEntry(CurAdo, entry, true);
            // The boxes are found by their labels rather than field names, so a box wired to the
            // wrong field makes the later comparisons fail.
            QLineEdit *mobile = boxLabelled(&editor, QStringLiteral("手机："));
            QLineEdit *telephone = boxLabelled(&editor, QStringLiteral("电话："));
            QVERIFY(mobile && telephone);
            mobile->selectAll();
            TypeText(mobile, QStringLiteral("1390000000%1").arg(entry));
            telephone->selectAll();
            TypeText(telephone, QStringLiteral("0755-8888000%1").arg(entry));
            click(editor.button(TCompShowForm::SaveButton));
        }
        // The waybill format comes from the program folder's own p_NoteList row with RefNo 1006,
        // not from seedBook.
        const QString waybillFormat = stored(QStringLiteral("select NoteName from p_NoteList where RefNo = '1006'"));
        QVERIFY(!waybillFormat.isEmpty());

        DataSet bill;
        bill.setSql(QStringLiteral("select * from 快递单 where 1=2"));
        bill.open();
        bill.append();
        bill.fieldByName(QStringLiteral("NoteName"))->setValue(waybillFormat);
        SetDefaultValue(bill);
        // The sender is entry 1, the kdDefault holder, so its newly typed mobile and telephone
        // land in the boxes of the same names.
        QCOMPARE(bill.fieldByName(QStringLiteral("寄件手机"))->asString(), QStringLiteral("13900000001"));
        QCOMPARE(bill.fieldByName(QStringLiteral("寄件人电话"))->asString(), QStringLiteral("0755-88880001"));
        // Cancelling discards the appended record; nothing of this bill is stored.
        bill.cancel();

        // The delivery note names 客户丙 with 客户编号 3, matching entry 3.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into 出货单 (id, RefNo, 收货单位, 地址, 电话, 客户编号) values (7, '900', '客户丙', '南京路3号', '021-3', '3')"));
        const ConvertedBill waybill = WaybillOfDeliveryNote(CurAdo, 7, waybillFormat);
        // The receiver mobile is entry 3's typed mobile, while the receiver telephone is the
        // note's own 电话 "021-3", not entry 3's new telephone.
        QCOMPARE(stored(QStringLiteral("select 寄件手机 || '|' || 寄件人电话 || '|' || 收件手机 || '|' || 收件人电话 from 快递单 where id = %1").arg(waybill.id)),
                 QStringLiteral("13900000001|0755-88880001|13900000003|021-3"));
    }

    void copyEntry()
    {
        seedBook();
        TCompShowForm editor(nullptr);
        editor.show();
        // Entry 3 is opened with false; 复制 is then clicked without switching to editing first.
        editor.openEntry(CurAdo, 3, false);
        click(editor.button(TCompShowForm::CopyButton));
        // The copy starts in Insert with entry 3's values still in the boxes.
        QCOMPARE(editor.entry()->state(), DataSet::State::Insert);
        QCOMPARE(editor.findChild<QLineEdit *>(QStringLiteral("compname"))->text(), QStringLiteral("客户丙"));
        typeInto(&editor, QStringLiteral("contact"), QStringLiteral("孙七"));
        click(editor.button(TCompShowForm::SaveButton));
        // The copy gets autoid 4 and keeps bSelf and the bank account. Only the contact differs,
        // and entry 3 is unchanged.
        QCOMPARE(stored(QStringLiteral("select autoid, bSelf, compname, compbankcount, contact from bs_complist where autoid >= 3")),
                 QStringLiteral("3|0|客户丙|3003|赵六\n4|0|客户丙|3003|孙七"));
    }

    // The province list comes from the region table; the cities follow the typed province.
    void regions()
    {
        // Only rows of type '省市' feed the province list, so 别省 from the '其他' row is absent.
        ExecTmpQuery(CurAdo, QStringLiteral("create table if not exists DMTable2 (类型 TEXT, 一级代码 TEXT, 二级代码 TEXT)"));
        ExecTmpQuery(CurAdo, QStringLiteral("insert into DMTable2 values ('省市', '测试省', '甲市'), ('省市', '测试省', '乙市'),"
                                            " ('省市', '空省', NULL), ('其他', '别省', '丙市')"));
        TCompShowForm editor(nullptr);
        editor.show();
        // With -1 nothing is loaded, and the save below inserts the book's only row.
        editor.openEntry(CurAdo, -1, true);
        QStringList provinces;
        for (int i = 0; i < editor.provinceList()->count(); ++i)
            provinces.append(editor.provinceList()->itemText(i));
        QVERIFY(provinces.contains(QStringLiteral("测试省")));
        QVERIFY(!provinces.contains(QStringLiteral("别省")));

        const auto cities = [&] {
            QStringList list;
            for (int i = 0; i < editor.cityList()->count(); ++i)
                list.append(editor.cityList()->itemText(i));
            // Empty items are dropped, so a blank entry or 空省's NULL city does not count as a
            // city.
            list.removeAll(QString());
            return list;
        };
        // Typing a province refills the city list with that province's cities, in table order.
        TypeText(editor.provinceList()->lineEdit(), QStringLiteral("测试省"));
        QCOMPARE(cities(), (QStringList{QStringLiteral("甲市"), QStringLiteral("乙市")}));
        // Clearing first keeps the next province from being appended to the old text.
        editor.provinceList()->lineEdit()->clear();
        TypeText(editor.provinceList()->lineEdit(), QStringLiteral("空省"));
        QCOMPARE(cities(), QStringList());
        // A city that is not in the list can still be typed and stored.
        TypeText(editor.cityList()->lineEdit(), QStringLiteral("新市"));
        typeInto(&editor, QStringLiteral("compname"), QStringLiteral("某公司"));
        click(editor.button(TCompShowForm::SaveButton));
        QCOMPARE(stored(QStringLiteral("select province, city from bs_complist")), QStringLiteral("空省|新市"));
    }

    void deleting()
    {
        seedBook();
        TCompanyForm form(nullptr);
        form.show();

        // 删除 asks first.
        m_messages->answer(QMessageBox::No);
        // The scripted No covers this confirmation only; nothing is deleted.
        click(form.button(TListEditForm::DeleteButton));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("确认删除单位资料？")});
        QCOMPARE(stored(QStringLiteral("select count(*) from bs_complist")), QStringLiteral("3"));
        // With no answer scripted, the second 删除 deletes the current record. That is entry 3, the
        // last row and current since opening, leaving "1,2".
        click(form.button(TListEditForm::DeleteButton));
        QCOMPARE(stored(QStringLiteral("select group_concat(autoid) from bs_complist")), QStringLiteral("1,2"));

        // "删除选中行" needs selected rows.
        m_messages->clear();
        // With nothing selected, the menu action only shows its hint and deletes nothing.
        form.grid()->clearSelection();
        menuAction(form.grid(), QStringLiteral("删除选中行"))->trigger();
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("要先选中相关行，用鼠标拖动表格的左边框")});
        QCOMPARE(stored(QStringLiteral("select count(*) from bs_complist")), QStringLiteral("2"));
        // The row is added behind the form's back; 刷新 brings it into the list, and the last row
        // becomes current again.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into bs_complist (autoid, compname) values (5, '戊')"));
        menuAction(form.grid(), QStringLiteral("刷新"))->trigger();
        QCOMPARE(form.master()->recordCount(), 3);
        QCOMPARE(form.master()->recNo(), 3);
        m_messages->clear();
        // Rows 0 and 2 are entries 1 and 5. Because entry 1 holds both defaults, the confirmation
        // adds a line about them, and only entry 2 remains.
        form.grid()->selectRow(0);
        form.grid()->selectionModel()->select(form.grid()->model()->index(2, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        menuAction(form.grid(), QStringLiteral("删除选中行"))->trigger();
        // Entry 1 holds both defaults: the confirmation says they go with it.
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("确认删除选中行？\n删除后将没有默认开户行和默认寄件地址。")});
        QCOMPARE(stored(QStringLiteral("select group_concat(autoid) from bs_complist")), QStringLiteral("2"));
        QCOMPARE(form.master()->recordCount(), 1);
    }

    void rowLook()
    {
        // Autoids are assigned by the database; the list shows a partner, an own entry and another
        // partner in rows 0 to 2.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into bs_complist (bSelf, compname) values (0, '往来'), (1, '本单位'), (0, '又一个')"));
        TCompanyForm form(nullptr);
        // The grid paints through CompanyRowDelegate.
        QVERIFY(qobject_cast<CompanyRowDelegate *>(form.grid()->itemDelegate()));
        // A standalone delegate instance, not the grid's own, is used to read the style a row
        // would get for the grid's model index.
        RowLookProbe probe;
        const auto look = [&](int row) {
            QStyleOptionViewItem option;
            option.palette = form.grid()->palette();
            // initStyleOption is protected in the delegate; RowLookProbe makes it callable here.
            probe.initStyleOption(&option, form.grid()->model()->index(row, 0));
            // Each look is text colour, background colour, and "1" or "0" for whether a background
            // brush is set.
            return QStringList{option.palette.color(QPalette::Text).name(), option.backgroundBrush.color().name(),
                               QString::number(option.backgroundBrush.style() != Qt::NoBrush)};
        };
        const QString plainText = form.grid()->palette().color(QPalette::Text).name();
        // Partner rows keep the palette's text colour on a #fffbf0 background.
        QCOMPARE(look(0), (QStringList{plainText, QStringLiteral("#fffbf0"), QStringLiteral("1")}));
        // The own row gets red text and no background brush.
        QCOMPARE(look(1).first(), QStringLiteral("#ff0000"));
        QCOMPARE(look(1).last(), QStringLiteral("0"));
        QCOMPARE(look(2).at(1), QStringLiteral("#fffbf0"));
    }

    void importAndExport()
    {
        seedBook();
        const QString sheet = m_folder->file(QStringLiteral("单位.xlsx"));
        // Besides known columns the sheet has 无此列, which the import ignores, and a None province
        // that becomes NULL.
        const ToolRun made = runPython(QStringLiteral("import openpyxl, sys\n"
                                                      "book = openpyxl.Workbook()\n"
                                                      "sheet = book.active\n"
                                                      "sheet.append(['compname', 'bSelf', 'province', '无此列'])\n"
                                                      "sheet.append(['导入甲', 0, '广东', 'x'])\n"
                                                      "sheet.append(['导入乙', 1, None, 'y'])\n"
                                                      "book.save(sys.argv[1])\n"),
                                       {sheet});
        QVERIFY2(made.exitCode == 0, made.errors.constData());
        // A file with an .xls name that holds plain text, to exercise the failure path.
        const QString garbage = m_folder->file(QStringLiteral("坏.xls"));
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no sheet");
        file.close();

        TCompanyForm form(nullptr);
        form.show();
        QList<FileDialogRequest> requests;
        QString answer;
        // Every dialog request is recorded, and the current value of answer is returned as the
        // chosen file.
        FileDialogSeam::setHandler([&](const FileDialogRequest &request) {
            requests.append(request);
            return answer;
        });

        // answer is still empty here, so the export gets no file and shows no message, as the
        // later message check confirms.
        click(form.exportButton());
        QCOMPARE(requests.size(), 1);
        // The export suggests 单位资料.xlsx.
        QCOMPARE(QFileInfo(requests.first().fileName).fileName(), QStringLiteral("单位资料.xlsx"));

        answer = garbage;
        click(form.importButton());
        QCOMPARE(requests.last().title, QStringLiteral("选择导入的文件"));
        // A bad file gives two messages in this order, and the list keeps its three rows.
        QCOMPARE(m_messages->texts(), (QStringList{QStringLiteral("文件不是有效的Excel文件"), QStringLiteral("读数据失败")}));
        QCOMPARE(form.master()->recordCount(), 3);

        m_messages->clear();
        answer = sheet;
        click(form.importButton());
        // After an import the list shows only the imported rows, two here, with the last one
        // current.
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("导入完成")});
        // The list shows the imported rows, the last one current.
        QCOMPARE(form.master()->recordCount(), 2);
        QCOMPARE(form.master()->fieldByName(QStringLiteral("compname"))->asString(), QStringLiteral("导入乙"));
        // Imported rows get autoids after 3; the NULL province is shown as '-' through coalesce.
        QCOMPARE(stored(QStringLiteral("select bSelf, compname, coalesce(province, '-') from bs_complist where autoid > 3")),
                 QStringLiteral("0|导入甲|广东\n1|导入乙|-"));
    }

    // The list after an import shows the rows it made; once those copies are deleted (all
    // selected, or one by one) the book is listed again, without 刷新.
    void deletingImportedCopiesShowsTheBook_data()
    {
        // Runs once with the rows selected and 删除选中行, and once with 删除 on the current row.
        QTest::addColumn<bool>("selected");
        QTest::newRow("删除选中行") << true;
        QTest::newRow("删除") << false;
    }
    void deletingImportedCopiesShowsTheBook()
    {
        QFETCH(bool, selected);
        seedBook();
        // The single imported row copies entry 3's name.
        const QString sheet = twoRowSheet(QStringLiteral("副本.xlsx"), QStringLiteral("'compname'"), QStringLiteral("'客户丙'"));
        QVERIFY(!sheet.isEmpty());
        TCompanyForm form(nullptr);
        form.show();
        // Every file dialog gets the sheet's path.
        FileDialogSeam::setHandler([&](const FileDialogRequest &) { return sheet; });
        click(form.importButton());
        // Right after the import, the list holds only the copy.
        QCOMPARE(form.master()->recordCount(), 1);
        if (selected) {
            form.grid()->selectRow(0);
            menuAction(form.grid(), QStringLiteral("删除选中行"))->trigger();
        } else {
            // No answer is scripted, so the confirmation lets the delete go ahead.
            click(form.button(TListEditForm::DeleteButton));
        }
        // Only the copy went; the three book rows remain, and the list shows them again without
        // 刷新.
        QCOMPARE(stored(QStringLiteral("select count(*) from bs_complist")), QStringLiteral("3"));
        QCOMPARE(form.master()->recordCount(), 3);
    }

    // The book's export re-imports into a fresh program folder: the sheet's header carries the
    // list's titles and the other columns' names, and the import reads both back.
    void exportReimportsIntoAFreshFolder()
    {
        seedBook();
        // The export goes outside the program folder so it survives the folder's replacement
        // below.
        QTemporaryDir outside;
        const QString exported = QDir(outside.path()).filePath(QStringLiteral("单位资料.xlsx"));
        // identifier is not seeded, so it compares as empty on both sides.
        const QString columns = QStringLiteral("bSelf, compname, identifier, compaddr, phone, contact, telephone, province, "
                                               "city, area, mailNO, compbankname, compbankcount, isDefault, kdDefault");
        const QString before = stored(QStringLiteral("select %1 from bs_complist order by autoid").arg(columns));
        FileDialogSeam::setHandler([&](const FileDialogRequest &) { return exported; });
        // The opener handler returns true so no outside application is launched; the guard clears
        // it even when a check returns early.
        DesktopOpener::setHandler([](const QUrl &) { return true; });
        const auto restoreOpener = qScopeGuard([] { DesktopOpener::setHandler({}); });
        {
            // The form lives in its own block so it is destroyed before the folder is replaced.
            TCompanyForm form(nullptr);
            form.show();
            click(form.exportButton());
        }
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("数据导出完毕！")});
        // Prints the first row's cells joined with '|'; empty cells print as "None", which the
        // checks below reject.
        const ToolRun header = runPython(QStringLiteral("import openpyxl, sys\n"
                                                        "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                        "print('|'.join(str(c.value) for c in sheet[1]))\n"),
                                         {exported});
        QVERIFY2(header.exitCode == 0, header.errors.constData());
        const QStringList titles = QString::fromUtf8(header.output).trimmed().split(u'|');
        QVERIFY(titles.contains(QStringLiteral("公司名称")));
        QVERIFY(titles.contains(QStringLiteral("帐号")));
        QVERIFY(titles.contains(QStringLiteral("本单位")));
        QVERIFY(titles.contains(QStringLiteral("识别号")));
        QVERIFY(!titles.contains(QStringLiteral("None")) && !titles.contains(QString()));
        // Every column under the word a clerk knows, once: no column's own English name.
        for (const QString &title : titles) {
            // A title made only of ASCII letters, digits and underscores would be a raw column
            // name rather than a Chinese title.
            QVERIFY2(!title.contains(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$"))), qPrintable(title));
            // Each title appears once, so no two columns share a header.
            QCOMPARE(titles.count(title), 1);
        }

        // The same order as init and cleanup: the script goes before the folder, and the new
        // folder's database is opened before a new script is made. The file handler still returns
        // the outside path.
        m_messages.reset();
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        m_messages = std::make_unique<MessageScript>();
        TCompanyForm form(nullptr);
        form.show();
        click(form.importButton());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("导入完成")});
        QCOMPARE(stored(QStringLiteral("select %1 from bs_complist order by autoid").arg(columns)), before);
        // The fresh book lists the three imported rows.
        QCOMPARE(form.master()->recordCount(), 3);
    }

    // Excel导出 then Excel导入 of the same file: the copies come in without default marks, the
    // book's rows keep theirs, deleting the copies leaves the defaults, and deleting the
    // default entry says which default goes with it.
    void reimportKeepsTheDefaults_data()
    {
        QTest::addColumn<QStringList>("statements");  // after seedBook
        QTest::addColumn<QString>("marks");           // autoid|isDefault|kdDefault of the book
        QTest::addColumn<QString>("copies");          // name:bSelf isDefault kdDefault
        QTest::addColumn<QString>("deletingFirst");   // the confirmation of 删除 on entry 1
        QTest::newRow("both defaults on one entry")
            << QStringList() << QStringLiteral("1|1|1\n2|0|0\n3|0|0") << QStringLiteral("甲公司:100,乙公司:100,客户丙:000")
            << QStringLiteral("确认删除单位资料？\n删除后将没有默认开户行和默认寄件地址。");
        QTest::newRow("the sender on another entry")
            << QStringList{QStringLiteral("update bs_complist set kdDefault = 1 where autoid = 2")}
            << QStringLiteral("1|1|0\n2|0|1\n3|0|0") << QStringLiteral("甲公司:100,乙公司:100,客户丙:000")
            << QStringLiteral("确认删除单位资料？\n删除后将没有默认开户行。");
        // No own sender: the file's marks come in where the book has none.
        QTest::newRow("no own sender, a marked partner")
            << QStringList{QStringLiteral("update bs_complist set kdDefault = 0 where autoid = 1"),
                           QStringLiteral("update bs_complist set kdDefault = 1 where autoid = 3")}
            << QStringLiteral("1|1|0\n2|0|0\n3|0|1") << QStringLiteral("甲公司:100,乙公司:100,客户丙:001")
            << QStringLiteral("确认删除单位资料？\n删除后将没有默认开户行。");
    }
    void reimportKeepsTheDefaults()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, marks);
        QFETCH(QString, copies);
        seedBook();
        for (const QString &statement : std::as_const(statements))
            ExecTmpQuery(CurAdo, statement);
        // Only the three seeded rows; the imported copies come after autoid 3.
        const QString marksSql = QStringLiteral("select autoid, isDefault, kdDefault from bs_complist where autoid <= 3 order by autoid");
        QCOMPARE(stored(marksSql), marks);
        // The file lives in the program folder, and both the export and the import get it through
        // the handler.
        const QString sheet = m_folder->file(QStringLiteral("单位资料.xlsx"));
        FileDialogSeam::setHandler([&](const FileDialogRequest &) { return sheet; });
        DesktopOpener::setHandler([](const QUrl &) { return true; });
        const auto restoreOpener = qScopeGuard([] { DesktopOpener::setHandler({}); });

        TCompanyForm form(nullptr);
        form.show();
        click(form.exportButton());
        click(form.importButton());
        QCOMPARE(m_messages->texts(), (QStringList{QStringLiteral("数据导出完毕！"), QStringLiteral("导入完成")}));
        QCOMPARE(stored(marksSql), marks);
        // coalesce reads NULL marks as 0, and the ordered subquery fixes the group_concat order.
        // For example, "甲公司:100" means own with no marks.
        QCOMPARE(stored(QStringLiteral("select group_concat(compname || ':' || bSelf || coalesce(isDefault, 0) || coalesce(kdDefault, 0))"
                                       " from (select * from bs_complist where autoid > 3 order by autoid)")),
                 copies);
        // What the readers take: the book's own entries.
        const auto defaultEntry = [&](const QString &mark) {
            // The first own entry by autoid that carries the mark; an empty string when none does.
            return stored(QStringLiteral("select compname from bs_complist where bSelf = 1 and %1 = 1 order by autoid limit 1").arg(mark));
        };
        const QString account = defaultEntry(QStringLiteral("isDefault"));
        const QString sender = defaultEntry(QStringLiteral("kdDefault"));
        QCOMPARE(account, QStringLiteral("甲公司"));

        // The list shows the copies; all of them selected and deleted: no default goes.
        QCOMPARE(form.master()->recordCount(), 3);
        // Every listed row is an imported copy, so all three are selected.
        m_messages->clear();
        form.grid()->selectAll();
        menuAction(form.grid(), QStringLiteral("删除选中行"))->trigger();
        // No default clause, even when the copy of 客户丙 carries kdDefault, because it is a
        // partner's entry.
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("确认删除选中行？")});
        // Only the copies went; the book's three rows and their marks are intact.
        QCOMPARE(stored(QStringLiteral("select count(*) from bs_complist")), QStringLiteral("3"));
        QCOMPARE(stored(marksSql), marks);
        QCOMPARE(defaultEntry(QStringLiteral("isDefault")), account);
        QCOMPARE(defaultEntry(QStringLiteral("kdDefault")), sender);

        // Deleting the default entry itself is said first; answered No, it stays.
        menuAction(form.grid(), QStringLiteral("刷新"))->trigger();
        // 刷新 lists the whole book again, and entry 1 is made current before 删除.
        QVERIFY(form.master()->locate(QStringLiteral("autoid"), 1));
        m_messages->clear();
        m_messages->answer(QMessageBox::No);
        click(form.button(TListEditForm::DeleteButton));
        QFETCH(QString, deletingFirst);
        // The confirmation names the defaults entry 1 holds in this row's data; the scripted No
        // keeps it.
        QCOMPARE(m_messages->texts(), QStringList{deletingFirst});
        QCOMPARE(stored(marksSql), marks);
        // A partner's entry takes no default with it.
        QVERIFY(form.master()->locate(QStringLiteral("autoid"), 3));
        // Entry 3 may hold kdDefault, as in the last data row, but as a partner its confirmation
        // stays plain.
        m_messages->clear();
        m_messages->answer(QMessageBox::No);
        click(form.button(TListEditForm::DeleteButton));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("确认删除单位资料？")});
    }

    // A sheet whose header names no column imports nothing, says so, and the list keeps
    // showing the book.
    void sheetWithoutKnownColumns()
    {
        // Neither header cell names a column of the book.
        seedBook();
        const QString sheet = twoRowSheet(QStringLiteral("无列.xlsx"), QStringLiteral("'名字', '地方'"), QStringLiteral("'甲', '乙'"));
        QVERIFY(!sheet.isEmpty());
        FileDialogSeam::setHandler([&](const FileDialogRequest &) { return sheet; });
        TCompanyForm form(nullptr);
        form.show();
        click(form.importButton());
        // Two messages in this order, and no row is written.
        QCOMPARE(m_messages->texts(), (QStringList{QStringLiteral("文件第一行没有可以导入的列名，没有导入数据"),
                                                   QStringLiteral("读数据失败")}));
        // The list keeps showing the book's three rows.
        QCOMPARE(form.master()->recordCount(), 3);
        QCOMPARE(stored(QStringLiteral("select count(*) from bs_complist")), QStringLiteral("3"));
    }
};

// Generates main() with a QApplication, since the tests build widgets.
QTEST_MAIN(TestCompanyBook)
#include "tst_companybook.moc"
