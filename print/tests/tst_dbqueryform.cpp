/*
 * Drives the bill history query form end to end against a temporary database: each test starts
 * from a fresh HistoryQueryFixture, adds two formats that share the table 银行转帐单 plus four transfer
 * bills, then works the form's widgets, window messages and commands and checks the grid, its
 * footer, the messages shown and the rows left in the database. The anonymous-namespace helpers
 * seed p_NoteList and 银行转帐单 through CurAdo and read a DataSet column back as text. Modal dialogs
 * are answered by ModalWatch callbacks. Printer setup, file dialog and desktop opening go through
 * seams whose handlers each test installs and cleanup() clears. The data-driven slots come in
 * pairs: each foo_data() builds the rows that QFETCH reads in foo().
 */
#include "ExternalTool.h"
#include "SqliteShell.h"
#include "TemporaryHome.h"
#include "LoaderWindow.h"
#include "helpers/HistoryQueryFixture.h"
#include "helpers/ModalDialogs.h"
#include "helpers/UserInput.h"

#include "bills/history/HistoryDatePreset.h"
#include "bills/history/HistoryFilter.h"
#include "bills/history/HistoryRowDelegate.h"
#include "gui/dialogs/PrinterSetupSeam.h"
#include "bills/pickers/TPickDataForm.h"
#include "bills/history/TDbQueryForm.h"
#include "designer/definitions/TChangeTypeForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/dbfun/BillTableDdl.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/PubDm.h"
#include "core/messages/MessageNames.h"
#include "core/messages/RefNoParam.h"
#include "core/messages/WindowHandles.h"
#include "core/messages/WindowMessages.h"
#include "gui/dataaware/NullableDateEdit.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/dialogs/FileDialogSeam.h"
#include "gui/grid/DataGrid.h"
#include "gui/grid/GridFooter.h"
#include "mainwindow/TM1Form.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QShortcut>
#include <QtTest>

namespace {

// Shows the colours the delegate gives a cell.
class RowLook : public HistoryRowDelegate
{
public:
    // Fills a fresh style option through the protected initStyleOption and returns its text
    // colour. This is the colour the delegate would paint, so row colours can be checked without
    // drawing anything.
    QColor textOf(const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option.palette.color(QPalette::Text);
    }
};

// Above 16 bits: the whole number must reach the screen.
constexpr qint64 kDepositRefNo = 70001;
// Both formats store their bills in 银行转帐单. The shipped kinds are told apart by their NoteType
// values, 支票 and 进账单.
constexpr qint64 kChequeRefNo = 70002;

// Registers a format in p_NoteList. The RefNo is passed as text, and category, kind and data table
// are passed as given, so several formats can share one category or one table.
void addFormat(qint64 refNo, const QString &name, const QString &category, const QString &kind, const QString &table)
{
    ExecTmpQuery(CurAdo,
                 QStringLiteral("insert into p_NoteList (RefNo, NoteName, NoteNameType, NoteType, DataTablename) values (?, ?, ?, ?, ?)"),
                 {QString::number(refNo), name, category, kind, table});
}

qint64 addTransfer(const QString &format, const QString &payee, const QString &amount, const QString &date, int flag = -1)
{
    // Binds every value as a parameter, so a payee holding an apostrophe is stored as typed.
    // NoteTypeName is the format name plus 类, which matches the category that init() gives each
    // format. Refno is R<payee>-<amount>, for example R华东机电-0.2. dis is always 0, so a new bill is
    // never void.
    ExecTmpQuery(CurAdo,
                 QStringLiteral("insert into 银行转帐单 (NoteName, NoteTypeName, Refno, Flag, dis, 收款人名称, 金额, 付款日期)"
                                " values (?, ?, ?, ?, 0, ?, ?, ?)"),
                 {format, format + QStringLiteral("类"), QStringLiteral("R%1-%2").arg(payee, amount), flag, payee, amount, date});
    // Takes the newest id as the bill just inserted. This holds while ids grow and no other
    // connection inserts between the two statements.
    return SelTableIntegerValue(CurAdo, QStringLiteral("select max(id) from 银行转帐单"));
}

// Reads one column of every record in dataset order, so the result also checks the order of the
// list. The column must exist, because the field pointer is used without a check.
QStringList listed(const DataSet *rows, const QString &column)
{
    QStringList values;
    const DataField *field = rows->fieldByName(column);
    for (int row = 0; row < rows->recordCount(); ++row)
        values.append(rows->value(row, field).toString());
    return values;
}

} // namespace

// The history query: kinds, filters bound into the statement, sums, messages and row commands.
class TestDbQueryForm : public QObject
{
    Q_OBJECT

private:
    // Keeps the database and settings of the run apart from the real user's. It lives for the
    // whole object, while the fixture is rebuilt for each test.
    TemporaryHome m_home;
    std::unique_ptr<HistoryQueryFixture> m_screen;
    // The id of the one bill seeded with Flag 1. It is 3, the newest cheque, which is row 0 of the
    // cheque list.
    qint64 m_audited = 0;

    // Each call gives a newly shown form owned by the caller. Tests take it once and keep it,
    // because widgets are looked up on that instance.
    std::unique_ptr<TDbQueryForm> shownForm() { return m_screen->shownForm(); }
    void selectRows(TDbQueryForm *form, const QList<int> &rows)
    {
        // Clears first, so that only the listed rows end up selected. An empty list therefore
        // leaves no selection, which is the "nothing selected" case.
        form->grid()->clearSelection();
        // Selects whole rows through their column-0 index. The selection keeps the order of the
        // list, and batchPrint depends on that order.
        for (const int row : rows)
            form->grid()->selectionModel()->select(form->grid()->model()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

private Q_SLOTS:
    void init()
    {
        // Runs before each test, so each test sees exactly these rows. Cheque ids are 1 to 3
        // (O'Brien 0.1, 华东机电 0.2, audited 华东机电 1234.56) and the deposit 南方五金 is id 4. The cheque
        // kind lists them newest first: 1234.56, 0.2, 0.1.
        m_screen = std::make_unique<HistoryQueryFixture>(HistoryQueryFixture::Formats::Shipped);
        addFormat(kDepositRefNo, QStringLiteral("测试进账单"), QStringLiteral("测试进账单类"), QStringLiteral("进账单"), QStringLiteral("银行转帐单"));
        addFormat(kChequeRefNo, QStringLiteral("测试支票"), QStringLiteral("测试支票类"), QStringLiteral("支票"), QStringLiteral("银行转帐单"));
        addTransfer(QStringLiteral("测试支票"), QStringLiteral("O'Brien商行"), QStringLiteral("0.1"), QStringLiteral("2026-03-01"));
        // The time of day in this date lets a one-day filter prove that the end date covers the
        // whole day.
        addTransfer(QStringLiteral("测试支票"), QStringLiteral("华东机电"), QStringLiteral("0.2"), QStringLiteral("2026-03-05T10:30:00"));
        m_audited = addTransfer(QStringLiteral("测试支票"), QStringLiteral("华东机电"), QStringLiteral("1234.56"), QStringLiteral("2026-03-10"), 1);
        addTransfer(QStringLiteral("测试进账单"), QStringLiteral("南方五金"), QStringLiteral("99"), QStringLiteral("2026-03-02"));
    }
    void cleanup()
    {
        // Empty handlers remove those installed by a test, some of which capture that test's
        // locals by reference, so none reaches the next test or outlives its captures.
        PrinterSetupSeam::setHandler({});
        FileDialogSeam::setHandler({});
        DesktopOpener::setHandler({});
        // The fixture goes last, after no seam handler can still call into it.
        m_screen.reset();
    }

    void openedByRefNoThroughTheLoader()
    {
        TM1Form window;
        ShowLoaderWindow(window);
        // ShowLoaderWindow reports through QTest macros, so a failure there ends this test here
        // instead of going on with a half-opened window.
        if (QTest::currentTestFailed())
            return;
        // Drops anything the loader showed, so the check below sees only what opening the query
        // form produced.
        m_screen->messages.clear();

        // Menu id 20055 with the deposit format's RefNo packed as the parameter. The form should
        // open on that format's kind.
        window.OpenMenuForm(20055, PackRefNoParam(kDepositRefNo));
        QVERIFY2(m_screen->messages.shown().isEmpty(), qPrintable(m_screen->messages.texts().join(QLatin1Char('\n'))));
        const QList<QMdiSubWindow *> frames = window.mdiArea()->subWindowList();
        QCOMPARE(frames.size(), 1);
        QWidget *form = frames.first()->widget();
        QCOMPARE(QString::fromLatin1(form->metaObject()->className()), QStringLiteral("TDbQueryForm"));
        QCOMPARE(form->windowTitle(), QStringLiteral("数据查询"));
        QTRY_VERIFY(frames.first()->isMaximized());
        // The form registers itself under hDataQueryWindowsHandle. The refresh message below is
        // sent through that handle, not through the form pointer.
        QCOMPARE(WindowOf(hDataQueryWindowsHandle), form);

        // The deposit kind is listed: its own bills only, with its party boxes.
        auto *grid = form->findChild<DataGrid *>(QStringLiteral("DBGrid1"));
        QCOMPARE(listed(grid->dataSet(), QStringLiteral("收款人名称")), QStringList{QStringLiteral("南方五金")});
        QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("DrawerBox"))->isVisible());
        QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("PayeeBox"))->isVisible());
        QVERIFY(!form->findChild<QComboBox *>(QStringLiteral("VoidBox"))->isVisible());

        // A save in the bill form refreshes the list with the same filter.
        addTransfer(QStringLiteral("测试进账单"), QStringLiteral("北方物流"), QStringLiteral("1"), QStringLiteral("2026-03-03"));
        // Sent the way the bill form does after a save. The list is read again with the kind and
        // boxes unchanged, so the new bill 北方物流 (id 5) comes before 南方五金 (id 4).
        SendMessage(hDataQueryWindowsHandle, RegisterWindowMessage(MsgRefreshQuery), 0, 0);
        QCOMPARE(listed(grid->dataSet(), QStringLiteral("收款人名称")),
                 (QStringList{QStringLiteral("北方物流"), QStringLiteral("南方五金")}));
    }

    void filters_data()
    {
        // One row per filter case: the payee text, the amount bounds as typed, the date range (an
        // invalid QDate leaves a box empty), the 审核 choice, the 金额 column expected top to bottom,
        // and the footer sum.
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("audit");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("sum");
        // With no filter, all three cheques show newest first, and the sum is 1234.56 + 0.20 +
        // 0.10 = 1234.86.
        QTest::newRow("everything") << "" << "" << "" << QDate() << QDate() << "全部"
                                    << QStringList{"1234.56", "0.20", "0.10"} << "1234.86";
        QTest::newRow("apostrophe") << "O'Brien商行" << "" << "" << QDate() << QDate() << "全部" << QStringList{"0.10"} << "0.10";
        // A lone % must match no payee at all, so it is taken as a character and not as a LIKE
        // wildcard.
        QTest::newRow("percent") << "%" << "" << "" << QDate() << QDate() << "全部" << QStringList{} << "0.00";
        // Start and end are both 2026-03-05, yet the bill stamped 2026-03-05T10:30:00 is found, so
        // the end bound takes in the whole day.
        QTest::newRow("one day takes its times") << "" << "" << "" << QDate(2026, 3, 5) << QDate(2026, 3, 5) << "全部"
                                                 << QStringList{"0.20"} << "0.20";
        // Both bounds are inclusive: 0.2 and 1234.56 are kept, 0.10 is dropped, and the sum is
        // 1234.76.
        QTest::newRow("amount range") << "" << "0.2" << "1234.56" << QDate() << QDate() << "全部"
                                      << QStringList{"1234.56", "0.20"} << "1234.76";
        // Of 华东机电's two bills in March, 未审核 drops the one with Flag 1 and keeps 0.20.
        QTest::newRow("not audited") << "华东机电" << "" << "" << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "未审核"
                                     << QStringList{"0.20"} << "0.20";
    }
    void filters()
    {
        QFETCH(QString, payee);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, audit);
        QFETCH(QStringList, amounts);
        QFETCH(QString, sum);
        auto form = shownForm();
        form->findChild<QLineEdit *>(QStringLiteral("PayeeBox"))->setText(payee);
        form->findChild<QLineEdit *>(QStringLiteral("AmountFromBox"))->setText(from);
        form->findChild<QLineEdit *>(QStringLiteral("AmountToBox"))->setText(to);
        form->findChild<NullableDateEdit *>(QStringLiteral("StartDateBox"))->setDateOrNull(start);
        form->findChild<NullableDateEdit *>(QStringLiteral("EndDateBox"))->setDateOrNull(end);
        form->findChild<QComboBox *>(QStringLiteral("AuditBox"))->setCurrentText(audit);
        // The boxes are set first because clicking the kind button is what reads them and runs the
        // query.
        form->findChild<QPushButton *>(QStringLiteral("KindButton0"))->click();
        QVERIFY2(m_screen->messages.shown().isEmpty(), qPrintable(m_screen->messages.texts().join(QLatin1Char('\n'))));

        DataGrid *grid = form->grid();
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown.append(grid->model()->index(row, grid->columnOfField(QStringLiteral("金额"))).data().toString());
        QCOMPARE(shown, amounts);
        QCOMPARE(grid->footer()->textOf(grid->columnOfField(QStringLiteral("金额"))), sum);
        // The footer labels the id column 记录数 and puts the row count under NoteTypeName. An empty
        // result gives 0 there and 0.00 as the sum.
        QCOMPARE(grid->footer()->textOf(grid->columnOfField(QStringLiteral("id"))), QStringLiteral("记录数"));
        QCOMPARE(grid->footer()->textOf(grid->columnOfField(QStringLiteral("NoteTypeName"))), QString::number(amounts.size()));
    }

    // Deleting a category on the main page takes its formats: their bills stay listed.
    void billsOfADeletedFormatStayListed()
    {
        // Removes the cheque format while its three bills stay in 银行转帐单.
        ExecTmpQuery(CurAdo, QStringLiteral("delete from p_NoteList where RefNo = ?"), {QString::number(kChequeRefNo)});
        auto form = shownForm();
        form->findChild<QPushButton *>(QStringLiteral("KindButton0"))->click();
        QVERIFY2(m_screen->messages.shown().isEmpty(), qPrintable(m_screen->messages.texts().join(QLatin1Char('\n'))));
        QStringList payees = listed(form->dataSet(), QStringLiteral("收款人名称"));
        // Sorted so that only which bills are listed is compared, not their order.
        payees.sort();
        QCOMPARE(payees, (QStringList{QStringLiteral("O'Brien商行"), QStringLiteral("华东机电"), QStringLiteral("华东机电")}));
    }

    // Four kinds keep their bills in 银行转帐单: a bill whose format is gone goes with the kind of
    // the formats left in its category, and with every one of them only when none is left.
    void billsOfADeletedFormatUnderTheirKind_data()
    {
        QTest::addColumn<bool>("categoryKept");
        QTest::addColumn<QStringList>("deposits");
        const QStringList cheques{QStringLiteral("O'Brien商行"), QStringLiteral("华东机电"), QStringLiteral("华东机电")};
        QTest::newRow("category kept by another format") << true << QStringList{QStringLiteral("南方五金")};
        // With no format left in 测试支票类, the orphaned cheques show under every kind that reads
        // 银行转帐单, so the deposit list has all four payees.
        QTest::newRow("category gone") << false << (cheques + QStringList{QStringLiteral("南方五金")});
    }
    void billsOfADeletedFormatUnderTheirKind()
    {
        QFETCH(bool, categoryKept);
        QFETCH(QStringList, deposits);
        // A second format with the same category and kind keeps 测试支票类 alive, so the orphans follow
        // it to the cheque kind only.
        if (categoryKept)
            addFormat(70009, QStringLiteral("测试支票二"), QStringLiteral("测试支票类"), QStringLiteral("支票"), QStringLiteral("银行转帐单"));
        ExecTmpQuery(CurAdo, QStringLiteral("delete from p_NoteList where RefNo = ?"), {QString::number(kChequeRefNo)});
        auto form = shownForm();
        // Clicks the button of the given kind and returns that kind's payees, sorted.
        const auto payeesOfKind = [&](int kind) {
            form->findChild<QPushButton *>(QStringLiteral("KindButton%1").arg(kind))->click();
            QStringList payees = listed(form->dataSet(), QStringLiteral("收款人名称"));
            payees.sort();
            return payees;
        };
        QCOMPARE(payeesOfKind(0), (QStringList{QStringLiteral("O'Brien商行"), QStringLiteral("华东机电"), QStringLiteral("华东机电")}));
        QCOMPARE(payeesOfKind(1), deposits);
        QVERIFY2(m_screen->messages.shown().isEmpty(), qPrintable(m_screen->messages.texts().join(QLatin1Char('\n'))));
    }

    void deliveryDetailsByPartName()
    {
        // Kind button 6 is checked below against a 出货单 format and its detail table 出货单明细, joined
        // on Refno.
        addFormat(70003, QStringLiteral("测试送货单"), QStringLiteral("测试送货单类"), QStringLiteral("送货单"), QStringLiteral("出货单"));
        ExecTmpQuery(CurAdo, QStringLiteral("insert into 出货单 (NoteName, Refno, 收货单位, 合计金额, 出货日期) values (?, 'D1', ?, 12.5, '2026-03-01')"),
                     {QStringLiteral("测试送货单"), QStringLiteral("华东机电")});
        // 500棉布 also begins with 50, so it is listed only if % in the typed text is read as a
        // wildcard. Only 50%棉布 may be found.
        for (const QString &name : {QStringLiteral("50%棉布"), QStringLiteral("500棉布"), QStringLiteral("涤纶")})
            ExecTmpQuery(CurAdo, QStringLiteral("insert into 出货单明细 (Refno, 品名, 小计) values ('D1', ?, 1)"), {name});
        auto form = shownForm();
        form->findChild<QLineEdit *>(QStringLiteral("PartNameBox"))->setText(QStringLiteral("50%"));
        form->findChild<QPushButton *>(QStringLiteral("KindButton6"))->click();
        QVERIFY2(m_screen->messages.shown().isEmpty(), qPrintable(m_screen->messages.texts().join(QLatin1Char('\n'))));
        // The detail columns come through with the c. alias as their field names, while bill
        // columns such as 收货单位 keep plain names.
        QCOMPARE(listed(form->dataSet(), QStringLiteral("c.品名")), QStringList{QStringLiteral("50%棉布")});
        QCOMPARE(listed(form->dataSet(), QStringLiteral("收货单位")), QStringList{QStringLiteral("华东机电")});

        // The bill's own row opens, not the detail row's.
        DoubleClickCell(form->grid(), form->grid()->model()->index(0, 0));
        QCOMPARE(m_screen->mainWindow.received.size(), 1);
        QCOMPARE(m_screen->mainWindow.received.first().LParam, PackRefNoParam(70003));
        QCOMPARE(m_screen->billIdHandedOver, SelTableIntegerValue(CurAdo, QStringLiteral("select id from 出货单")));
    }

    // The history's date boxes take a date typed whole in the usual forms, or refuse it.
    void typedDates_data()
    {
        // Per row: the date the box holds before, the text typed, the date expected after Return
        // (invalid means empty), and whether a message must refuse the text.
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("after");
        QTest::addColumn<bool>("refused");
        const QDate none;
        const QDate newYear(2026, 1, 1);
        QTest::newRow("dashes into an empty box") << none << "2026-01-01" << newYear << false;
        QTest::newRow("slashes, short parts") << none << "2026/1/1" << newYear << false;
        QTest::newRow("eight digits") << none << "20260101" << newYear << false;
        QTest::newRow("dots") << none << "2026.12.31" << QDate(2026, 12, 31) << false;
        QTest::newRow("over a date") << QDate(2025, 6, 15) << "2026-01-01" << newYear << false;
        // Over 2024-02-29, typing only 2026 into the year section gives 2026-02-28: 2026 is not a
        // leap year, so the day is pulled back to the month's last day.
        QTest::newRow("over the year of a date") << QDate(2024, 2, 29) << "2026" << QDate(2026, 2, 28) << false;
        // A refused entry leaves the box exactly as it was, whether that was a date or empty.
        QTest::newRow("no such month") << QDate(2025, 6, 15) << "2026-13-01" << QDate(2025, 6, 15) << true;
        QTest::newRow("no such day") << none << "2026-02-30" << none << true;
        QTest::newRow("two-digit year") << none << "26-1-1" << none << true;
        QTest::newRow("mixed separators") << none << "2026-1/1" << none << true;
        // Six digits are refused, while eight (20260101) are taken as year, month and day.
        QTest::newRow("too few digits") << none << "202611" << none << true;
    }
    void typedDates()
    {
        QFETCH(QDate, before);
        QFETCH(QString, typed);
        QFETCH(QDate, after);
        QFETCH(bool, refused);
        auto form = shownForm();
        // The same cases must hold for both boxes, and messages are cleared after each box so the
        // count stays per box.
        for (const char *name : {"StartDateBox", "EndDateBox"}) {
            auto *box = form->findChild<NullableDateEdit *>(QLatin1String(name));
            box->setDateOrNull(before);
            box->setFocus(Qt::TabFocusReason);
            // With a date already shown, the cursor goes to the year section so the keystrokes
            // replace the date from its first part.
            if (before.isValid())
                box->setCurrentSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(box->dateOrNull(), after);
            // Waits with QTRY because the refusal may come after the key has been handled.
            QTRY_COMPARE(m_screen->messages.shown().size(), refused ? 1 : 0);
            if (refused)
                QVERIFY2(m_screen->messages.lastText().contains(typed), qPrintable(m_screen->messages.lastText()));
            m_screen->messages.clear();
            QCOMPARE(box->calendarWidget()->locale().language(), QLocale::Chinese);
        }
    }

    // Dates typed into both boxes filter the list; leaving a box takes what was typed.
    void typedDatesFilterTheList()
    {
        auto form = shownForm();
        auto *start = form->findChild<NullableDateEdit *>(QStringLiteral("StartDateBox"));
        auto *end = form->findChild<NullableDateEdit *>(QStringLiteral("EndDateBox"));
        // Focus changes only count in an active window, and this test depends on focus moving from
        // one box to the next.
        QApplication::setActiveWindow(form.get());
        start->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(start->hasFocus());
        QTest::keyClicks(start, QStringLiteral("2026/3/5"));
        end->setFocus(Qt::TabFocusReason);  // leaving the start box takes its date
        QTest::keyClicks(end, QStringLiteral("2026-03-05"));
        // Moving focus off the end box before the click commits its date, just as leaving the
        // start box committed that one.
        form->findChild<QPushButton *>(QStringLiteral("KindButton0"))->setFocus(Qt::TabFocusReason);
        form->findChild<QPushButton *>(QStringLiteral("KindButton0"))->click();
        QCOMPARE(start->dateOrNull(), QDate(2026, 3, 5));
        QCOMPARE(end->dateOrNull(), QDate(2026, 3, 5));
        // Of the three cheques only 0.2, stamped 2026-03-05T10:30, falls on that day.
        QCOMPARE(listed(form->dataSet(), QStringLiteral("收款人名称")), QStringList{QStringLiteral("华东机电")});
        QVERIFY(m_screen->messages.shown().isEmpty());
    }

    // The 出货明细 list and its sheet: titles a clerk knows, each once; every digit of a price;
    // each bill's total counted once; bill dates as dates.
    void deliveryDetailsReadAsTheClerkExpects()
    {
        addFormat(70003, QStringLiteral("测试送货单"), QStringLiteral("测试送货单类"), QStringLiteral("送货单"), QStringLiteral("出货单"));
        // Bill D1 has 3 detail lines and D2 has 2. Every line is 100 × 12.345 = 1234.5, so D1's
        // 1234.5 equals one line and D2's 2469 equals two.
        const struct { const char *refNo; const char *total; const char *date; int lines; } bills[] = {
            {"D1", "1234.5", "2026-12-12", 3}, {"D2", "2469", "2026-12-13", 2}};
        for (const auto &bill : bills) {
            ExecTmpQuery(CurAdo, QStringLiteral("insert into 出货单 (NoteName, NoteTypeName, Refno, 收货单位, 合计金额, 出货日期) values (?, ?, ?, ?, ?, ?)"),
                         {QStringLiteral("测试送货单"), QStringLiteral("测试送货单类"), QString::fromLatin1(bill.refNo), QStringLiteral("华东机电"),
                          QString::fromLatin1(bill.total), QString::fromLatin1(bill.date)});
            for (int line = 0; line < bill.lines; ++line)
                ExecTmpQuery(CurAdo, QStringLiteral("insert into 出货单明细 (Refno, 产品编号, 品名, 数量, 单价, 小计) values (?, 'P1', '螺丝', 100, 12.345, 1234.5)"),
                             {QString::fromLatin1(bill.refNo)});
        }
        auto form = shownForm();
        form->findChild<QPushButton *>(QStringLiteral("KindButton6"))->click();
        QVERIFY2(m_screen->messages.shown().isEmpty(), qPrintable(m_screen->messages.texts().join(QLatin1Char('\n'))));
        DataGrid *grid = form->grid();
        // One grid row per detail line: 3 + 2 = 5.
        QCOMPARE(grid->model()->rowCount(), 5);
        QStringList titles;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            titles.append(grid->model()->headerData(column, Qt::Horizontal).toString());
        for (const QString &title : titles) {
            QVERIFY2(!title.startsWith(QLatin1String("c.")), qPrintable(title));
            // Bill and detail tables share some column names, so each header must be unique and
            // carry no c. prefix.
            QVERIFY2(titles.count(title) == 1, qPrintable(title));
        }
        QVERIFY(titles.contains(QStringLiteral("产品编号")));
        QVERIFY(titles.contains(QStringLiteral("编号")));
        const int price = grid->columnOfField(QStringLiteral("c.单价"));
        // The price keeps all three decimals (12.345) instead of being rounded to two like the
        // amounts.
        QCOMPARE(grid->model()->index(0, price).data().toString(), QStringLiteral("12.345"));
        // Each bill's total is counted once although it repeats on every detail row: 1234.5 + 2469
        // = 3703.50. Adding it per row would give 1234.5×3 + 2469×2 = 8641.5.
        QCOMPARE(grid->footer()->textOf(grid->columnOfField(QStringLiteral("合计金额"))), QStringLiteral("3703.50"));

        const QString path = m_screen->folder.file(QStringLiteral("tmp/出货明细.xlsx"));
        // The file dialog seam answers with the temporary path. The opener reports success without
        // opening anything.
        FileDialogSeam::setHandler([&](const FileDialogRequest &) { return path; });
        DesktopOpener::setHandler([](const QUrl &) { return true; });
        form->findChild<QPushButton *>(QStringLiteral("ExportButton"))->click();
        QCOMPARE(m_screen->messages.lastText(), QStringLiteral("数据导出完毕！"));
        // openpyxl checks the sheet: unique headers without c., 出货日期 as real datetimes formatted
        // yyyy-mm-dd, and one printed line per row with price, its number format and day. The last
        // line is the sum of totals taken once per 编号, then the sum of all 小计.
        const ToolRun python = runPython(QStringLiteral(
            "import openpyxl, sys, datetime\n"
            "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
            "rows = list(sheet.iter_rows())\n"
            "head = [c.value for c in rows[0]]\n"
            "assert len(head) == len(set(head)), head\n"
            "assert not [h for h in head if str(h).startswith('c.')], head\n"
            "at = {name: head.index(name) for name in ('编号', '出货日期', '合计金额', '单价', '小计')}\n"
            "totals = {}\n"
            "for row in rows[1:]:\n"
            "    day = row[at['出货日期']]\n"
            "    assert isinstance(day.value, datetime.datetime) and day.number_format == 'yyyy-mm-dd', (day.value, day.number_format)\n"
            "    totals[row[at['编号']].value] = row[at['合计金额']].value\n"
            "    print(row[at['单价']].value, row[at['单价']].number_format, day.value.date())\n"
            "print(sum(totals.values()), sum(row[at['小计']].value for row in rows[1:]))\n"),
            {path});
        QVERIFY2(python.exitCode == 0, python.errors.constData());
        const QStringList lines = QString::fromUtf8(python.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Five data rows plus the closing sums line.
        QCOMPARE(lines.size(), 6);
        // The first row is D2's, dated 2026-12-13, so the newest bill comes first. The price keeps
        // 12.345 under a format that shows two decimals at least.
        QCOMPARE(lines.first(), QStringLiteral("12.345 0.00## 2026-12-13"));
        // 1234.5 + 2469 = 3703.5, while 小计 over the five rows is 5 × 1234.5 = 6172.5.
        QCOMPARE(lines.last(), QStringLiteral("3703.5 6172.5"));
    }

    void waybillFormatSetsItsCategory()
    {
        addFormat(70004, QStringLiteral("测试快递单"), QStringLiteral("顺路快递"), QStringLiteral("快递单"), QStringLiteral("快递单"));
        auto form = shownForm();
        QVERIFY(!form->findChild<QPushButton *>(QStringLiteral("ShopImportButton"))->isVisible());
        // Opening by RefNo switches to the kind and table of that format and selects its category,
        // 顺路快递, in WaybillTypeBox.
        SendMessage(form->Handle(), RegisterWindowMessage(MsgOpenRefNo), 0, PackRefNoParam(70004));
        QCOMPARE(form->currentKind(), 4);
        QCOMPARE(form->dataTable(), QStringLiteral("快递单"));
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("WaybillTypeBox"))->currentText(), QStringLiteral("顺路快递"));
        // Only the 快递单 kind shows the shop import button and the waybill type box, and it hides
        // the amount range.
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("ShopImportButton"))->isVisible());
        QVERIFY(form->findChild<QComboBox *>(QStringLiteral("WaybillTypeBox"))->isVisible());
        QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("AmountFromBox"))->isVisible());
    }

    // A kind of the user's own with a data table gets a button after the built-in ones; its
    // bills are listed (no filter box reads its columns) and open from the list.
    void userKindHasItsButton()
    {
        // Creates the 报销单 data table with one text column, 报销人. The outcome has to be Done before
        // any rows can go in.
        const BillTableResult built = BuildBillTable(CurAdo, QStringLiteral("报销单"), false,
                                                     QList<TableFieldDef>{{QStringLiteral("报销人"), QStringLiteral("字符型"), 20, 0, {}, {}, {}}});
        QCOMPARE(int(built.outcome), int(BillTableOutcome::Done));
        // Of these two print types, only the one with a main table should get a button: '空类' has
        // an empty MainTableName.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into s_PrintType (PrintName, PageNo, MainTableName) values"
                                            " ('报销', 9, '报销单'), ('空类', 10, '')"));
        addFormat(70005, QStringLiteral("差旅报销单"), QStringLiteral("差旅报销"), QStringLiteral("报销"), QStringLiteral("报销单"));
        ExecTmpQuery(CurAdo, QStringLiteral("insert into 报销单 (NoteName, NoteTypeName, RefNo, Flag, 报销人)"
                                            " values ('差旅报销单', '差旅报销', 'B1', -1, '王五')"));
        auto form = shownForm();
        QStringList captions;
        // Collects captions from KindButton0 upward until a number has no button. The ids must
        // therefore run without gaps.
        for (int i = 0; auto *button = form->findChild<QPushButton *>(QStringLiteral("KindButton%1").arg(i)); ++i)
            captions << button->text();
        // Buttons 9 and 10 are the last built-in kinds and 报销 follows as button 11. '空类' has none,
        // since the list ends there.
        QCOMPARE(captions.mid(9), (QStringList{QStringLiteral("库存查询"), QStringLiteral("托收凭证"), QStringLiteral("报销")}));

        form->findChild<QPushButton *>(QStringLiteral("KindButton11"))->click();
        QCOMPARE(form->dataTable(), QStringLiteral("报销单"));
        QCOMPARE(listed(form->dataSet(), QStringLiteral("报销人")), QStringList{QStringLiteral("王五")});
        // No filter box reads a user kind's columns, so the amount and date boxes are hidden. The
        // list is then unfiltered.
        QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("AmountFromBox"))->isVisible());
        QVERIFY(!form->findChild<NullableDateEdit *>(QStringLiteral("StartDateBox"))->isVisible());
        DoubleClickCell(form->grid(), form->grid()->model()->index(0, 0));
        QCOMPARE(m_screen->mainWindow.received.size(), 1);
        QCOMPARE(m_screen->mainWindow.received.first().LParam, PackRefNoParam(70005));

        form->findChild<QPushButton *>(QStringLiteral("KindButton0"))->click();
        // From another kind, opening 70005 by RefNo switches to user kind 11 and lists its bills
        // again.
        SendMessage(form->Handle(), RegisterWindowMessage(MsgOpenRefNo), 0, PackRefNoParam(70005));
        QCOMPARE(form->currentKind(), 11);
        QCOMPARE(listed(form->dataSet(), QStringLiteral("报销人")), QStringList{QStringLiteral("王五")});
    }

    void exportTheList()
    {
        const QString path = m_screen->folder.file(QStringLiteral("tmp/历史.xlsx"));
        FileDialogSeam::setHandler([&](const FileDialogRequest &) { return path; });
        DesktopOpener::setHandler([](const QUrl &) { return true; });
        auto form = shownForm();
        // Filters to 华东机电 so the sheet must hold only the listed rows, not the whole table.
        form->findChild<QLineEdit *>(QStringLiteral("PayeeBox"))->setText(QStringLiteral("华东机电"));
        form->findChild<QPushButton *>(QStringLiteral("KindButton0"))->click();
        form->findChild<QPushButton *>(QStringLiteral("ExportButton"))->click();
        QCOMPARE(m_screen->messages.lastText(), QStringLiteral("数据导出完毕！"));

        // Prints 收款人名称 and 金额 for each data row, found by header name so the column order does not
        // matter.
        const ToolRun python = runPython(QStringLiteral("import openpyxl, sys\n"
                                                         "rows = list(openpyxl.load_workbook(sys.argv[1]).active.values)\n"
                                                         "at = rows[0].index('收款人名称'), rows[0].index('金额')\n"
                                                         "for row in rows[1:]: print(row[at[0]], row[at[1]])\n"),
                                          {path});
        QVERIFY2(python.exitCode == 0, python.errors.constData());
        // Amounts are written as numbers, so openpyxl reads 0.2 and not the grid's 0.20. The rows
        // keep the grid order, newest first.
        QCOMPARE(QString::fromUtf8(python.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("华东机电 1234.56"), QStringLiteral("华东机电 0.2")}));
    }

    void moveRowsToAnotherFormat()
    {
        addFormat(70005, QStringLiteral("测试支票二"), QStringLiteral("测试支票二类"), QStringLiteral("支票"), QStringLiteral("银行转帐单"));
        auto form = shownForm();
        // Rows 1 and 2 of the newest-first list are ids 2 and 1. The audited bill, id 3, stays
        // out.
        selectRows(form.get(), {1, 2});
        // The dialog callback picks the target format and clicks 确定, so the move runs without a
        // person at the screen.
        ModalWatch<TChangeTypeForm> choose([](TChangeTypeForm *dialog) {
            dialog->formatList()->setCurrentText(QStringLiteral("测试支票二"));
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text() == QStringLiteral("确定"))
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        form->changeSelectedFormat();
        QCOMPARE(choose.seen(), 1);
        // Both NoteName and NoteTypeName change to the new format's. Ordered by id, the result is
        // ids 1 and 2 moved and id 3 untouched.
        QCOMPARE(SqliteShellRows(m_screen->folder.databasePath(), QStringLiteral("select NoteName || '/' || NoteTypeName from 银行转帐单"
                                                                           " where NoteName like '测试支票%' order by id")),
                 (QStringList{QStringLiteral("测试支票二/测试支票二类"), QStringLiteral("测试支票二/测试支票二类"),
                              QStringLiteral("测试支票/测试支票类")}));
    }

    // Bills whose format and category are gone can be moved back to a format of the kind they
    // are listed under.
    void billsOfADeletedFormatMoveToALiveOne()
    {
        addFormat(70005, QStringLiteral("测试支票二"), QStringLiteral("测试支票二类"), QStringLiteral("支票"), QStringLiteral("银行转帐单"));
        ExecTmpQuery(CurAdo, QStringLiteral("delete from p_NoteList where RefNo = ?"), {QString::number(kChequeRefNo)});
        auto form = shownForm();
        form->findChild<QPushButton *>(QStringLiteral("KindButton0"))->click();
        // The three orphaned cheques are still listed and still carry their deleted format's name.
        QCOMPARE(form->dataSet()->recordCount(), 3);
        QCOMPARE(form->dataSet()->fieldByName(QStringLiteral("NoteName"))->asString(), QStringLiteral("测试支票"));
        selectRows(form.get(), {0});
        QStringList offered;
        // Records every format offered so the list can be checked after the dialog closes.
        ModalWatch<TChangeTypeForm> choose([&](TChangeTypeForm *dialog) {
            for (int i = 0; i < dialog->formatList()->count(); ++i)
                offered.append(dialog->formatList()->itemText(i));
            dialog->formatList()->setCurrentText(QStringLiteral("测试支票二"));
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text() == QStringLiteral("确定"))
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        form->changeSelectedFormat();
        QCOMPARE(choose.seen(), 1);
        QVERIFY2(offered.contains(QStringLiteral("测试支票二")), qPrintable(offered.join(u',')));
        // Only formats of the kind the bills are listed under are offered, so the deposit format
        // is left out.
        QVERIFY(!offered.contains(QStringLiteral("测试进账单")));
        QCOMPARE(SqliteShellRows(m_screen->folder.databasePath(), QStringLiteral("select count(*) from 银行转帐单 where NoteName = '测试支票二'")),
                 QStringList{QStringLiteral("1")});
    }

    void rowColours()
    {
        // Makes O'Brien's bill both void (dis = 1) and audited (Flag = 1), so the order of the two
        // colour rules shows.
        ExecTmpQuery(CurAdo, QStringLiteral("update 银行转帐单 set dis = 1, Flag = 1 where 收款人名称 = ?"), {QStringLiteral("O'Brien商行")});
        auto form = shownForm();
        const QAbstractItemModel *model = form->grid()->model();
        RowLook look;
        // Row 1 (0.2, Flag -1, dis 0) gives the default colour, which the last check keeps apart
        // from both marks.
        const QColor plain = look.textOf(model->index(1, 0));
        QCOMPARE(look.textOf(model->index(0, 0)), QColor(Qt::blue));  // audited
        QCOMPARE(look.textOf(model->index(2, 0)), QColor(Qt::red));   // void wins over audited
        QVERIFY(plain != QColor(Qt::red) && plain != QColor(Qt::blue));
    }

    void pickerFillsItsBox()
    {
        // A single own-company row (bSelf = 1). Its bank name 工行 is what the account picker puts
        // into the box.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into bs_complist (bSelf, compname, compbankname, compbankcount) values (1, '本公司', '工行', '1001')"));
        auto form = shownForm();
        auto *account = form->findChild<QLineEdit *>(QStringLiteral("AccountBox"));
        account->setText(QStringLiteral("旧"));
        {
            // This watch lives only in this block, so the next picker is answered by the second
            // watch alone.
            ModalWatch<TPickDataForm> cancel([](TPickDataForm *dialog) { dialog->reject(); });
            form->findChild<QToolButton *>(QStringLiteral("AccountBoxPicker"))->click();
            QCOMPARE(cancel.seen(), 1);
            // A rejected picker leaves the typed text unchanged.
            QCOMPARE(account->text(), QStringLiteral("旧"));
        }

        ModalWatch<TPickDataForm> pick([](TPickDataForm *dialog) {
            // logicalIndex(0) finds the model column shown first, so the click lands on the
            // visible first cell even when columns are moved.
            DoubleClickCell(dialog->grid(), dialog->grid()->model()->index(0, dialog->grid()->horizontalHeader()->logicalIndex(0)));
        });
        form->findChild<QToolButton *>(QStringLiteral("AccountBoxPicker"))->click();
        QCOMPARE(pick.seen(), 1);
        QCOMPARE(account->text(), QStringLiteral("工行"));
    }

    void amountThatIsNoNumber()
    {
        HistoryFilterBoxes boxes;
        boxes.amountFrom = QStringLiteral("1 or 1=1");
        // A value that is not a number in an amount box makes BuildHistoryFilter throw
        // CorvaneError instead of returning a condition.
        QVERIFY_THROWS_EXCEPTION(CorvaneError, BuildHistoryFilter(HistoryKinds().at(0), boxes));
    }

    void partTextsMatchLiterally()
    {
        HistoryFilterBoxes boxes;
        boxes.partName = QStringLiteral("50%_棉");
        // Kind 6 is the delivery detail kind, whose part-name box filters on c.品名.
        const SqlCondition condition = BuildHistoryFilter(HistoryKinds().at(6), boxes);
        // The text starts with 1=1 so that each filter can be added with "and". LIKE gets
        // backslash as its escape character.
        QCOMPARE(condition.text, QStringLiteral("1=1 and c.品名 like ? escape '\\'"));
        // % and _ are escaped and the whole text is wrapped in %: 50%_棉 becomes %50\%\_棉%, a
        // literal match anywhere in the name.
        QCOMPARE(condition.params, (QVariantList{QStringLiteral("%50\\%\\_棉%")}));
    }

    void datePresets_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        // Each rolling preset's start is today moved back by the period plus one day, so today
        // counts as the last day. For example, 2026-03-01 back three days, plus one, gives
        // 2026-02-27.
        QTest::newRow("three days") << "最近三天" << QDate(2026, 3, 1) << QDate(2026, 2, 27);
        QTest::newRow("month") << "最近一个月" << QDate(2026, 3, 31) << QDate(2026, 3, 1);
        // 2026-05-31 less three months is clamped to 2026-02-28, and one day later is 2026-03-01.
        QTest::newRow("three months") << "最近三个月" << QDate(2026, 5, 31) << QDate(2026, 3, 1);
        QTest::newRow("year") << "最近一年" << QDate(2026, 3, 1) << QDate(2025, 3, 2);
        // 2028-02-29 less a year is clamped to 2027-02-28, and plus one day gives 2027-03-01.
        QTest::newRow("year from 29 February") << "最近一年" << QDate(2028, 2, 29) << QDate(2027, 3, 1);
        // 本月内 and 本年度内 start at the first of the month or year, even when today is that first day.
        QTest::newRow("month on the first") << "本月内" << QDate(2026, 3, 1) << QDate(2026, 3, 1);
        QTest::newRow("year to date") << "本年度内" << QDate(2026, 3, 9) << QDate(2026, 1, 1);
    }
    void datePresets()
    {
        QFETCH(QString, preset);
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QCOMPARE(HistoryPresetStart(preset, today), start);
    }

    void doubleClickOpensTheBill()
    {
        auto form = shownForm();
        QVERIFY(form->dataSet()->recordCount() > 1);
        // Row 1 is the 0.2 cheque. Opening it sends a single MsgOpenForm to the main window with
        // WParam 20045 and the format's packed RefNo.
        DoubleClickCell(form->grid(), form->grid()->model()->index(1, 0));
        QCOMPARE(m_screen->mainWindow.received.size(), 1);
        const WindowMessage &sent = m_screen->mainWindow.received.first();
        QVERIFY(IsMessage(sent, MsgOpenForm));
        QCOMPARE(sent.WParam, 20045);
        QCOMPARE(sent.LParam, PackRefNoParam(kChequeRefNo));
        // The bill id reaches the screen through the fixture, and the iCurOpenAutoid global stays
        // empty.
        QCOMPARE(m_screen->billIdHandedOver, form->dataSet()->value(1, form->dataSet()->fieldByName(QStringLiteral("id"))).toLongLong());
        QVERIFY(m_screen->batchHandedOver.isEmpty());
        QVERIFY(iCurOpenAutoid.isEmpty());
    }

    // A bill whose format is gone: a message names the format, and no screen is asked to open.
    void billOfADeletedFormatIsNotOpened_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("message");
        // Both paths must name the missing format with the same text and differ only in the action
        // refused.
        QTest::newRow("double click") << false << QStringLiteral("单据格式“测试支票”已不存在，不能打开该单据");
        QTest::newRow("batch print") << true << QStringLiteral("单据格式“测试支票”已不存在，不能打印");
    }
    void billOfADeletedFormatIsNotOpened()
    {
        QFETCH(bool, batch);
        QFETCH(QString, message);
        ExecTmpQuery(CurAdo, QStringLiteral("delete from p_NoteList where RefNo = ?"), {QString::number(kChequeRefNo)});
        auto form = shownForm();
        form->findChild<QPushButton *>(QStringLiteral("KindButton0"))->click();
        QVERIFY(form->dataSet()->recordCount() > 1);
        bool asked = false;
        // Records whether printer setup was asked for. It must not be when the format is gone.
        PrinterSetupSeam::setHandler([&] {
            asked = true;
            return true;
        });
        if (batch) {
            selectRows(form.get(), {0});
            form->printSelected();
        } else {
            DoubleClickCell(form->grid(), form->grid()->model()->index(0, 0));
        }
        // Exactly one message is shown, and nothing reaches the main window or the globals used to
        // pass ids.
        QCOMPARE(m_screen->messages.texts(), QStringList{message});
        QVERIFY(m_screen->mainWindow.received.isEmpty());
        QVERIFY(!asked);
        QVERIFY(iCurOpenAutoid.isEmpty());
        QVERIFY(arrBatchPrintid.isEmpty());
    }

    // Opening a kind, or its list read again, selects no row: 连续打印 and 删除选中的行 then
    // say so and act on nothing.
    void noRowIsSelectedUntilTheClerkSelects()
    {
        auto form = shownForm();
        PrinterSetupSeam::setHandler([] { return true; });
        // Row count before any command, so the end can show that the delete removed nothing.
        const QString before = SqliteShellRows(m_screen->folder.databasePath(), QStringLiteral("select count(*) from 银行转帐单")).value(0);
        // Going from the deposit kind back to the cheque kind runs the query twice. Neither run
        // may leave a row selected.
        for (const char *kind : {"KindButton1", "KindButton0"}) {
            form->findChild<QPushButton *>(QLatin1String(kind))->click();
            QVERIFY(form->grid()->selectionModel()->selectedRows().isEmpty());
        }
        QVERIFY(form->dataSet()->recordCount() > 1);
        QVERIFY(form->grid()->currentIndex().isValid());  // the cursor stands on a row, unselected
        SendMessage(hDataQueryWindowsHandle, RegisterWindowMessage(MsgRefreshQuery), 0, 0);
        QVERIFY(form->grid()->selectionModel()->selectedRows().isEmpty());

        // The print button and printSelected() give the same refusal when nothing is selected.
        form->findChild<QPushButton *>(QStringLiteral("PrintButton"))->click();
        QCOMPARE(m_screen->messages.lastText(), QStringLiteral("要先选中相关资料才能打印"));
        form->deleteSelected();
        QCOMPARE(m_screen->messages.lastText(), QStringLiteral("要先选中相关行，用鼠标拖动表格左边的标题"));
        QVERIFY(m_screen->mainWindow.received.isEmpty());
        QCOMPARE(SqliteShellRows(m_screen->folder.databasePath(), QStringLiteral("select count(*) from 银行转帐单")).value(0), before);
    }

    void batchPrint()
    {
        auto form = shownForm();
        bool asked = false;
        PrinterSetupSeam::setHandler([&] {
            asked = true;
            return true;
        });
        selectRows(form.get(), {});
        form->printSelected();
        QCOMPARE(m_screen->messages.lastText(), QStringLiteral("要先选中相关资料才能打印"));
        // Gives the audited bill (row 0) another category, and the requery shows it. Row 0 and row
        // 1 then differ in type.
        ExecTmpQuery(CurAdo, QStringLiteral("update 银行转帐单 set NoteTypeName='别的类' where id=?"), {m_audited});
        form->dataSet()->requery();
        selectRows(form.get(), {0, 1});
        form->printSelected();
        // Mixed types are refused before printer setup, so the handler is never reached.
        QCOMPARE(m_screen->messages.lastText(), QStringLiteral("选中的单据类型必须一致才能打印"));
        QVERIFY(!asked);
        QVERIFY(m_screen->mainWindow.received.isEmpty());

        // Rows 2 and 1 are both 测试支票类. The ids are handed over in selection order, so row 2's id
        // comes first.
        selectRows(form.get(), {2, 1});
        form->printSelected();
        QVERIFY(asked);
        const DataField *id = form->dataSet()->fieldByName(QStringLiteral("id"));
        QCOMPARE(m_screen->batchHandedOver, (QList<qint64>{form->dataSet()->value(2, id).toLongLong(), form->dataSet()->value(1, id).toLongLong()}));
        // A batch passes no single bill id. The arrBatchPrintid global also stays empty, because
        // the fixture receives the ids.
        QCOMPARE(m_screen->billIdHandedOver, 0);
        QVERIFY(arrBatchPrintid.isEmpty());
        QCOMPARE(m_screen->mainWindow.received.size(), 1);
        QCOMPARE(m_screen->mainWindow.received.first().LParam, PackRefNoParam(kChequeRefNo));
    }

    // Ctrl+A in a list longer than the grid has fetched selects every bill, and the batch
    // print gets them all.
    void batchPrintOfTheWholeList()
    {
        // The recursive CTE adds 700 bills with the audited bill's format and category. With it,
        // the list holds more rows than the grid fetches at first.
        ExecTmpQuery(CurAdo, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 700)"
                                            " insert into 银行转帐单 (NoteName, NoteTypeName, RefNo, Flag, 收款人名称)"
                                            " select NoteName, NoteTypeName, 'B' || i, -1, '批量' || i from n,"
                                            " (select NoteName, NoteTypeName from 银行转帐单 where id = ?)"),
                     {m_audited});
        auto form = shownForm();
        PrinterSetupSeam::setHandler([] { return true; });
        QShortcut *selectAll = nullptr;
        // The grid's own Ctrl+A shortcut is found and fired, so the test uses that code path and
        // not QAbstractItemView::selectAll.
        for (QShortcut *shortcut : form->grid()->findChildren<QShortcut *>())
            if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::Key_A))
                selectAll = shortcut;
        QVERIFY(selectAll);
        Q_EMIT selectAll->activated();
        form->printSelected();
        // Counts every bill of that category in the database (the 700 added plus the 3 seeded
        // cheques), so rows the grid never fetched must be in the batch too.
        const QStringList listed = SqliteShellRows(m_screen->folder.databasePath(),
                                                   QStringLiteral("select count(*) from 银行转帐单 where NoteTypeName = "
                                                                  "(select NoteTypeName from 银行转帐单 where id = %1)").arg(m_audited));
        QCOMPARE(QString::number(m_screen->batchHandedOver.size()), listed.value(0));
        QVERIFY(m_screen->batchHandedOver.size() > 700);
    }

    void deleteRows()
    {
        auto form = shownForm();
        selectRows(form.get(), {});
        form->deleteSelected();
        QCOMPARE(m_screen->messages.lastText(), QStringLiteral("要先选中相关行，用鼠标拖动表格左边的标题"));
        // Row 0 is the audited 1234.56 bill. A selection that includes it is refused as a whole.
        selectRows(form.get(), {0, 1});  // the audited bill is the newest
        form->deleteSelected();
        QCOMPARE(m_screen->messages.lastText(), QStringLiteral("选中的单据有已经审核过的，不能删除"));

        selectRows(form.get(), {1, 2});
        // The next confirmation is answered No. The question is still shown, but the table keeps
        // its 4 rows.
        m_screen->messages.answer(QMessageBox::No);
        form->deleteSelected();
        QCOMPARE(m_screen->messages.lastText(), QStringLiteral("确认删除选中行？"));
        QCOMPARE(SqliteShellRows(m_screen->folder.databasePath(), QStringLiteral("select count(*) from 银行转帐单")), QStringList{"4"});
        // Called again with the same selection, the delete goes through. Ids 1 and 2 go, leaving
        // the audited cheque and the deposit, and the cheque list shrinks to one row.
        form->deleteSelected();
        QCOMPARE(SqliteShellRows(m_screen->folder.databasePath(), QStringLiteral("select 收款人名称 from 银行转帐单 order by id")),
                 (QStringList{QStringLiteral("华东机电"), QStringLiteral("南方五金")}));
        QCOMPARE(form->dataSet()->recordCount(), 1);
    }
};

QTEST_MAIN(TestDbQueryForm)
#include "tst_dbqueryform.moc"
