/*
 * Checks the bill form's 打印 on a delivery note. A 送货单 format is inserted into p_NoteList and
 * p_NoteCntlList, a bill is typed into it and saved, and 打印 must open the TRepListForm dialog with
 * the form's own header and first detail data set published. Because that dialog is modal, a 5 ms
 * timer started before the click polls for it, copies out what it was given and rejects it so that
 * the click returns. A second test emits printRequested on an unsaved bill with an empty Refno and
 * expects a refusal and no report file.
 */
#include "helpers/BillFormWindow.h"

#include "bills/form/TEditNoteForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "core/messages/RefNoParam.h"
#include "gui/report/TRepListForm.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The bill form's 打印: a delivery note handed to the report list.
class TestBillReport : public QObject
{
    Q_OBJECT

private:
    // Made in init and released in cleanup, so each test starts with no format open.
    std::unique_ptr<BillFormWindow> m_window;

    // A delivery-note format: the customer in the header, a grid of product and amount lines.
    void deliveryNoteFormat()
    {
        // Format 2001 is the 送货单 kind's default ('是' and DefNote = 1) and stores its bills in 出货单.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p_NoteList (RefNo, NoteName, NoteNameType, NoteType, DataTablename, \"default\", DefNote)"
                                            " values ('2001', '送货单', '送货单', '送货单', '出货单', '是', 1)"));
        // Each call fills Tag, ParentId, caption, column, edit type, x and width; every control
        // sits at y 40 with height 22, and a grid gets a 20-pixel title and 4 lines.
        const QString field = QStringLiteral("insert into p_NoteCntlList (RefNo, Tag, ParentId, CtlCName, DbFieldName, FieldEditType,"
                                             " Ctlx, CtlY, CtlW, CtlH, NeedShow, GridTitleH, GridLineNum)"
                                             " values ('2001', ?, ?, ?, ?, ?, ?, 40, ?, 22, '是', 20, 4)");
        ExecTmpQuery(CurAdo, field, {1000, 0, QStringLiteral("收货单位"), QStringLiteral("收货单位"), QStringLiteral("编辑器"), 10, 200});
        // The grid control has Tag 500; the three rows after it name 500 as their ParentId, which
        // makes them its columns, and 金额 is shown over the 小计 column.
        ExecTmpQuery(CurAdo, field, {500, 0, QStringLiteral("明细"), QStringLiteral("出货单明细"), QStringLiteral("表格"), 220, 400});
        ExecTmpQuery(CurAdo, field, {1001, 500, QStringLiteral("品名"), QStringLiteral("品名"), QStringLiteral("编辑器"), 0, 100});
        ExecTmpQuery(CurAdo, field, {1002, 500, QStringLiteral("金额"), QStringLiteral("小计"), QStringLiteral("编辑器"), 1, 100});
        ExecTmpQuery(CurAdo, field, {1003, 500, QStringLiteral("产品编号"), QStringLiteral("产品编号"), QStringLiteral("编辑器"), 2, 100});
        // Lines must name a known product.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into Bs_ProdList (PartNo, PartName, PartSpec, Unit) values ('P1', '螺丝', 'M6', '盒')"));
    }

    TEditNoteForm &openFormat(qint64 refNo) { return m_window->openFormat(refNo); }

private Q_SLOTS:
    void init() { m_window = std::make_unique<BillFormWindow>(); }
    void cleanup() { m_window.reset(); }

    // 打印 on a saved delivery note opens the list "出货单打印" over the header and the first
    // grid, published as 出货单 and 出货单明细 beside the company data; nothing points at the
    // form's data sets afterwards.
    void printOpensTheReportList()
    {
        deliveryNoteFormat();
        TEditNoteForm &form = openFormat(2001);
        form.BtnNew->click();
        form.header()->fieldByName(QStringLiteral("收货单位"))->setValue(QStringLiteral("上海联华超市"));
        // detailQuery(0) is the first grid's data set; a line is appended and posted before the
        // bill is saved.
        DataSet *lines = form.detailQuery(0);
        QVERIFY(lines->append());
        lines->fieldByName(QStringLiteral("产品编号"))->setValue(QStringLiteral("P1"));
        lines->fieldByName(QStringLiteral("品名"))->setValue(QStringLiteral("螺丝"));
        lines->fieldByName(QStringLiteral("小计"))->setValue(QStringLiteral("12.5"));
        QVERIFY(lines->post());
        form.BtnSave->click();
        // On failure, the messages shown explain why the bill stayed in edit.
        QVERIFY2(!form.header()->isEditing(), qPrintable(m_window->messages().texts().join(QLatin1Char('\n'))));
        // The print button appears once the bill is saved.
        QVERIFY(form.FrPrintBtn->isVisibleTo(&form));

        QStringList aliases;
        QList<DataSet *> handed;
        QString customer;
        int opened = 0;
        QTimer watch;
        watch.setInterval(5);
        // Runs every 5 ms while the modal list runs its own event loop; it acts only once a
        // TRepListForm is the active modal widget, and then stops itself.
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *list = qobject_cast<TRepListForm *>(QApplication::activeModalWidget());
            if (!list)
                return;
            ++opened;
            watch.stop();
            const ReportData data = list->publishedData();
            aliases = data.aliases();
            // Keeps the data set pointers in published order, to compare them with the form's own.
            for (const ReportData::Source &source : data.sources())
                handed.append(source.dataSet);
            const DataField *field = data.field(QStringLiteral("出货单"), QStringLiteral("收货单位"));
            // Row 0 of the 出货单 alias is the header row, so this is the customer typed above.
            customer = data.value(QStringLiteral("出货单"), field, 0).toString();
            // Rejecting closes the dialog, so that FrPrintBtn->click() can return.
            list->reject();
        });
        watch.start();
        form.FrPrintBtn->click();

        QCOMPARE(opened, 1);
        // The header, the first grid, then the company data, in that order.
        QCOMPARE(aliases, (QStringList{QStringLiteral("出货单"), QStringLiteral("出货单明细"), QStringLiteral("公司资料")}));
        // The very objects the form holds, not copies.
        QCOMPARE(handed.value(0), form.header());
        QCOMPARE(handed.value(1), form.detailQuery(0));
        QCOMPARE(customer, QStringLiteral("上海联华超市"));
        // The list took what it was handed; nothing waits for another.
        QVERIFY(sToPrintFormName.isEmpty());
        QVERIFY(arrToPrintDataSet.isEmpty());
        QVERIFY(arrToPrintDataSetAlias.isEmpty());
        // The report definition is written under Reports/ in the window's folder and named after
        // the list.
        QVERIFY(QFile::exists(m_window->folder().file(QStringLiteral("Reports/出货单打印.dat"))));
    }

    // An unsaved bill with its Refno cleared must be refused when printing is requested directly,
    // and no report file may be written.
    void emptyBillIsRefused()
    {
        deliveryNoteFormat();
        TEditNoteForm &form = openFormat(2001);
        form.BtnNew->click();
        form.header()->fieldByName(QStringLiteral("Refno"))->setValue(QString());
        // The button waits for a saved bill; the request itself must refuse too.
        Q_EMIT form.printRequested(TEditNoteForm::PrintAction::Report);
        QCOMPARE(m_window->messages().lastText(), QStringLiteral("空单据不能打印"));
        QVERIFY(!QFile::exists(m_window->folder().file(QStringLiteral("Reports/出货单打印.dat"))));
        // Ends the edit so the window can be released in cleanup.
        form.header()->cancel();
    }
};

QTEST_MAIN(TestBillReport)
#include "tst_billreport.moc"
