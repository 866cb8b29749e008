/*
 * Drives the bill form the way a user reaches it: the main window opens a format by its RefNo, and
 * the tests type into the form, click its buttons and print from it. Each test gets a fresh
 * program folder and database from init; cleanup cancels any bill still being edited and tears
 * down in reverse order. openFormat, savedCheque and the format builders set up the state each
 * test starts from. Results are checked from three places: the database file read through a
 * separate SQLite shell, the message boxes captured by MessageScript, and PDFs read back with
 * pdftotext, pdfinfo, pdfimages and PdfWords.
 */
#include "BuiltFolders.h"
#include "LoaderWindow.h"
#include "MessageScript.h"
#include "SqliteShell.h"
#include "TemporaryHome.h"
#include "TestProgramFolder.h"

#include "bills/form/TEditNoteForm.h"
#include "bills/pickers/TPickDataForm.h"
#include "bills/printing/FormatPaper.h"
#include "helpers/UserInput.h"
#include "core/convert/AmountRangeError.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "core/messages/MessageNames.h"
#include "ExternalTool.h"
#include "PdfWords.h"
#include "core/messages/MessageNames.h"
#include "core/messages/RefNoParam.h"
#include "core/messages/WindowHandles.h"
#include "gui/printfun/CurrentPrinter.h"
#include "core/messages/WindowMessages.h"
#include "gui/dataaware/NullableDateEdit.h"
#include "gui/grid/DataGrid.h"
#include "mainwindow/TM1Form.h"
#include "tav/TtavCurrencyLabel.h"
#include "tav/TtavDBCurrencyEdit.h"

#include <QComboBox>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// RefNo of the shipped cheque format; chequeOpensOverItsPicture confirms it is named 支票 and stores
// its bills in 银行转帐单.
const qint64 kChequeRefNo = 1001;

// A control of the surface by the field it stands for and its class.
template <class Control>
Control *control(TEditNoteForm &form, const QString &field)
{
    // Only direct children of the page are searched, and the first one whose dbFieldName property
    // matches wins. findChildren also returns subclasses of Control, so control<QWidget> matches
    // any direct child standing for the field, which is how a hidden field is shown to have no
    // control.
    for (Control *candidate : form.page()->findChildren<Control *>(Qt::FindDirectChildrenOnly))
        if (candidate->property("dbFieldName").toString() == field)
            return candidate;
    // Callers such as the DigitalNumber check on 支付密码 dereference the result at once, so they rely
    // on the control being there.
    return nullptr;
}

void click(QPushButton *button)
{
    // Checking visibility relative to the button's own window and its enabled state makes the test
    // fail with the button's caption. Without it, clicking a hidden or disabled button would
    // silently do nothing. A failed QVERIFY here returns from click only, so the calling test
    // still goes on to its next step.
    QVERIFY2(button->isVisibleTo(button->window()) && button->isEnabled(), qPrintable(button->text()));
    button->click();
}

} // namespace

// The bill form opened by the main window as a user opens it: the shipped cheque format, typed
// into, saved, audited, voided; and the stock booking of delivery notes.
class TestBillForm : public QObject
{
    Q_OBJECT

private:
    TemporaryHome m_home;  // the main window writes shortcuts: never into the real home
    // Holds the per-test database and the images folder the formats draw their pictures from; init
    // replaces it and cleanup releases it last.
    std::unique_ptr<TestProgramFolder> m_folder;
    // Captures every message box the program shows; answer() scripts the reply to the next
    // question, and texts(), lastText() and shown() let the tests read what was asked.
    std::unique_ptr<MessageScript> m_messages;
    // The main window; it is reset before the messages and the folder, so anything it shows or
    // writes while closing still has both.
    std::unique_ptr<TM1Form> m_window;

    // Reads the database file through the SQLite shell rather than the program's connection, so it
    // sees only what was actually written. Rows are joined by newlines and columns come back
    // separated by '|', e.g. "10001|支票|-1|1234.5|壹仟贰佰叁拾肆元伍角".
    QString stored(const QString &sql) { return SqliteShellRows(m_folder->databasePath(), sql).join(QLatin1Char('\n')); }

    // Opens the format through the menu id of the bill form, as the main page does.
    TEditNoteForm &openFormat(qint64 refNo, qint64 billId = 0)
    {
        // The offer lasts as long as `bill`, that is, through OpenMenuForm, so the form opened
        // there reads billId. With the default 0 it opens with an empty header, as
        // chequeOpensOverItsPicture checks.
        const auto bill = iCurOpenAutoid.offer(billId);
        // PackRefNoParam puts the format's RefNo into the message parameter the menu command
        // reads.
        m_window->OpenMenuForm(20045, PackRefNoParam(refNo));
        // Returns the first sub-window whose widget's class name is TEditNoteForm; the match is by
        // name because qobject_cast would not recognise the module's copy of the class.
        for (QMdiSubWindow *sub : m_window->mdiArea()->subWindowList())
            if (QString::fromLatin1(sub->widget()->metaObject()->className()) == QLatin1String("TEditNoteForm"))
                // The module's copy of the class: the same code and layout as the one linked here.
                return *static_cast<TEditNoteForm *>(sub->widget());
        // qFatal never returns, which is why the function has no return after the loop; it ends
        // the whole run and prints whatever messages the program showed, usually the reason the
        // form did not open.
        qFatal("the bill form did not open: %s", qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
    }

    QString headerText(TEditNoteForm &form, const QString &field)
    {
        // Reads the value held in the header dataset rather than any control's text.
        return form.header()->fieldByName(field)->asString();
    }


    // A saved cheque with an amount, and the form showing it.
    TEditNoteForm &savedCheque(const QString &amount = QStringLiteral("88"))
    {
        // The cheque is typed and saved with plain click() calls, without the visibility checks of
        // the helper.
        TEditNoteForm &form = openFormat(kChequeRefNo);
        form.BtnNew->click();
        form.header()->fieldByName(QStringLiteral("金额"))->setValue(amount);
        // This payee name is what later tests look for on the reopened form, in the database and
        // in the printed PDF.
        form.header()->fieldByName(QStringLiteral("收款人名称"))->setValue(QStringLiteral("华东建材有限公司"));
        form.BtnSave->click();
        // A header still being edited after 保存 means the save was refused, and everything the
        // callers do depends on a saved bill.
        if (form.header()->isEditing())
            qFatal("the cheque was not saved: %s", qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
        return form;
    }


    // A delivery-note format with one header field and a detail grid whose amounts sum into the
    // header; the goods list knows P1 only; P1 has 10 in stock at 一号库.
    qint64 deliveryNoteFormat()
    {
        // Registers format 2001 over the 出货单 table; the bill form reads these rows when it opens,
        // so they must be written before openFormat.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p_NoteList (RefNo, NoteName, NoteNameType, NoteType, DataTablename, \"default\", DefNote)"
                                            " values ('2001', '测试送货单', '测试送货单', '送货单', '出货单', '是', 1)"));
        // Bound values, in order: Tag, ParentId, CtlCName, DbFieldName, FieldEditType, Ctlx, CtlW
        // and SumField. Every field sits at y 40 with height 22, and a grid shows a 20-pixel title
        // and 4 lines.
        const QString field = QStringLiteral("insert into p_NoteCntlList (RefNo, Tag, ParentId, CtlCName, DbFieldName, FieldEditType,"
                                             " Ctlx, CtlY, CtlW, CtlH, NeedShow, SumField, GridTitleH, GridLineNum)"
                                             " values ('2001', ?, ?, ?, ?, ?, ?, 40, ?, 22, '是', ?, 20, 4)");
        // The header field: tag 1000, parent 0, at x 10 and 200 wide.
        ExecTmpQuery(CurAdo, field, {1000, 0, QStringLiteral("收货单位"), QStringLiteral("收货单位"), QStringLiteral("编辑器"), 10, 200, QString()});
        // The grid: tag 500, bound to the detail table 出货单明细, at x 220 and 400 wide. Its columns
        // name 500 as their ParentId.
        ExecTmpQuery(CurAdo, field, {500, 0, QStringLiteral("明细"), QStringLiteral("出货单明细"), QStringLiteral("表格"), 220, 400, QString()});
        int x = 0;
        // The braced list is evaluated left to right, so Tag reads x before x++ bumps it. 产品编号
        // becomes tag 1001 at x 0, 数量 1002 at 1, 仓库 1003 at 2 and 小计 1004 at 3. Only 小计 carries a
        // SumField, 合计金额, which the header totals into.
        for (const QString &column : {QStringLiteral("产品编号"), QStringLiteral("数量"), QStringLiteral("仓库"), QStringLiteral("小计")})
            ExecTmpQuery(CurAdo, field, {1001 + x, 500, column, column, QStringLiteral("编辑器"), x++, 100,
                                         column == QStringLiteral("小计") ? QStringLiteral("合计金额") : QString()});
        // The goods list is created if absent, because the line check looks product codes up in
        // it; P9 is refused because only P1 is listed here.
        ExecTmpQuery(CurAdo, QStringLiteral("create table if not exists Bs_ProdList (autoid INTEGER PRIMARY KEY AUTOINCREMENT,"
                                            " PartNo TEXT, PartName TEXT, PartSpec TEXT, Unit TEXT)"));
        ExecTmpQuery(CurAdo, QStringLiteral("insert into Bs_ProdList (PartNo, PartName, PartSpec, Unit) values ('P1', '螺丝', 'M6', '盒')"));
        // Stock starts at 10, so auditing a 3-unit line must leave 7.0, and rechecking must bring
        // it back to 10.0.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into 商品库存 (产品编号, 品名, 规格, 单位, 数量, 仓库) values ('P1', '螺丝', 'M6', '盒', 10, '一号库')"));
        return 2001;
    }

    void addLine(TEditNoteForm &form, const QString &code, double quantity, const QString &warehouse, const QString &amount)
    {
        // Works on the first grid's detail dataset; post() runs the line checks, such as the
        // unknown-product refusal, and the 小计 total feeds 合计金额.
        DataSet *lines = form.detailQuery(0);
        QVERIFY(lines->append());
        lines->fieldByName(QStringLiteral("产品编号"))->setValue(code);
        lines->fieldByName(QStringLiteral("数量"))->setValue(quantity);
        lines->fieldByName(QStringLiteral("仓库"))->setValue(warehouse);
        lines->fieldByName(QStringLiteral("小计"))->setValue(amount);
        QVERIFY(lines->post());
    }


    // A format over the bank-transfer table with one field of each kind (grids are the delivery
    // note's), a field whose column the table lacks, and one that is not shown.
    qint64 everyKindFormat()
    {
        // Format 3001 over the bank-transfer table, so the province, city, date and amount columns
        // already exist there.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p_NoteList (RefNo, NoteName, NoteNameType, NoteType, DataTablename)"
                                            " values ('3001', '全部控件', '电汇单', '电汇单', '银行转帐单')"));
        // Every field is 120 by 24 with parent 0; the other columns are bound per row.
        const QString field = QStringLiteral("insert into p_NoteCntlList (RefNo, Tag, ParentId, CtlCName, DbFieldName, FieldEditType,"
                                             " Ctlx, CtlY, CtlW, CtlH, NeedShow, MultiLine, DropDownName, DropRelComp, DigitalCount, FitParam,"
                                             " PickListName, pickSetFields)"
                                             " values ('3001', ?, 0, ?, ?, ?, ?, ?, 120, 24, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Fields follow the placeholder order: caption, column, kind, show, multi-line, drop-down,
        // related field, cells, decimals, picker and its target columns. Omitted trailing members
        // keep their defaults, so a row is shown and single-line unless it says otherwise.
        struct Row
        {
            QString caption, column, kind;
            QString show = QStringLiteral("是");
            QString multiLine{}, dropDown{}, related{};
            QVariant cells{}, decimals{};
            QString picker{}, targets{};
        };
        // Rows with a purpose: 省 drives 付款人市 through its related field, and the amount has 4 cells
        // with 2 decimals. The password has 6 cells, and 说明 has no column, so it becomes a plain
        // label. The two 多项勾选 rows share 收款银行, 缺列 names a column the table lacks, and 隐藏 has
        // NeedShow 否.
        const QList<Row> rows{
            {QStringLiteral("用途"), QStringLiteral("用途"), QStringLiteral("编辑器")},
            {QStringLiteral("收款人"), QStringLiteral("收款人名称"), QStringLiteral("选择器"), QStringLiteral("是"), {}, {}, {}, {}, {},
             QStringLiteral("选择产品"), QStringLiteral("用途, 收款人名称,没有的列")},
            {QStringLiteral("省"), QStringLiteral("付款人省"), QStringLiteral("下拉选择"), QStringLiteral("是"), {}, QStringLiteral("省"), QStringLiteral("付款人市")},
            {QStringLiteral("市"), QStringLiteral("付款人市"), QStringLiteral("下拉选择"), QStringLiteral("是"), {}, QStringLiteral("市")},
            {QStringLiteral("日期"), QStringLiteral("付款日期"), QStringLiteral("日期编辑")},
            {QStringLiteral("付款人"), QStringLiteral("付款人名称"), QStringLiteral("多行文本")},
            {QStringLiteral("大写"), QStringLiteral("金额_金额大写"), QStringLiteral("文本显示")},
            {QStringLiteral("说明"), QString(), QStringLiteral("一般文本")},
            {QStringLiteral("币别"), QStringLiteral("币别"), QStringLiteral("复选框")},
            {QStringLiteral("号码"), QStringLiteral("单据号码"), QStringLiteral("勾选框")},
            {QStringLiteral("金额"), QStringLiteral("金额"), QStringLiteral("小写金额"), QStringLiteral("是"), QStringLiteral("是"), {}, {}, 4, 2},
            {QStringLiteral("密码"), QStringLiteral("支付密码"), QStringLiteral("等距字符串"), QStringLiteral("是"), {}, {}, {}, 6, 0},
            {QStringLiteral("工行"), QStringLiteral("收款银行"), QStringLiteral("多项勾选")},
            {QStringLiteral("农行"), QStringLiteral("收款银行"), QStringLiteral("多项勾选")},
            {QStringLiteral("3"), QStringLiteral("printcount"), QStringLiteral("多项勾选2")},
            {QStringLiteral("缺列"), QStringLiteral("没有的列"), QStringLiteral("编辑器")},
            {QStringLiteral("隐藏"), QStringLiteral("收款账户"), QStringLiteral("编辑器"), QStringLiteral("否")},
        };
        int tag = 1000;
        for (const Row &row : rows) {
            // Both * and % bind before +, so x is 10 + ((tag-1000)*130 % 780), giving six fields
            // per row, 130 apart. The 8th row (index 7) lands at x 10 + 910 % 780 = 140 and y 30 +
            // 7/6*40 = 70. An empty multi-line value is written as 否.
            ExecTmpQuery(CurAdo, field, {tag, row.caption, row.column, row.kind, 10 + (tag - 1000) * 130 % 780,
                                         30 + (tag - 1000) / 6 * 40, row.show, row.multiLine.isEmpty() ? QStringLiteral("否") : row.multiLine,
                                         row.dropDown, row.related, row.cells, row.decimals, row.picker, row.targets});
            ++tag;
        }
        return 3001;
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        // The database is opened before the picture is copied into the same program folder.
        m_folder->openDatabase();
        // Only the cheque's picture is copied here; the delivery-note test copies its own.
        QFile::copy(ShippedFolder() + QStringLiteral("/images/cheque.jpg"),
                    m_folder->file(QStringLiteral("images/cheque.jpg")));
        // Created before the main window, so any message shown while it loads is captured; the
        // clear below starts each test with an empty record.
        m_messages = std::make_unique<MessageScript>();
        // The user is set before the main window is built.
        sCurUserId = QStringLiteral("admin");
        m_window = std::make_unique<TM1Form>();
        ShowLoaderWindow(*m_window);
        m_messages->clear();
    }
    void cleanup()
    {
        // A form still editing refuses to close with a message, as
        // zeroAmountIsNotSavedAndEditingKeepsTheFormOpen shows, so edits are cancelled before the
        // window is torn down.
        for (QMdiSubWindow *sub : m_window->mdiArea()->subWindowList()) {
            auto *form = static_cast<TEditNoteForm *>(sub->widget());
            if (QString::fromLatin1(form->metaObject()->className()) == QLatin1String("TEditNoteForm") && form->header()->isEditing())
                form->header()->cancel();
        }
        // Released in reverse order of creation: the window first, while the message capture and
        // the database still exist.
        m_window.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void chequeOpensOverItsPicture()
    {
        TEditNoteForm &form = openFormat(kChequeRefNo);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
        QCOMPARE(form.format().noteName, QStringLiteral("支票"));
        QCOMPARE(form.format().dataTableName, QStringLiteral("银行转帐单"));
        QCOMPARE(form.baseKind(), QStringLiteral("支票"));
        // The page takes the size set for the shipped cheque format.
        QCOMPARE(form.page()->size(), QSize(907, 302));
        QCOMPARE(form.NoteTypeComboBox->currentText(), QStringLiteral("支票"));
        QCOMPARE(form.NoteListComboBox->currentText(), QStringLiteral("支票"));
        QCOMPARE(form.ConvertButton->text(), QStringLiteral("转进账单"));

        TtavDBCurrencyEdit *amount = control<TtavDBCurrencyEdit>(form, QStringLiteral("金额"));
        QVERIFY(amount);
        // Geometry and cell counts come from the shipped format's row for 金额: 11 cells, 2 of them
        // decimals.
        QCOMPARE(amount->geometry(), QRect(641, 141, 249, 33));
        QCOMPARE(amount->DigitalNumber(), 11);
        QCOMPARE(amount->DecimalNumber(), 2);
        QVERIFY(control<QLabel>(form, QStringLiteral("金额_金额大写")));
        // The payment password is drawn in 16 boxes by a currency label, not typed into an edit.
        QCOMPARE(control<TtavCurrencyLabel>(form, QStringLiteral("支付密码"))->DigitalNumber(), 16);
        QVERIFY(control<QLineEdit>(form, QStringLiteral("收款人名称")));
        // No bill yet: an empty header, only 新增 and the browse commands.
        QVERIFY(form.header()->isActive());
        QVERIFY(form.header()->isEmpty());
        QVERIFY(form.BtnNew->isEnabled());
        QVERIFY(!form.BtnSave->isEnabled());
        QVERIFY(!form.BtnEdit->isEnabled());
        // Audit needs a saved bill, so it is off until one exists.
        QVERIFY(!form.PostButton->isEnabled());
    }

    void typedAmountFillsCapitalsAndBoxes()
    {
        TEditNoteForm &form = openFormat(kChequeRefNo);
        click(form.BtnNew);
        QCOMPARE(form.header()->state(), DataSet::State::Insert);
        // The first number handed out from Bs_SysSet in a fresh database;
        // everyNewBillTakesAFreshNumber shows the counter advancing.
        QCOMPARE(headerText(form, QStringLiteral("RefNo")), QStringLiteral("10001"));
        QCOMPARE(headerText(form, QStringLiteral("币别")), QStringLiteral("人民币"));

        TtavDBCurrencyEdit *amount = control<TtavDBCurrencyEdit>(form, QStringLiteral("金额"));
        // Key clicks reach a widget only through the active window's focus, so the window is
        // activated and the test waits until the edit really holds the focus.
        QApplication::setActiveWindow(m_window.get());
        amount->setFocus();
        QTRY_VERIFY(amount->hasFocus());
        QTest::keyClicks(amount, QStringLiteral("1234"));
        // The capitals follow each keystroke: 1234 reads 壹仟贰佰叁拾肆元整, and adding ".50" turns 整 into
        // 伍角.
        QCOMPARE(headerText(form, QStringLiteral("金额_金额大写")), QStringLiteral("壹仟贰佰叁拾肆元整"));
        QTest::keyClicks(amount, QStringLiteral(".50"));
        QCOMPARE(headerText(form, QStringLiteral("金额_金额大写")), QStringLiteral("壹仟贰佰叁拾肆元伍角"));
        QCOMPARE(control<QLabel>(form, QStringLiteral("金额_金额大写"))->text(), QStringLiteral("壹仟贰佰叁拾肆元伍角"));

        click(form.BtnSave);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
        QCOMPARE(form.header()->state(), DataSet::State::Browse);
        // A newly saved bill carries Flag -1; audit sets it to 1 and recheck sets it back to -1.
        QCOMPARE(stored(QStringLiteral("select RefNo, NoteName, Flag, 金额, 金额_金额大写 from 银行转帐单")),
                 QStringLiteral("10001|支票|-1|1234.5|壹仟贰佰叁拾肆元伍角"));
        // 1234.50 is split one figure per box: thousands 1, hundreds 2, tens 3, yuan 4, jiao 5,
        // fen 0. The box just left of the highest figure, the ten-thousands, gets the ￥ sign.
        QCOMPARE(stored(QStringLiteral("select 金额_小写千位, 金额_小写百位, 金额_小写十位, 金额_小写元, 金额_小写角, 金额_小写分,"
                                       " 金额_小写万位 from 银行转帐单")),
                 QStringLiteral("1|2|3|4|5|0|￥"));
    }

    void everyNewBillTakesAFreshNumber()
    {
        TEditNoteForm &form = openFormat(kChequeRefNo);
        click(form.BtnNew);
        QCOMPARE(headerText(form, QStringLiteral("RefNo")), QStringLiteral("10001"));
        QCOMPARE(headerText(form, QStringLiteral("NoteTypeName")), QStringLiteral("支票"));
        QCOMPARE(form.header()->fieldByName(QStringLiteral("付款日期"))->asDate(), QDate::currentDate());
        // Today's date is already written in capitals, digit by digit for the year.
        const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
        QString year;
        for (const QChar digit : QString::number(QDate::currentDate().year()))
            year.append(digits.at(digit.digitValue()));
        QCOMPARE(headerText(form, QStringLiteral("付款日期_大写年")), year);
        QVERIFY(!form.BtnNew->isEnabled());
        QVERIFY(form.BtnSave->isEnabled() && form.BtnCancel->isEnabled());
        click(form.BtnCancel);
        // 取消 asks for confirmation; with no reply scripted the cancel still goes through, as the
        // Browse state below shows.
        QCOMPARE(m_messages->lastText(), QStringLiteral("是否取消当前的修改?"));
        QCOMPARE(form.header()->state(), DataSet::State::Browse);
        click(form.BtnNew);
        QCOMPARE(headerText(form, QStringLiteral("RefNo")), QStringLiteral("10002"));
        // The counter already holds 10002 although 10001 was never saved: a number is taken at 新增,
        // not at 保存.
        QCOMPARE(stored(QStringLiteral("select SysNoteId from Bs_SysSet")), QStringLiteral("10002"));
    }

    void zeroAmountIsNotSavedAndEditingKeepsTheFormOpen()
    {
        TEditNoteForm &form = openFormat(kChequeRefNo);
        click(form.BtnNew);
        click(form.BtnSave);
        // With no amount typed, 保存 is refused, the bill stays in Insert and nothing reaches the
        // table.
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("金额不能为空")});
        QCOMPARE(form.header()->state(), DataSet::State::Insert);
        QCOMPARE(stored(QStringLiteral("select count(*) from 银行转帐单")), QStringLiteral("0"));

        // Closing the sub-window while editing is refused with the message below, and the form
        // stays shown.
        QVERIFY(!form.parentWidget()->close());
        QCOMPARE(m_messages->lastText(), QStringLiteral("编辑状态下不能直接关闭窗口，请先取消操作或保存操作后再关闭"));
        QVERIFY(form.isVisible());

        // A negative amount has no bank texts (capitals, one digit per box): it is refused at
        // 保存 with the reason, in one box.
        QVERIFY_THROWS_EXCEPTION(AmountRangeError, form.header()->fieldByName(QStringLiteral("金额"))->setValue(-5));
        // The throw does not keep -5 out of the field: the following 保存 still finds it and refuses
        // it with the negative-amount reason.
        m_messages->clear();
        click(form.BtnSave);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("金额不能为负数")});
        QCOMPARE(stored(QStringLiteral("select count(*) from 银行转帐单")), QStringLiteral("0"));
        form.header()->fieldByName(QStringLiteral("金额"))->setValue(5);
        m_messages->clear();
        click(form.BtnSave);
        QVERIFY(m_messages->shown().isEmpty());
        QCOMPARE(stored(QStringLiteral("select 金额 from 银行转帐单")), QStringLiteral("5"));
        // Once the bill is saved the same close succeeds.
        QVERIFY(form.parentWidget()->close());
    }

    void auditedChequeRefusesEditsUntilRechecked()
    {
        TEditNoteForm &form = savedCheque();
        // Before audit, 修改 and 删除 are on and 复查 is off; the void button is shown but only enabled
        // after audit.
        QVERIFY(form.BtnEdit->isEnabled() && form.BtnDel->isEnabled() && !form.RecheckButton->isEnabled());
        QVERIFY(form.DisButton->isVisible() && !form.DisButton->isEnabled());
        click(form.PostButton);
        QCOMPARE(stored(QStringLiteral("select Flag from 银行转帐单")), QStringLiteral("1"));
        QVERIFY(form.PostImage->isVisible());
        QVERIFY(!form.BtnEdit->isEnabled() && !form.BtnDel->isEnabled() && !form.PostButton->isEnabled());
        QVERIFY(form.RecheckButton->isEnabled() && form.DisButton->isEnabled());

        // Typing into a field is refused as the 修改 button would be.
        QLineEdit *payee = control<QLineEdit>(form, QStringLiteral("收款人名称"));
        QApplication::setActiveWindow(m_window.get());
        payee->setFocus();
        // Typing into an audited bill is stopped as it starts: the field keeps its old text, the
        // dataset stays in Browse and the table is unchanged.
        QTest::keyClicks(payee, QStringLiteral("X"));
        QCOMPARE(m_messages->lastText(), QStringLiteral("已审核或者发货的单据不能修改，要先【复查】"));
        QCOMPARE(m_messages->shown().last().title, QStringLiteral("提示"));
        QCOMPARE(form.header()->state(), DataSet::State::Browse);
        QCOMPARE(payee->text(), QStringLiteral("华东建材有限公司"));
        QCOMPARE(stored(QStringLiteral("select 收款人名称 from 银行转帐单")), QStringLiteral("华东建材有限公司"));

        // 复查 undoes the audit: Flag returns to -1, the audit stamp hides and editing is allowed
        // again.
        click(form.RecheckButton);
        QCOMPARE(stored(QStringLiteral("select Flag from 银行转帐单")), QStringLiteral("-1"));
        QVERIFY(!form.PostImage->isVisible());
        QVERIFY(form.BtnEdit->isEnabled());
    }

    void auditedChequeIsVoidedOnce()
    {
        TEditNoteForm &form = savedCheque();
        click(form.PostButton);
        // Cancel to the confirmation must leave dis unset; coalesce covers a NULL column on a bill
        // never voided.
        m_messages->answer(QMessageBox::Cancel);
        click(form.DisButton);
        QCOMPARE(m_messages->lastText(), QStringLiteral("是否确认将该支票作废？"));
        QCOMPARE(stored(QStringLiteral("select coalesce(dis, 0) from 银行转帐单")), QStringLiteral("0"));
        // Without a scripted reply the second request voids the bill. The button then turns off,
        // so a bill is voided only once.
        click(form.DisButton);
        QCOMPARE(stored(QStringLiteral("select dis from 银行转帐单")), QStringLiteral("1"));
        QVERIFY(form.DisImage->isVisible());
        QVERIFY(!form.DisButton->isEnabled());
    }

    // A batch from the history prints its bills in the order asked, one page each, in one job;
    // a bill deleted meanwhile prints empty.
    void batchPrintsTheListedBillsInOrder()
    {
        const QString noteName = SelTableStringValue(CurAdo, QStringLiteral("select NoteName from p_NoteList where RefNo = ?"), {QString::number(kChequeRefNo)});
        // In the fresh table the three inserts take ids 1, 2 and 3, so the list 3, 1, 99, 2 prints
        // 丙, 甲, an empty page for the missing 99, and 乙.
        for (const QString &payee : {QStringLiteral("甲公司"), QStringLiteral("乙公司"), QStringLiteral("丙公司")})
            ExecTmpQuery(CurAdo, QStringLiteral("insert into 银行转帐单 (NoteName, RefNo, Flag, 金额, 收款人名称) values (?, ?, -1, 5, ?)"),
                         {noteName, QStringLiteral("9") + payee, payee});
        const QList<qint64> ids{3, 1, 99, 2};
        QTemporaryDir output;
        const QString pdf = output.filePath(QStringLiteral("batch.pdf"));
        QPrinter &printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // As the history asks for a batch: the format's paper first, then its printer dialog.
        QVERIFY(FollowFormatPaper(CurAdo, noteName, printer));
        {
            // The batch list is offered only for the lifetime of `batch`; opening the format
            // prints it at once, and the form takes the list, which is why it is empty straight
            // after.
            const auto batch = arrBatchPrintid.offer(ids);
            openFormat(kChequeRefNo);
            QVERIFY(arrBatchPrintid.isEmpty());
        }
        // The shared printer goes back to native output so later tests do not write into this
        // test's temporary folder, which is removed at the end of the scope.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);

        const QStringList expected{QStringLiteral("丙公司"), QStringLiteral("甲公司"), QString(), QStringLiteral("乙公司")};
        for (int page = 1; page <= 4; ++page) {
            // pdftotext with -f and -l equal to the same number reads one page, so each payee is
            // checked on exactly its own page.
            const ToolRun text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                                       QString::number(page), pdf, QStringLiteral("-")});
            QCOMPARE(text.exitCode, 0);
            const QString words = QString::fromUtf8(text.output);
            for (const QString &payee : {QStringLiteral("甲公司"), QStringLiteral("乙公司"), QStringLiteral("丙公司")})
                QCOMPARE(words.contains(payee), payee == expected[page - 1]);
        }
        const ToolRun pages = runTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(QString::fromUtf8(pages.output).contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\b"))), pages.output.constData());
    }

    // Delivery notes printed as one batch: each page shows its own bill's detail lines, in
    // their order, exactly where printing that bill alone puts them.
    void batchPagesEqualSinglePrintsWithTheirDetailLines()
    {
        // Uses the shipped default delivery-note format, whose picture init does not copy.
        const QString refNo = stored(QStringLiteral("select RefNo from p_NoteList where NoteType = '送货单' and DefNote = 1"));
        const QString picture = stored(QStringLiteral("select ImgFile from p_NoteList where RefNo = '%1'").arg(refNo));
        QFile::copy(ShippedFolder() + QStringLiteral("/images/") + picture,
                    m_folder->file(QStringLiteral("images/") + picture));
        const QString noteName = stored(QStringLiteral("select NoteName from p_NoteList where RefNo = '%1'").arg(refNo));
        QList<qint64> ids;
        for (const QString &bill : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}) {
            ExecTmpQuery(CurAdo, QStringLiteral("insert into 出货单 (NoteName, NoteTypeName, RefNo, Flag, 收货单位) values (?, ?, ?, -1, ?)"),
                         {noteName, noteName, QStringLiteral("D") + bill, bill + QStringLiteral("商行")});
            // Each id is read right after its insert, so ids holds 甲, 乙, 丙 in that order.
            ids.append(SelTableIntValue(CurAdo, QStringLiteral("select max(id) from 出货单")));
        }
        // Lines of 甲 and 丙 interleaved as they were saved; 乙 has none; 丙 runs past the box.
        const QString line = QStringLiteral("insert into 出货单明细 (Refno, 品名, 数量) values (?, ?, ?)");
        // 丙 gets seven lines, quantities 1 to 7. 甲's two lines, 11 and 12, are written between 丙's
        // first ones, and 乙 gets none, so the printed lines must be picked by Refno, not by
        // insertion order.
        for (int i = 1; i <= 7; ++i) {
            ExecTmpQuery(CurAdo, line, {QStringLiteral("D丙"), QStringLiteral("丙货%1").arg(i), i});
            if (i <= 2)
                ExecTmpQuery(CurAdo, line, {QStringLiteral("D甲"), QStringLiteral("甲货%1").arg(i), 10 + i});
        }

        QTemporaryDir output;
        QPrinter &printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        QList<QList<PdfWord>> alone;
        // Each bill is printed alone through 预览 and the preview's print request, and its words are
        // kept in the order of ids for comparison.
        for (qint64 id : ids) {
            const QString pdf = output.filePath(QStringLiteral("bill%1.pdf").arg(id));
            printer.setOutputFileName(pdf);
            TEditNoteForm &form = openFormat(refNo.toLongLong(), id);
            QCOMPARE(form.header()->fieldByName(QStringLiteral("id"))->asInteger(), id);
            click(form.PreviewFlatButton);
            SendMessage(HandleOf(&form), RegisterWindowMessage(MsgPreviewPrint), 0, 0);
            alone.append(PdfWords(pdf));
        }
        const QString batchPdf = output.filePath(QStringLiteral("batch.pdf"));
        printer.setOutputFileName(batchPdf);
        {
            // The batch order is 丙, 甲, 乙, which is why page 1 is compared with alone[2], page 2
            // with alone[0] and page 3 with alone[1].
            const auto batch = arrBatchPrintid.offer({ids[2], ids[0], ids[1]});
            openFormat(refNo.toLongLong());
        }
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(QLatin1Char('\n'))));

        QList<QList<PdfWord>> pages(3);
        for (const PdfWord &word : PdfWords(batchPdf)) {
            // Every word must fall on pages 1 to 3, so the batch has no extra page.
            QVERIFY(word.page >= 1 && word.page <= 3);
            pages[word.page - 1].append(word);
        }
        const QList<int> billOfPage{2, 0, 1};
        for (int page = 0; page < 3; ++page) {
            const QList<PdfWord> &single = alone[billOfPage[page]];
            QCOMPARE(pages[page].size(), single.size());
            for (qsizetype i = 0; i < single.size(); ++i) {
                QCOMPARE(pages[page][i].text, single[i].text);
                // A distance under 0.01 mm, summed over both axes, counts as the same spot as in
                // the single print.
                QVERIFY2((pages[page][i].mm.topLeft() - single[i].mm.topLeft()).manhattanLength() < 0.01, qPrintable(single[i].text));
            }
        }
        const auto texts = [](const QList<PdfWord> &words) {
            QStringList all;
            for (const PdfWord &word : words)
                all.append(word.text);
            return all.join(u' ');
        };
        QVERIFY(texts(pages[0]).contains(QStringLiteral("丙货1")) && texts(pages[0]).contains(QStringLiteral("丙货7")));
        QVERIFY(!texts(pages[0]).contains(QStringLiteral("甲货")));
        QVERIFY(texts(pages[1]).contains(QStringLiteral("甲货2")) && !texts(pages[1]).contains(QStringLiteral("丙货")));
        // 乙 has no lines, so no goods name at all may reach its page.
        QVERIFY(!texts(pages[2]).contains(QStringLiteral("货")));
        // Lines keep their order down the page.
        double previous = 0;
        for (int i = 1; i <= 7; ++i) {
            const auto word = std::find_if(pages[0].cbegin(), pages[0].cend(),
                                           [&](const PdfWord &w) { return w.text == QStringLiteral("丙货%1").arg(i); });
            QVERIFY(word != pages[0].cend());
            QVERIFY(word->mm.top() > previous);
            previous = word->mm.top();
        }
    }

    void emptyBillIsNotPrinted()
    {
        TEditNoteForm &form = openFormat(kChequeRefNo);
        // Id -1 leaves the form with no bill, which is the state that printing refuses.
        form.OpenMainTable(-1);
        m_messages->clear();
        click(form.BtnPrint);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("空单据不能打印")});
    }

    // 预览 shows the values over the picture; the preview's print request puts them on paper
    // (here a PDF) at the format's positions, never the picture.
    void previewAndItsPrintRequest()
    {
        TEditNoteForm &form = savedCheque(QStringLiteral("1234.5"));
        QTemporaryDir output;
        const QString pdf = output.filePath(QStringLiteral("cheque.pdf"));
        QPrinter &printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        m_messages->clear();
        // 预览 must show a visible top-level window titled PreviewForm and no message.
        click(form.PreviewFlatButton);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
        bool previewShown = false;
        for (QWidget *window : QApplication::topLevelWidgets())
            previewShown |= window->isVisible() && window->windowTitle() == QStringLiteral("PreviewForm");
        QVERIFY(previewShown);

        // SendMessage delivers the print request before returning, so the PDF can be checked on
        // the next line.
        SendMessage(HandleOf(&form), RegisterWindowMessage(MsgPreviewPrint), 0, 0);
        QVERIFY(QFile::exists(pdf));
        const ToolRun text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QCOMPARE(text.exitCode, 0);
        QVERIFY2(QString::fromUtf8(text.output).contains(QStringLiteral("华东建材有限公司")), text.output.constData());
        const ToolRun images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QCOMPARE(images.output.count('\n'), 2);  // the header lines only: no picture
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
    }

    void deletedBillLeavesTheTable()
    {
        TEditNoteForm &form = savedCheque();
        // No to the delete question keeps the row; the second 删除, with no reply scripted, removes
        // it and empties both the header and the saved-bills list.
        m_messages->answer(QMessageBox::No);
        click(form.BtnDel);
        QCOMPARE(m_messages->lastText(), QStringLiteral("是否删除当前记录？"));
        QCOMPARE(stored(QStringLiteral("select count(*) from 银行转帐单")), QStringLiteral("1"));
        click(form.BtnDel);
        QCOMPARE(stored(QStringLiteral("select count(*) from 银行转帐单")), QStringLiteral("0"));
        QVERIFY(form.header()->isEmpty());
        QVERIFY(form.savedBills()->isEmpty());
    }

    void reopenedChequeShowsItsValues()
    {
        TEditNoteForm &saved = savedCheque(QStringLiteral("1234.5"));
        const qint64 id = saved.header()->fieldByName(QStringLiteral("id"))->asInteger();
        // The password is added in a second save, so the reopened form must show values from both
        // saves.
        saved.header()->edit();
        saved.header()->fieldByName(QStringLiteral("支付密码"))->setValue(QStringLiteral("4821"));
        saved.BtnSave->click();
        // The QPointer turns null once the sub-window is deleted; QTRY_VERIFY waits for that
        // deferred deletion before the format is opened again.
        QPointer<QWidget> closed = saved.parentWidget();
        QVERIFY(closed->close());
        QTRY_VERIFY(!closed);

        TEditNoteForm &form = openFormat(kChequeRefNo, id);
        QCOMPARE(form.header()->fieldByName(QStringLiteral("id"))->asInteger(), id);
        QCOMPARE(control<TtavDBCurrencyEdit>(form, QStringLiteral("金额"))->Value(), 1234.5L);
        // The label's symbols start from the last character: 4821 gives 1, 2, 8, 4, and the fifth
        // of the 16 cells is empty.
        QCOMPARE(control<TtavCurrencyLabel>(form, QStringLiteral("支付密码"))->DigitalSymbols().mid(0, 5),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("4"), QString()}));
        QCOMPARE(control<QLabel>(form, QStringLiteral("付款日期_大写年"))->text(),
                 stored(QStringLiteral("select 付款日期_大写年 from 银行转帐单")));
        QCOMPARE(form.savedBills()->recordCount(), 1);
    }

    void auditedDeliveryNoteTakesItsLinesOutOfStock()
    {
        TEditNoteForm &form = openFormat(deliveryNoteFormat());
        QCOMPARE(form.gridCount(), 1);
        // The print button is hidden until a bill exists.
        QVERIFY(form.FrPrintBtn->isVisibleTo(&form) == false);  // no bill yet
        click(form.BtnNew);
        addLine(form, QStringLiteral("P1"), 3, QStringLiteral("一号库"), QStringLiteral("30"));
        // The line's 小计 of 30 is summed into the header's 合计金额 through the grid column's SumField.
        QCOMPARE(form.header()->fieldByName(QStringLiteral("合计金额"))->asString(), QStringLiteral("30"));
        // A new line takes the header's bill number as its Refno, which is how lines are tied to
        // their bill.
        QCOMPARE(form.detailQuery(0)->fieldByName(QStringLiteral("Refno"))->asString(),
                 form.header()->fieldByName(QStringLiteral("RefNo"))->asString());

        // A product code the goods list lacks is refused, and the line stays open.
        DataSet *lines = form.detailQuery(0);
        QVERIFY(lines->append());
        lines->fieldByName(QStringLiteral("产品编号"))->setValue(QStringLiteral("P9"));
        // A code missing from the goods list keeps the line from posting; cancel drops it so 保存
        // does not meet it.
        QVERIFY(!lines->post());
        QCOMPARE(m_messages->lastText(), QStringLiteral("产品编号不正确"));
        QCOMPARE(m_messages->shown().last().title, QStringLiteral("错误"));
        lines->cancel();

        click(form.BtnSave);
        const QString refNo = form.header()->fieldByName(QStringLiteral("RefNo"))->asString();
        QCOMPARE(stored(QStringLiteral("select 合计金额 from 出货单")), QStringLiteral("30"));
        // 数量 comes back as 3.0, a real number, and the line carries the saved bill's RefNo.
        QCOMPARE(stored(QStringLiteral("select Refno || ':' || 产品编号 || ':' || 数量 from 出货单明细")), refNo + QStringLiteral(":P1:3.0"));
        QVERIFY(form.FrPrintBtn->isVisibleTo(&form) && form.CkdFlatButton->isVisibleTo(&form));
        // This format shows no void button, unlike the cheque.
        QVERIFY(!form.DisButton->isVisibleTo(&form));

        // A line booked elsewhere and with an unknown product, as an import leaves them.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into 出货单明细 (Refno, 产品编号, 数量, 仓库) values (?, 'P2', 2, '二号库')"), {refNo});
        click(form.PostButton);
        QVERIFY(form.PostImage->isVisible());
        QCOMPARE(stored(QStringLiteral("select Flag from 出货单")), QStringLiteral("1"));
        QCOMPARE(stored(QStringLiteral("select 产品编号 || '|' || coalesce(品名, '') || '|' || 数量 || '|' || 仓库 from 商品库存 order by autoid")),
                 QStringLiteral("P1|螺丝|7.0|一号库\nP2||-2.0|一号库"));
        // After audit the grid accepts no edits.
        QCOMPARE(form.detailGrid(0)->editTriggers(), QAbstractItemView::NoEditTriggers);

        click(form.RecheckButton);
        QCOMPARE(stored(QStringLiteral("select Flag from 出货单")), QStringLiteral("-1"));
        // Recheck adds the quantities back: P1 returns to 10 and P2's row stays, at 0.
        QCOMPARE(stored(QStringLiteral("select 产品编号 || '|' || 数量 from 商品库存 order by autoid")), QStringLiteral("P1|10.0\nP2|0.0"));
    }

    void everyEditKindGetsItsControl()
    {
        TEditNoteForm &form = openFormat(everyKindFormat());
        QVERIFY(control<QLineEdit>(form, QStringLiteral("用途")));
        // The one action on the picker's edit is the button that opens the picker dialog,
        // triggered near the end of this test.
        QCOMPARE(control<QLineEdit>(form, QStringLiteral("收款人名称"))->actions().size(), 1);
        // The province drop-down is filled from the 省市 rows of dmtable2, so its first item is the
        // first 一级代码 there.
        QCOMPARE(control<QComboBox>(form, QStringLiteral("付款人省"))->itemText(0), stored(QStringLiteral("select 一级代码 from dmtable2 where 类型 = '省市' limit 1")));
        QVERIFY(control<NullableDateEdit>(form, QStringLiteral("付款日期")));
        QVERIFY(control<QPlainTextEdit>(form, QStringLiteral("付款人名称")));
        QVERIFY(control<QLabel>(form, QStringLiteral("金额_金额大写")));
        QVERIFY(control<QFrame>(form, QStringLiteral("币别")));
        QVERIFY(control<QCheckBox>(form, QStringLiteral("单据号码")));
        QCOMPARE(control<TtavDBCurrencyEdit>(form, QStringLiteral("金额"))->DigitalNumber(), 4);
        QCOMPARE(control<TtavCurrencyLabel>(form, QStringLiteral("支付密码"))->DigitalNumber(), 6);
        QCOMPARE(form.page()->findChildren<TtavCurrencyLabel *>().size(), 2);  // the amount's place names too
        bool plainText = false;
        for (QLabel *label : form.page()->findChildren<QLabel *>())
            plainText |= label->text() == QStringLiteral("说明");
        QVERIFY(plainText);
        // A field whose column the table lacks still gets a control, marked red.
        QVERIFY(control<QLineEdit>(form, QStringLiteral("没有的列"))->styleSheet().contains(QStringLiteral("#FF0000")));
        QVERIFY(!control<QWidget>(form, QStringLiteral("收款账户")));

        click(form.BtnNew);
        // Four cells with two decimals: 99.50 fills all four, leaving no room for ￥. 100.00 needs
        // five and turns the box red, while 9.50 uses three and leaves one for ￥.
        form.header()->fieldByName(QStringLiteral("金额"))->setValue(QStringLiteral("99.5"));
        // The box has room for the symbol below 10 yuan, none at 10 and turns red from 100.
        TtavDBCurrencyEdit *amount = control<TtavDBCurrencyEdit>(form, QStringLiteral("金额"));
        QCOMPARE(amount->CurrencySymbol(), QString());
        QCOMPARE(amount->Color(), QColor(Qt::white));
        form.header()->fieldByName(QStringLiteral("金额"))->setValue(QStringLiteral("100"));
        QCOMPARE(amount->Color(), QColor(Qt::red));
        form.header()->fieldByName(QStringLiteral("金额"))->setValue(QStringLiteral("9.5"));
        QCOMPARE(amount->CurrencySymbol(), QStringLiteral("\uFFE5"));

        // Choosing a province gives its cities to the city drop-down.
        QComboBox *province = control<QComboBox>(form, QStringLiteral("付款人省"));
        // setCurrentIndex does not emit activated, the signal a user's choice sends, so the test
        // emits it by hand to make the city list follow.
        province->setCurrentIndex(province->findText(QStringLiteral("广东省")));
        Q_EMIT province->activated(province->currentIndex());
        QComboBox *city = control<QComboBox>(form, QStringLiteral("付款人市"));
        QCOMPARE(QString::number(city->count()), stored(QStringLiteral("select count(*) from dmtable2 where 一级代码 = '广东省'")));
        QVERIFY(city->findText(QStringLiteral("深圳市")) >= 0);

        // Ticks of one field behave as option buttons; a bit-set tick keeps the other bits.
        QList<QCheckBox *> banks;
        for (QCheckBox *box : form.page()->findChildren<QCheckBox *>())
            if (box->property("dbFieldName").toString() == QStringLiteral("收款银行"))
                banks.append(box);
        QCOMPARE(banks.size(), 2);
        // The click at (5, 5) lands on the tick mark itself; ticking the second box unticks the
        // first, and the field takes the second box's text.
        QTest::mouseClick(banks.at(0), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(banks.at(1), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(headerText(form, QStringLiteral("收款银行")), banks.at(1)->text());
        QVERIFY(banks.at(1)->isChecked() && !banks.at(0)->isChecked());
        // With the field at 1, ticking this box gives 5: the bit already set is kept.
        form.header()->fieldByName(QStringLiteral("printcount"))->setValue(1);
        QCheckBox *bit = control<QCheckBox>(form, QStringLiteral("printcount"));
        QTest::mouseClick(bit, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(headerText(form, QStringLiteral("printcount")), QStringLiteral("5"));

        // The picker's values go into the fields its row names, in order; missing names are skipped.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into Bs_ProdList (PartNo, PartName, PartSpec, Unit) values ('P7', '垫圈', 'M8', '包')"));
        // The module's picker dialog (its class is the module's copy): the first row is chosen.
        int seen = 0;
        // The picker dialog is modal, so trigger() below blocks in its event loop; this timer runs
        // inside that loop every 5 ms until the dialog appears.
        QTimer chooser;
        chooser.setInterval(5);
        connect(&chooser, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // The dialog is recognised by class name, because it is the module's copy of
            // TPickDataForm.
            if (!modal || QString::fromLatin1(modal->metaObject()->className()) != QLatin1String("TPickDataForm"))
                return;
            // Stopping first makes the dialog be handled once; seen proves it was reached exactly
            // once.
            chooser.stop();
            ++seen;
            DataGrid *rows = static_cast<TPickDataForm *>(modal)->grid();
            // logicalIndex(0) maps the first visible column to its model column, so the
            // double-click lands on the row's leftmost shown cell.
            DoubleClickCell(rows, rows->model()->index(0, rows->horizontalHeader()->logicalIndex(0)));
            // If the double-click did not close the dialog, hiding it ends the modal loop so
            // trigger() returns.
            if (modal->isVisible())
                modal->hide();
        });
        chooser.start();
        control<QLineEdit>(form, QStringLiteral("收款人名称"))->actions().first()->trigger();
        QCOMPARE(seen, 1);
        // The picker's first row was P7: its first value goes into 用途 and its second into 收款人名称,
        // the first two names in the row's list. 没有的列, which the table lacks, is skipped.
        QCOMPARE(headerText(form, QStringLiteral("用途")), QStringLiteral("P7"));
        QCOMPARE(headerText(form, QStringLiteral("收款人名称")), QStringLiteral("垫圈"));
    }
};

QTEST_MAIN(TestBillForm)
#include "tst_billform.moc"
