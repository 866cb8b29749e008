/*
 * A Qt Test suite that drives the shipped main page through ShippedMainPage, the way a clerk
 * would, to check which bill and format a bill form shows for each kind. Each test seeds rows
 * through ExecTmpQuery on CurAdo, opens forms from the main page's icons, and clicks buttons, tick
 * boxes and pickers. It then compares header fields, the format combo boxes, rows read back
 * through stored(), and printed output. Printed output is checked either as LayOutBill items or as
 * words read back from a PDF through PdfWords. Pickers are modal, so answerPicker polls for the
 * open list with a timer and answers it from inside the list's own wait. init builds a new program
 * object before each test slot and cleanup destroys it afterwards.
 */
#include "PdfWords.h"
#include "helpers/BillFormWindow.h"
#include "helpers/ShippedMainPage.h"
#include "helpers/UserInput.h"

#include "bills/form/TEditNoteForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/DisplayFormat.h"
#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "bills/pickers/TPickDataForm.h"
#include "bills/printing/BillLayout.h"
#include "bills/printing/BillPrintEngine.h"
#include "bills/printing/FormatPaper.h"
#include "bills/printing/PrintTemplate.h"
#include "gui/grid/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Saves what a user would see, for a person to look at, when QUILLET_SCREENSHOTS names a folder.
void keepScreenshot(QWidget *widget, const QString &name)
{
    // An unset or empty variable skips saving, so ordinary runs write no image files.
    const QString folder = qEnvironmentVariable("QUILLET_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// The shipped kinds as a clerk moves between them on the real main page: a bill opens only
// under its own kind's format.
class TestBillFormKinds : public QObject
{
    Q_OBJECT

private:
    // Owned by the test object, created anew by init and destroyed by cleanup; every test reaches
    // the application only through it.
    std::unique_ptr<ShippedMainPage> m_program;

    // Inserts one row into 银行转帐单 with both NoteName and NoteTypeName set to `kind` and Flag set to
    // -1. It returns the table's largest id, which is taken to be the row just added.
    qint64 addTransferBill(const QString &kind, const QString &refNo, const QString &payee, const QString &amount)
    {
        // Values bind to the ? marks in order: kind twice, then refNo, payee and amount; the payer
        // name is fixed in the SQL text.
        ExecTmpQuery(CurAdo,
                     QStringLiteral("insert into 银行转帐单 (NoteName, NoteTypeName, Refno, Flag, 收款人名称, 付款人名称, 金额)"
                                    " values (?, ?, ?, -1, ?, '华东建材有限公司', ?)"),
                     {kind, kind, refNo, payee, amount});
        return SelTableIntValue(CurAdo, QStringLiteral("select max(id) from 银行转帐单"));
    }

    // Once the picker list shows, `take` answers it; the list is closed if it is still open.
    void answerPicker(QTimer &chooser, const std::function<void(TPickDataForm &)> &take)
    {
        // Polls every 5 ms, because the trigger that opens the list does not return until the list
        // is closed.
        chooser.setInterval(5);
        // `chooser` is captured by reference, so the caller's timer must outlive the list; `take`
        // is copied into the lambda.
        connect(&chooser, &QTimer::timeout, this, [&chooser, take] {
            QWidget *modal = QApplication::activeModalWidget();
            // Matching by class name means that no modal, or any other modal dialog, leaves the
            // timer running to try again on the next tick.
            if (!modal || QString::fromLatin1(modal->metaObject()->className()) != QLatin1String("TPickDataForm"))
                return;
            // Stopping first keeps a nested event loop inside `take`, such as the one a
            // double-click may run, from calling this lambda a second time.
            chooser.stop();
            // The module's copy of the class: the same code and layout as the one linked here.
            take(*static_cast<TPickDataForm *>(modal));
            // If `take` left the list open, hiding it lets the blocked trigger return instead of
            // waiting for ever.
            if (modal->isVisible())
                modal->hide();
        });
        // Started before the caller triggers the picker, since nothing after that trigger runs
        // until the list closes.
        chooser.start();
    }

    // Clicks the picker button of a field and takes the list's row of `name` with a double-click.
    int pickWithButton(TEditNoteForm &form, const QString &column, const QString &name)
    {
        // Counts how many times a list was answered. The caller expects 1; 0 means the action
        // opened no list.
        int seen = 0;
        // Lives on this stack frame across the trigger, as the captured reference in answerPicker
        // requires.
        QTimer chooser;
        answerPicker(chooser, [&](TPickDataForm &picker) {
            ++seen;
            DataGrid *rows = picker.grid();
            DataSet *set = picker.rows();
            // Every row whose compname equals `name` gets a double-click, so duplicate names would
            // each be chosen. logicalIndex(0) is the column shown first, even when the header has
            // been reordered.
            for (int r = 0; r < set->recordCount(); ++r)
                if (set->value(r, set->fieldByName(QStringLiteral("compname"))).toString() == name)
                    DoubleClickCell(rows, rows->model()->index(r, rows->horizontalHeader()->logicalIndex(0)));
        });
        // Only direct children of the page are searched, and the last edit whose dbFieldName
        // matches wins.
        QLineEdit *edit = nullptr;
        for (QLineEdit *candidate : form.page()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
            if (candidate->property("dbFieldName").toString() == column)
                edit = candidate;
        // Returns -1 for a missing field or an edit with no action, so it stays apart from 0, a
        // list that never showed.
        if (!edit || edit->actions().isEmpty())
            return -1;
        // The edit's first action is taken as its picker button. The call blocks while the timer
        // answers the list.
        edit->actions().first()->trigger();
        return seen;
    }

private Q_SLOTS:
    // Each test slot starts with a newly built main page, so forms opened by one test are not
    // reused by the next.
    void init() { m_program = std::make_unique<ShippedMainPage>(); }
    void cleanup() { m_program.reset(); }

    // 数据 → double-click a wire transfer → 主界面 → the icon of another kind on the same table:
    // the form shows that kind's own newest bill or none, never the wire transfer, and its
    // list holds only its kind's bills. A stale id left by anyone is not shown either.
    void otherKindOfTheTableShowsNoForeignBill_data()
    {
        // `kind` is the icon opened from the main page. `throughHistory` first opens a wire
        // transfer from the history list; otherwise a stale id is offered instead. `ownBill` adds
        // one bill of `kind` itself.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughHistory");
        QTest::addColumn<bool>("ownBill");
        // Here no own bill exists, so the form must come up empty rather than carry the wire
        // transfer over.
        QTest::newRow("托收凭证 after the history") << "托收凭证" << true << false;
        QTest::newRow("支票 after the history") << "支票" << true << true;
        QTest::newRow("托收凭证 with a stale id") << "托收凭证" << false << true;
    }
    void otherKindOfTheTableShowsNoForeignBill()
    {
        QFETCH(QString, kind);
        QFETCH(bool, throughHistory);
        QFETCH(bool, ownBill);
        // The first wire transfer, the own bill and a second wire transfer are inserted in that
        // order. The table therefore holds two 电汇单 bills around the own one, which the final count
        // of 2 relies on.
        const qint64 wire = addTransferBill(QStringLiteral("电汇单"), QStringLiteral("90001"), QStringLiteral("电汇收款人"),
                                            QStringLiteral("300"));
        // 0 stands for no own bill, and it is read as false by the `if (own)` below.
        const qint64 own = ownBill ? addTransferBill(kind, QStringLiteral("90002"), QStringLiteral("本类收款人"), QStringLiteral("77"))
                                   : 0;
        addTransferBill(QStringLiteral("电汇单"), QStringLiteral("90003"), QStringLiteral("另一电汇"), QStringLiteral("5"));

        if (throughHistory) {
            // A null list fails the test, and shownTexts() puts what was on screen into the
            // message.
            DataGrid *list = m_program->openHistory(QStringLiteral("电汇单"));
            QVERIFY2(list, qPrintable(m_program->shownTexts()));
            int row = -1;
            // Looks up the wire transfer's row by its id, treating model row r as dataset record
            // r.
            for (int r = 0; r < list->model()->rowCount(); ++r)
                if (list->dataSet()->value(r, list->dataSet()->fieldByName(QStringLiteral("id"))).toLongLong() == wire)
                    row = r;
            QVERIFY(row >= 0);
            DoubleClickCell(list, list->model()->index(row, 0));
            TEditNoteForm *shown = m_program->billForm();
            QVERIFY2(shown, qPrintable(m_program->shownTexts()));
            // Confirms the history really left the wire transfer open, which is the state the
            // other kind must not pick up.
            QCOMPARE(shown->header()->fieldByName(QStringLiteral("id"))->asInteger(), wire);
            QCOMPARE(shown->format().noteName, QStringLiteral("电汇单"));
        }

        m_program->showMainPage();
        // A bill id offered for another open never reaches the icon's.
        std::optional<HandOver<qint64>::Offer> stale;
        if (!throughHistory)
            stale.emplace(iCurOpenAutoid.offer(wire));
        TEditNoteForm *form = m_program->openFromMainPage(kind);
        stale.reset();
        QVERIFY2(form, qPrintable(m_program->shownTexts()));
        // Any message box shown while opening fails the test, even if the form itself comes up.
        QVERIFY2(m_program->messages().shown().isEmpty(), qPrintable(m_program->shownTexts()));
        QCOMPARE(form->format().noteName, kind);

        DataSet *header = form->header();
        // The own bill, not the newer wire transfer, must be loaded, with its payee as stored.
        if (own) {
            QCOMPARE(header->fieldByName(QStringLiteral("id"))->asInteger(), own);
            QCOMPARE(header->fieldByName(QStringLiteral("收款人名称"))->asString(), QStringLiteral("本类收款人"));
        } else {
            // With no bill to act on, the edit, delete and post buttons must all stay disabled.
            QVERIFY(header->isEmpty());
            QVERIFY(!form->BtnEdit->isEnabled());
            QVERIFY(!form->BtnDel->isEnabled());
            QVERIFY(!form->PostButton->isEnabled());
        }
        // The base kind follows the icon whether or not a bill was found.
        QCOMPARE(form->baseKind(), kind);

        // The saved-bill list: its kind's bills only.
        DataSet *list = form->savedBills();
        // At most one bill of `kind` was inserted, so 1 or 0 rows; both wire transfers must be
        // filtered out.
        QCOMPARE(list->recordCount(), own ? 1 : 0);
        for (int r = 0; r < list->recordCount(); ++r)
            QCOMPARE(list->value(r, list->fieldByName(QStringLiteral("NoteName"))).toString(), kind);
        QVERIFY(iCurOpenAutoid.isEmpty());

        // The form stays with its kind when the wire transfer's icon opens next.
        m_program->showMainPage();
        // Opening the wire transfer's icon afterwards must list both wire transfers, with none of
        // the other kind's bills.
        TEditNoteForm *again = m_program->openFromMainPage(QStringLiteral("电汇单"));
        QVERIFY(again);
        QCOMPARE(again->format().noteName, QStringLiteral("电汇单"));
        QCOMPARE(again->header()->fieldByName(QStringLiteral("NoteTypeName"))->asString(), QStringLiteral("电汇单"));
        QCOMPARE(again->savedBills()->recordCount(), 2);
    }

    // The shipped delivery note's customer picked from the company book: 转快递单 fills the
    // waybill's receiver block from that entry, and the format boxes name the waybill, also
    // the second time.
    void waybillOfPickedCustomer()
    {
        // The row with bSelf 1 and kdDefault 1 is the own company, expected later as 寄件人名称 on the
        // waybill.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into bs_complist (bSelf, kdDefault, compname, contact, compaddr, phone, mailNO,"
                                            " province, city, area, Telcode) values (1, 1, '华东建材有限公司', '李华',"
                                            " '上海市浦东新区世纪大道100号', '021-58881234', '200120', '上海市', '上海市', '浦东新区', '021')"));
        // A second customer sits in the book, so the picker has to choose by name and not just
        // take a row.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into bs_complist (bSelf, compname, contact, compaddr, telephone, phone, mailNO,"
                                            " province, city, area, Telcode) values (0, '北方机电', '赵强', '天津市和平区1号',"
                                            " '13700003333', '022-1', '300000', '天津市', '天津市', '和平区', '022')"));
        // The chosen customer has both telephone and phone set. The note's 电话 and the waybill's
        // 收件人电话 are expected from telephone.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into bs_complist (bSelf, compname, contact, compaddr, telephone, phone, mailNO,"
                                            " province, city, area, Telcode) values (0, '南方五金商行', '陈明', '广州市天河区体育西路8号',"
                                            " '13900002222', '020-38881234', '510620', '广东省', '广州市', '天河区', '020')"));
        // One product at 12.5 for the single line; 4 boxes give a line of 50.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into Bs_ProdList (PartNo, PartName, PartSpec, Unit, Price) values"
                                            " ('P1', '六角螺栓', 'M8x40', '盒', 12.5)"));
        // The customer's autoid as text, expected in the note's 客户编号 after picking.
        const QString customer = m_program->stored(QStringLiteral("select autoid from bs_complist where compname = '南方五金商行'"));

        TEditNoteForm *opened = m_program->openFromMainPage(QStringLiteral("送货单"));
        QVERIFY2(opened, qPrintable(m_program->shownTexts()));
        TEditNoteForm &form = *opened;
        QVERIFY(ClickButton(form.BtnNew));
        // Exactly one list must show, and choosing 南方五金商行 fills name, address, phone and customer
        // number together.
        QCOMPARE(pickWithButton(form, QStringLiteral("收货单位"), QStringLiteral("南方五金商行")), 1);
        DataSet *note = form.header();
        QCOMPARE(note->fieldByName(QStringLiteral("收货单位"))->asString(), QStringLiteral("南方五金商行"));
        QCOMPARE(note->fieldByName(QStringLiteral("地址"))->asString(), QStringLiteral("广州市天河区体育西路8号"));
        QCOMPARE(note->fieldByName(QStringLiteral("电话"))->asString(), QStringLiteral("13900002222"));
        QCOMPARE(note->fieldByName(QStringLiteral("客户编号"))->asString(), customer);
        // detailQuery(0) is the first detail set. The line must be posted before saving so that
        // the save stores it.
        DataSet *lines = form.detailQuery(0);
        QVERIFY(lines->append());
        lines->fieldByName(QStringLiteral("产品编号"))->setValue(QStringLiteral("P1"));
        lines->fieldByName(QStringLiteral("数量"))->setValue(4);
        lines->fieldByName(QStringLiteral("单价"))->setValue(12.5);
        QVERIFY(lines->post());
        QVERIFY(ClickButton(form.BtnSave));
        QVERIFY2(m_program->messages().shown().isEmpty(), qPrintable(m_program->shownTexts()));
        // Read after saving, so the id is the stored one that the waybill's RefAutoid must point
        // to.
        const qint64 noteId = note->fieldByName(QStringLiteral("id"))->asInteger();

        // The second round converts the same saved note again. The closing count of one 快递单 row
        // shows the repeat reuses the waybill instead of adding one.
        for (int round = 0; round < 2; ++round) {
            // The conversion switches this same form to the 快递单 format; both combo boxes must
            // follow it.
            QVERIFY(ClickButton(form.CkdFlatButton));
            QVERIFY2(m_program->messages().shown().isEmpty(), qPrintable(m_program->shownTexts()));
            QCOMPARE(form.format().noteName, QStringLiteral("快递单"));
            QCOMPARE(form.NoteListComboBox->currentText(), QStringLiteral("快递单"));
            QCOMPARE(form.NoteTypeComboBox->currentText(), QStringLiteral("快递单"));
            keepScreenshot(&m_program->window(), QStringLiteral("waybill-of-note-%1").arg(round));
            DataSet *waybill = form.header();
            QCOMPARE(waybill->fieldByName(QStringLiteral("RefAutoid"))->asInteger(), noteId);
            const QList<QPair<QString, QString>> receiver{
                {"收件人名称", "南方五金商行"}, {"收件人地址", "广州市天河区体育西路8号"}, {"收件人电话", "13900002222"},
                {"收件人联系人", "陈明"}, {"收件人邮编", "510620"}, {"收件省", "广东省"}, {"收件市", "广州市"},
                {"收件区", "天河区"}, {"收件区号", "020"}, {"寄件人名称", "华东建材有限公司"}};
            for (const auto &[column, value] : receiver) {
                QCOMPARE(waybill->fieldByName(column)->asString(), value);
                // Each receiver value is checked twice, in the form's header and in the stored 快递单
                // row, with the column name quoted as an identifier.
                QCOMPARE(m_program->stored(QStringLiteral("select \"%1\" from 快递单").arg(column)), value);
            }
            // The same delivery note again, from its icon, as the clerk comes back to it.
            m_program->showMainPage();
            // Opening the delivery note's icon returns the already open form, which goes back to
            // the saved note.
            QCOMPARE(m_program->openFromMainPage(QStringLiteral("送货单")), &form);
            QCOMPARE(form.header()->fieldByName(QStringLiteral("id"))->asInteger(), noteId);
            QCOMPARE(form.NoteListComboBox->currentText(), QStringLiteral("送货单"));
        }
        QCOMPARE(m_program->stored(QStringLiteral("select count(*) from 快递单")), QStringLiteral("1"));
    }

    // A price of 12.345 is picked, shown, computed, printed and reported as stored.
    void priceAsStoredEverywhere()
    {
        // Three decimals, to see whether any step rounds the price to two.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into Bs_ProdList (PartNo, PartName, PartSpec, Unit, Price) values"
                                            " ('P1', '六角螺栓', 'M8x40', '盒', 12.345)"));
        TEditNoteForm *opened = m_program->openFromMainPage(QStringLiteral("送货单"));
        QVERIFY2(opened, qPrintable(m_program->shownTexts()));
        TEditNoteForm &form = *opened;
        QVERIFY(ClickButton(form.BtnNew));
        form.header()->fieldByName(QStringLiteral("收货单位"))->setValue(QStringLiteral("南方五金商行"));

        // The line's picker, from the ellipsis of its 产品编号 cell.
        DataGrid *grid = form.detailGrid(0);
        DataSet *lines = form.detailQuery(0);
        // A line is appended first, so the grid has a row 0 whose 产品编号 cell can be edited.
        QVERIFY(lines->append());
        QString pickerPrice;
        QTimer chooser;
        // Reads the Price text the list displays in row 0, then double-clicks that row, the only
        // product.
        answerPicker(chooser, [&](TPickDataForm &picker) {
            DataGrid *rows = picker.grid();
            pickerPrice = rows->model()->index(0, rows->columnOfField(QStringLiteral("Price"))).data().toString();
            keepScreenshot(&picker, QStringLiteral("price-picker"));
            DoubleClickCell(rows, rows->model()->index(0, rows->horizontalHeader()->logicalIndex(0)));
        });
        // Starting an edit creates the cell's line edit inside the viewport. Its first action is
        // the ellipsis that opens the list.
        const QModelIndex partCell = grid->model()->index(0, grid->columnOfField(QStringLiteral("产品编号")));
        grid->setCurrentIndex(partCell);
        grid->edit(partCell);
        auto *cellEditor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(cellEditor && !cellEditor->actions().isEmpty());
        cellEditor->actions().first()->trigger();
        // The list itself shows 12.345, not a value rounded for display.
        QCOMPARE(pickerPrice, QStringLiteral("12.345"));
        QCOMPARE(lines->fieldByName(QStringLiteral("单价"))->asCurrency().toString(), QStringLiteral("12.345"));
        lines->fieldByName(QStringLiteral("数量"))->setValue(100);
        QVERIFY(lines->post());
        // 100 × 12.345 = 1234.5. The value's own text drops the trailing zero, while the grid
        // below shows 1234.50.
        QCOMPARE(lines->fieldByName(QStringLiteral("小计"))->asCurrency().toString(), QStringLiteral("1234.5"));
        QVERIFY(ClickButton(form.BtnSave));
        QVERIFY2(m_program->messages().shown().isEmpty(), qPrintable(m_program->shownTexts()));
        // The saved detail row keeps all three decimals.
        QCOMPARE(m_program->stored(QStringLiteral("select 单价 from 出货单明细")), QStringLiteral("12.345"));

        const auto shown = [&](const QString &column) {
            return grid->model()->index(0, grid->columnOfField(column)).data().toString();
        };
        QCOMPARE(shown(QStringLiteral("单价")), QStringLiteral("12.345"));
        // The two columns display differently: 单价 as stored, and 小计 with two decimals.
        QCOMPARE(shown(QStringLiteral("小计")), QStringLiteral("1234.50"));
        // The whole line lies inside the grid: no row numbers push the 金额 column out.
        const int last = grid->columnOfField(QStringLiteral("小计"));
        QVERIFY(grid->verticalHeader()->isHidden());
        // The left edge of the last column plus its width must fit inside the viewport's width.
        QVERIFY(grid->columnViewportPosition(last) + grid->columnWidth(last) <= grid->viewport()->width());
        keepScreenshot(&form, QStringLiteral("price-line"));

        // On paper, as poppler reads the page back.
        QTemporaryDir paper;
        const QString pdf = paper.filePath(QStringLiteral("note.pdf"));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // Paper settings stored for the note's format are applied, so the page is laid out as
            // a real print would be.
            ApplyStoredFormatPaper(CurAdo, form.format().noteName, printer);
            BillPrintEngine engine(CurAdo, nullptr, 0);
            engine.setPrinter(&printer);
            QVERIFY2(engine.printOnPaper(form.format().noteName, BillData{form.header(), {DetailRows(lines)}, -1}),
                     qPrintable(m_program->shownTexts()));
        }
        QStringList printed;
        // Words are compared whole, so 12.345 must appear as one token and not split or rounded.
        for (const PdfWord &word : PdfWords(pdf))
            printed.append(word.text);
        QVERIFY2(printed.contains(QStringLiteral("12.345")), qPrintable(printed.join(u' ')));
        QVERIFY2(printed.contains(QStringLiteral("1234.50")), qPrintable(printed.join(u' ')));
        // The PDF is copied out before the temporary folder is removed.
        if (const QString folder = qEnvironmentVariable("QUILLET_SCREENSHOTS"); !folder.isEmpty())
            QFile::copy(pdf, folder + QStringLiteral("/price-note.pdf"));

        // The report takes the field's own text when its item has no format.
        const DataField *price = lines->fieldByName(QStringLiteral("单价"));
        // Formatting with the field's own kind, value and display format must reproduce the stored
        // text.
        QCOMPARE(formatDisplay(price->kind(), price->value(), price->displayFormat()), QStringLiteral("12.345"));
    }

    // A bill of another category of the kind, opened from the saved-bill list, shows in its own
    // format, and the boxes say so; the category box's other choice brings the first back.
    void formatBoxesNameTheBillShown()
    {
        // Copies the layout columns of the format with RefNo '1001' into a new format '2101' named
        // 工行支票, not default and with no offset, on the same data table. This makes it a second
        // category of the same kind.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p_NoteList (RefNo, NoteName, NoteNameType, NoteType, DataTablename,"
                                            " \"default\", DefNote, Xmove, Ymove, xDpi, yDpi, DpiUnit, ImgFile, ImgEnc, tWidth,"
                                            " tHeight, ZoomFactor) select '2101', '工行支票', '工行支票', NoteType, DataTablename,"
                                            " '否', 0, 0, 0, xDpi, yDpi, DpiUnit, ImgFile, ImgEnc, tWidth, tHeight, 1"
                                            " from p_NoteList where RefNo = '1001'"));
        // Gives the new format one shown and printed editor for 收款人名称, so its bill has a visible
        // field.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p_NoteCntlList (RefNo, Tag, ParentId, CtlCName, DbFieldName, FieldEditType,"
                                            " Ctlx, CtlY, CtlW, CtlH, NeedShow, NeedPrint) values ('2101', 1000, 0, '收款人',"
                                            " '收款人名称', '编辑器', 40, 40, 300, 22, '是', '是')"));
        // One bill of each category. The 支票 form's saved-bill list must hold both, as the count of
        // 2 checks.
        const qint64 other = addTransferBill(QStringLiteral("工行支票"), QStringLiteral("90011"), QStringLiteral("工行收款人"),
                                             QStringLiteral("9"));
        addTransferBill(QStringLiteral("支票"), QStringLiteral("90012"), QStringLiteral("本类收款人"), QStringLiteral("8"));

        TEditNoteForm *opened = m_program->openFromMainPage(QStringLiteral("支票"));
        QVERIFY(opened);
        TEditNoteForm &form = *opened;
        QCOMPARE(form.NoteTypeComboBox->currentText(), QStringLiteral("支票"));
        DataGrid *list = form.findChild<DataGrid *>(QStringLiteral("SelDBGrid"));
        QVERIFY(list);
        QCOMPARE(form.savedBills()->recordCount(), 2);
        int row = -1;
        for (int r = 0; r < form.savedBills()->recordCount(); ++r)
            if (form.savedBills()->value(r, form.savedBills()->fieldByName(QStringLiteral("id"))).toLongLong() == other)
                row = r;
        QVERIFY(row >= 0);
        // Double-clicking the id cell of the 工行支票 bill must switch the form to that bill's own
        // format.
        DoubleClickCell(list, list->model()->index(row, list->columnOfField(QStringLiteral("id"))));
        QCOMPARE(form.format().noteName, QStringLiteral("工行支票"));
        QCOMPARE(form.header()->fieldByName(QStringLiteral("id"))->asInteger(), other);
        QCOMPARE(form.NoteTypeComboBox->currentText(), QStringLiteral("工行支票"));
        QCOMPARE(form.NoteListComboBox->currentText(), QStringLiteral("工行支票"));
        // The category box offers exactly the two formats of this kind.
        QCOMPARE(form.NoteTypeComboBox->count(), 2);

        // setCurrentIndex does not emit activated, which Qt emits only on user choice, so the
        // signal is raised by hand to run the form's handler.
        const int back = form.NoteTypeComboBox->findText(QStringLiteral("支票"));
        form.NoteTypeComboBox->setCurrentIndex(back);
        Q_EMIT form.NoteTypeComboBox->activated(back);
        QCOMPARE(form.format().noteName, QStringLiteral("支票"));
        QCOMPARE(form.NoteListComboBox->currentText(), QStringLiteral("支票"));
        // Going back to 支票 loads that category's own bill again.
        QCOMPARE(form.header()->fieldByName(QStringLiteral("收款人名称"))->asString(), QStringLiteral("本类收款人"));
    }

    // The collection voucher's 邮划/电划 boxes are ticks of 业务类型: one of the four at a time,
    // stored as its caption, printed as a tick inside the box the picture draws.
    void collectionVoucherTicks()
    {
        TEditNoteForm *opened = m_program->openFromMainPage(QStringLiteral("托收凭证"));
        QVERIFY2(opened, qPrintable(m_program->shownTexts()));
        TEditNoteForm &form = *opened;
        QList<QCheckBox *> ticks;
        // Every direct child tick box bound to 业务类型 is collected, in the order the page holds
        // them.
        for (QCheckBox *box : form.page()->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly))
            if (box->property("dbFieldName").toString() == QStringLiteral("业务类型"))
                ticks.append(box);
        QStringList captions;
        for (const QCheckBox *box : std::as_const(ticks))
            captions.append(box->text());
        // Four captions in this order, and each is the text stored when that box is ticked.
        QCOMPARE(captions, (QStringList{"委托收款邮划", "委托收款电划", "托收承付邮划", "托收承付电划"}));
        // None of the boxes is drawn with a red style.
        for (const QCheckBox *box : std::as_const(ticks))
            QVERIFY(!box->styleSheet().contains(QStringLiteral("#FF0000")));

        QVERIFY(ClickButton(form.BtnNew));
        form.header()->fieldByName(QStringLiteral("金额"))->setValue(QStringLiteral("500"));
        // The click lands near the top-left, where the tick box itself is drawn, rather than at
        // the widget's centre where QTest clicks by default.
        QTest::mouseClick(ticks.at(1), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(form.header()->fieldByName(QStringLiteral("业务类型"))->asString(), QStringLiteral("委托收款电划"));
        // Ticking the third box unticks the second, and 业务类型 takes the new caption.
        QTest::mouseClick(ticks.at(2), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(form.header()->fieldByName(QStringLiteral("业务类型"))->asString(), QStringLiteral("托收承付邮划"));
        QVERIFY(!ticks.at(1)->isChecked());
        QVERIFY(ticks.at(2)->isChecked());
        keepScreenshot(&m_program->window(), QStringLiteral("collection-ticks"));
        QVERIFY(ClickButton(form.BtnSave));
        QVERIFY2(m_program->messages().shown().isEmpty(), qPrintable(m_program->shownTexts()));
        QCOMPARE(m_program->stored(QStringLiteral("select 业务类型 from 银行转帐单")), QStringLiteral("托收承付邮划"));

        // Lays out the 托收凭证 template with the header only and no detail rows. Each "√" item is a
        // printed tick.
        const QList<PrintItem> items = LayOutBill(LoadPrintTemplate(CurAdo, QStringLiteral("托收凭证")), BillData{form.header(), {}, -1});
        QList<QRect> tickRects;
        for (const PrintItem &item : items)
            if (item.text == QStringLiteral("√"))
                tickRects.append(item.rect);
        // Only the chosen box prints a tick, in the same rectangle as that box's geometry on the
        // form.
        QCOMPARE(tickRects.size(), 1);
        QCOMPARE(tickRects.first(), ticks.at(2)->geometry());
    }
};

// The Q_OBJECT class lives in this .cpp file, so its moc output is included here for the test to
// link.
QTEST_MAIN(TestBillFormKinds)
#include "tst_billformkinds.moc"
