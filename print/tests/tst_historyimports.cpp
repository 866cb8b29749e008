/*
 * Tests the history query screen's imports and some faults of its list: shop order files read and
 * turned into waybills, spreadsheets turned into bills, refused files, the export read back in,
 * the amount filter, column titles and the layout of buttons and footer. Each test gets a fresh
 * fixture and database from init. The file dialog seam hands back m_chosenFile, so a test must set
 * that path before it presses the button that opens the dialog. Python scripts write the input
 * files. Results are checked twice: once through the messages the fixture records, and once
 * through rows read back from the database file by a separate SQLite shell.
 */
#include "ExternalTool.h"
#include "SqliteShell.h"
#include "TemporaryHome.h"
#include "helpers/HistoryQueryFixture.h"
#include "bills/history/ShopOrderFile.h"
#include "bills/history/TDbQueryForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "core/money/Currency.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/dialogs/FileDialogSeam.h"
#include "gui/grid/DataGrid.h"
#include "gui/grid/GridFooter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

namespace {

// Writes an order file the way a shop's export does: every cell quoted, the long order numbers
// guarded as ="…", a multi-line remark, header names padded with blanks, columns in the shop's
// order. Prints what Python's csv module reads back from it, cells trimmed and unguarded.
const char *const kOrderFileScript =
    "import csv, io, json, sys\n"
    "path, encoding = sys.argv[1], sys.argv[2]\n"
    "header = ['订单编号 ', ' 买家会员名', '宝贝总数量', '收货人姓名', '收货地址 ', '联系电话 ', '联系手机',\n"
    "          '修改后的收货地址', '宝贝标题 ', '订单备注', '店铺名称']\n"
    "rows = [\n"
    "    ['=\"1234567890123456789\"', 'buyer1', '2', 'O\"Brien 张', '广东省深圳市南山区, 科技园1号', '0755-8888', '13800000001',\n"
    "     '', '不锈钢, \"加厚\" 保温杯', '第一行\\n第二行', '小店'],\n"
    "    ['123456789012345678', 'buyer2', '1', '李四', '北京市东城区', '010-1', '13900000002',\n"
    "     '上海市黄浦区南京路3号', '茶叶', '', '小店'],\n"
    "    ['123456789012345678', 'buyer2', '1', '李四', '北京市东城区', '010-1', '13900000002',\n"
    "     '上海市黄浦区南京路3号', '茶叶', '', '小店'],\n"
    "    ['9988776655443322', 'buyer3', '3', '王五', '浙江省杭州市', '', '13700000003', '', '雨伞', '', '小店'],\n"
    "]\n"
    "out = io.StringIO()\n"
    "writer = csv.writer(out, quoting=csv.QUOTE_ALL, lineterminator='\\r\\n')\n"
    "writer.writerow(header)\n"
    "for row in rows:\n"
    "    writer.writerow(row)\n"
    "out.write('\\r\\n')\n"
    "with open(path, 'w', encoding=encoding, newline='') as f:\n"
    "    f.write(out.getvalue())\n"
    "with open(path, encoding=encoding, newline='') as f:\n"
    "    records = [r for r in csv.reader(f)]\n"
    "def cell(c):\n"
    "    c = c.strip()\n"
    "    if len(c) >= 3 and c.startswith('=\"') and c.endswith('\"'):\n"
    "        c = c[2:-1]\n"
    "    return c.strip()\n"
    "print(json.dumps({'header': [c.replace('\"', '').strip() for c in records[0]],\n"
    "                  'orders': [[cell(c) for c in r] for r in records[1:] if any(x.strip() for x in r)]},\n"
    "                 ensure_ascii=False))\n";

}  // namespace

// The history query's imports: shop order files into waybills and spreadsheets into any kind,
// and the faults of the list around them.
class TestHistoryImports : public QObject
{
    Q_OBJECT

private:
    TemporaryHome m_home;
    // Rebuilt in every init and reset in cleanup, so no test sees another test's rows, messages or
    // shown forms.
    std::unique_ptr<HistoryQueryFixture> m_screen;
    // The path the stubbed file dialog returns for both import and export. init clears it, so a
    // test that never sets it hands the screen an empty path.
    QString m_chosenFile;

    // Reads the database file through an outside shell rather than the screen's own connection, so
    // it sees only what was really stored. Rows are joined by newlines, and, as the expected
    // strings show, columns within a row by '|'.
    QString stored(const QString &sql) { return SqliteShellRows(m_screen->folder.databasePath(), sql).join(QLatin1Char('\n')); }

    std::unique_ptr<TDbQueryForm> shownForm() { return m_screen->shownForm(); }
    void press(TDbQueryForm &form, const char *name)
    {
        // Buttons are found by object name; a missing or hidden button fails the check, so a test
        // never clicks what a clerk could not reach.
        auto *button = form.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button && button->isVisible(), name);
        button->click();
    }
    // Writes the order file under tmp with the given encoding and returns its path even when
    // Python fails. A failure is only warned about, so the comparison that follows reports it.
    QString orderFile(const QString &name, const QString &encoding, QJsonObject *reference = nullptr)
    {
        const QString path = m_screen->folder.file(QStringLiteral("tmp/") + name);
        // The script gets the path and the encoding as its two arguments and prints the JSON
        // reference on standard output.
        const ToolRun made = runPython(QString::fromUtf8(kOrderFileScript), {path, encoding});
        if (made.exitCode != 0)
            qWarning() << made.errors;
        if (reference)
            *reference = QJsonDocument::fromJson(made.output).object();
        return path;
    }
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // Writes the bytes as given, with no encoding step; an empty QByteArray leaves an empty
        // file, which the "empty" data row relies on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void makeSheet(const QString &path, const QString &script)
    {
        const ToolRun made = runPython(script, {path});
        // Unlike orderFile, a failed script stops the test here, since a missing sheet would make
        // every later check meaningless.
        QVERIFY2(made.exitCode == 0, made.errors.constData());
    }

private Q_SLOTS:
    void init()
    {
        // Formats::None: the fixture adds no print formats itself, so the two note definitions
        // below are the only ones the screen can use.
        m_screen = std::make_unique<HistoryQueryFixture>(HistoryQueryFixture::Formats::None);
        // One default cheque format and one default waybill format (DefNote 1).
        // ordersNeedADefaultWaybillFormat clears the waybill's flag to reach the refusal path.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p_NoteList (RefNo, NoteName, NoteNameType, NoteType, DataTablename, \"default\", DefNote)"
                                            " values ('60001', '测试支票', '测试支票类', '支票', '银行转帐单', '是', 1),"
                                            " ('60002', '测试快递', '测试快递类', '快递单', '快递单', '是', 1)"));
        // The own company (bSelf 1). Its name, contact and province reappear as the sender columns
        // of every imported waybill.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into bs_complist (bSelf, compname, contact, compaddr, phone, mailNO, telephone,"
                                            " province, city, area, kdDefault) values"
                                            " (1, '本公司', '发货员', '深圳市福田区1号', '0755-1', '518000', '138', '广东', '深圳', '福田', 1)"));
        m_chosenFile.clear();
        // The lambda reads m_chosenFile when the dialog opens, not when init runs, so each test
        // can choose its file afterwards.
        FileDialogSeam::setHandler([this](const FileDialogRequest &) { return m_chosenFile; });
        // Answers every request to open a file on the desktop with success, so no outside
        // application starts during a test.
        DesktopOpener::setHandler([](const QUrl &) { return true; });
    }
    void cleanup()
    {
        // The handlers go before the fixture, because the file dialog lambda captures this and
        // must not outlive the test's state.
        FileDialogSeam::setHandler({});
        DesktopOpener::setHandler({});
        m_screen.reset();
    }

    // Our reader gives the cells Python's csv module gives, in both encodings a shop writes.
    void orderFileReadsLikePythonsCsv_data()
    {
        QTest::addColumn<QString>("encoding");
        // Three data rows: GBK, UTF-8 with a byte-order mark and plain UTF-8. Python's codec names
        // are passed straight to the script.
        QTest::newRow("GBK") << "gbk";
        QTest::newRow("UTF-8 with a byte-order mark") << "utf-8-sig";
        QTest::newRow("UTF-8") << "utf-8";
    }
    void orderFileReadsLikePythonsCsv()
    {
        QFETCH(QString, encoding);
        QJsonObject reference;
        // The same file serves both as our reader's input and as the source of Python's reference,
        // so any difference comes from the reader.
        const ShopOrderFile file = ReadShopOrderFile(orderFile(QStringLiteral("orders.csv"), encoding, &reference));
        QStringList header;
        for (const QJsonValue &cell : reference.value(QLatin1String("header")).toArray())
            header.append(cell.toString());
        // The header comparison covers the blank padding that the script puts around names such as
        // "订单编号 ".
        QCOMPARE(file.header, header);
        const QJsonArray orders = reference.value(QLatin1String("orders")).toArray();
        QCOMPARE(file.orders.size(), orders.size());
        for (int i = 0; i < orders.size(); ++i) {
            QStringList expected;
            for (const QJsonValue &cell : orders.at(i).toArray())
                expected.append(cell.toString());
            QCOMPARE(file.orders.at(i), expected);
        }
        // Looking up the column by its bare name proves the padded header was trimmed, and the
        // order number comes back without its ="…" guard.
        QCOMPARE(file.cell(0, file.column(QStringLiteral("订单编号"))), QStringLiteral("1234567890123456789"));
        // The quoted multi-line remark stays one cell, with its line break inside it.
        QCOMPARE(file.cell(0, file.column(QStringLiteral("订单备注"))), QStringLiteral("第一行\n第二行"));
    }

    void ordersBecomeWaybillsOnce()
    {
        // The file holds four orders, and the second and third are identical, so "共读入4条数据" but
        // "导入3条数据".
        m_chosenFile = orderFile(QStringLiteral("orders.csv"), QStringLiteral("gbk"));
        auto form = shownForm();
        // Kind 4 is the waybill list; the import button then runs the shop order path instead of
        // the spreadsheet path.
        press(*form, "KindButton4");  // 快递单
        press(*form, "ShopImportButton");
        QCOMPARE(m_screen->messages.texts(), (QStringList{QStringLiteral("共读入4条数据！"), QStringLiteral("导入3条数据")}));
        QCOMPARE(m_screen->messages.shown().last().title, QStringLiteral("提示"));
        // The second order's address is its non-empty 修改后的收货地址 rather than 收货地址, while the first
        // keeps its own address because its changed address is empty. Every sender column comes
        // from the own-company row.
        QCOMPARE(stored(QStringLiteral(
                     "select 淘宝订单号, 收件人联系人, 收件人地址, 货品名称, 件数, 收件手机, 寄件人名称, 寄件人联系人, 寄件省,"
                     " NoteName, NoteTypeName, Flag, dis, printcount, RefAutoid from 快递单 order by id")),
                 QStringLiteral("1234567890123456789|O\"Brien 张|广东省深圳市南山区, 科技园1号|不锈钢, \"加厚\" 保温杯|2|13800000001|本公司|发货员|广东|测试快递|测试快递类|-1|0|0|0\n"
                                "123456789012345678|李四|上海市黄浦区南京路3号|茶叶|1|13900000002|本公司|发货员|广东|测试快递|测试快递类|-1|0|0|0\n"
                                "9988776655443322|王五|浙江省杭州市|雨伞|3|13700000003|本公司|发货员|广东|测试快递|测试快递类|-1|0|0|0"));
        // Fresh numbers, and the date's derived columns filled.
        QCOMPARE(stored(QStringLiteral("select count(distinct Refno), min(寄件日期_小写年 <> '') from 快递单")), QStringLiteral("3|1"));
        // The list shows exactly the new waybills.
        QCOMPARE(form->dataSet()->recordCount(), 3);

        // Every order is there already: nothing is made, and the list no longer shows the
        // waybills of the import before.
        m_screen->messages.clear();
        // Importing the same file again finds every order number already stored: nothing is
        // written, and the list is left empty instead of still showing the earlier batch.
        press(*form, "ShopImportButton");
        QCOMPARE(m_screen->messages.texts(), (QStringList{QStringLiteral("共读入4条数据！"), QStringLiteral("导入0条数据")}));
        QCOMPARE(stored(QStringLiteral("select count(*) from 快递单")), QStringLiteral("3"));
        QCOMPARE(form->dataSet()->recordCount(), 0);
    }

    void orderFilesThatMakeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("messages");
        // An empty file and a file with only a header pass silently and store nothing. Only a
        // missing 订单编号 column earns a message.
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("header only") << QByteArray("\"订单编号\",\"收货人姓名\"\r\n") << QStringList();
        QTest::newRow("no order number column")
            << QByteArray("\"收货人姓名\",\"收货地址\"\r\n\"张三\",\"北京\"\r\n")
            << QStringList{QStringLiteral("订单文件中没有“订单编号”列，没有导入数据")};
    }
    void orderFilesThatMakeNothing()
    {
        QFETCH(QByteArray, content);
        // A fixed path under tmp, which writeFile fills with the row's raw bytes.
        m_chosenFile = m_screen->folder.file(QStringLiteral("tmp/few.csv"));
        writeFile(m_chosenFile, content);
        auto form = shownForm();
        press(*form, "KindButton4");
        press(*form, "ShopImportButton");
        QFETCH(QStringList, messages);
        QCOMPARE(m_screen->messages.texts(), messages);
        QCOMPARE(stored(QStringLiteral("select count(*) from 快递单")), QStringLiteral("0"));
    }

    void ordersNeedADefaultWaybillFormat()
    {
        // With no default waybill format left, the import must refuse before it writes any row.
        ExecTmpQuery(CurAdo, QStringLiteral("update p_NoteList set DefNote = 0 where NoteType = '快递单'"));
        m_chosenFile = orderFile(QStringLiteral("orders.csv"), QStringLiteral("utf-8-sig"));
        auto form = shownForm();
        press(*form, "KindButton4");
        press(*form, "ShopImportButton");
        QCOMPARE(m_screen->messages.texts(), QStringList{QStringLiteral("没有定义默认的快递单")});
        // The refusal is the first and only message, and it is shown with the same 提示 title as the
        // import summary.
        QCOMPARE(m_screen->messages.shown().first().title, QStringLiteral("提示"));
        QCOMPARE(stored(QStringLiteral("select count(*) from 快递单")), QStringLiteral("0"));
    }

    // A spreadsheet of cheques: typed cells kept, unknown headers skipped, nothing after the
    // first empty row, the list showing exactly the rows made.
    void sheetOfCheques_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("script");
        // Row 3 is empty and a stray remark sits in column G of row 4, so the reader must stop at
        // the blank row, or the remark would become a third cheque.
        QTest::newRow("xlsx") << "cheques.xlsx"
                              << "import openpyxl, sys, datetime\n"
                                 "book = openpyxl.Workbook()\n"
                                 "sheet = book.active\n"
                                 "sheet.title = '支票'\n"
                                 "sheet.append(['收款人名称', '金额', '付款日期', '无此列', 'RefNo'])\n"
                                 "sheet.append([\"O'Brien\", 1234.5, datetime.date(2026, 3, 1), 'x', '999'])\n"
                                 "sheet.append(['华东机电', 0.1, datetime.date(2026, 3, 2), 'y', '998'])\n"
                                 "sheet.append([])\n"
                                 "sheet.append([None, None, None, None, None, None, '表外备注'])\n"
                                 "book.save(sys.argv[1])\n";
        // xlwt leaves row index 3 unwritten, which gives the same blank row before the stray
        // remark as the xlsx case. The dates carry a date format so that they are read as dates,
        // not numbers.
        QTest::newRow("xls") << "cheques.xls"
                             << "import xlwt, sys, datetime\n"
                                "book = xlwt.Workbook()\n"
                                "sheet = book.add_sheet('支票')\n"
                                "dates = xlwt.easyxf(num_format_str='yyyy-mm-dd')\n"
                                "for c, v in enumerate(['收款人名称', '金额', '付款日期', '无此列', 'RefNo']): sheet.write(0, c, v)\n"
                                "for r, (p, a, d) in enumerate([(\"O'Brien\", 1234.5, 1), ('华东机电', 0.1, 2)], 1):\n"
                                "    sheet.write(r, 0, p); sheet.write(r, 1, a); sheet.write(r, 2, datetime.date(2026, 3, d), dates)\n"
                                "    sheet.write(r, 3, 'x'); sheet.write(r, 4, '999')\n"
                                "sheet.write(4, 6, '表外备注')\n"
                                "book.save(sys.argv[1])\n";
    }
    void sheetOfCheques()
    {
        QFETCH(QString, file);
        QFETCH(QString, script);
        m_chosenFile = m_screen->folder.file(QStringLiteral("tmp/") + file);
        makeSheet(m_chosenFile, script);
        // A cheque already stored as id 1. The id > 1 check and the payee list below prove that it
        // is neither touched nor shown after the import.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into 银行转帐单 (NoteName, Refno, 收款人名称, 金额) values ('测试支票', '1', '旧的', 5)"));
        auto form = shownForm();
        // No kind button is pressed, so the import runs for the kind the form opens with, which
        // must match the sheet named 支票.
        press(*form, "ImportButton");
        // The unknown header and RefNo are named as skipped, because RefNo is filled by the
        // program. 无此列 is simply not a cheque column.
        QCOMPARE(m_screen->messages.texts(),
                 QStringList{QStringLiteral("共读入2条数据\n导入的列：收款人名称、金额、付款日期\n"
                                            "未导入的列：无此列、RefNo（不是这种数据的栏目，或由程序自己填写）")});
        // Refno <> '999' gives 1, so the sheet's RefNo was ignored. Only the date part of 付款日期 is
        // compared.
        QCOMPARE(stored(QStringLiteral("select 收款人名称, 金额, substr(付款日期, 1, 10), NoteName, Flag, Refno <> '999'"
                                       " from 银行转帐单 where id > 1 order by id")),
                 QStringLiteral("O'Brien|1234.5|2026-03-01|测试支票|-1|1\n华东机电|0.1|2026-03-02|测试支票|-1|1"));
        QStringList payees;
        for (int row = 0; row < form->dataSet()->recordCount(); ++row)
            payees.append(form->dataSet()->value(row, form->dataSet()->fieldByName(QStringLiteral("收款人名称"))).toString());
        // Sorted because the test checks which rows are listed, not the order the list gives them.
        payees.sort();
        QCOMPARE(payees, (QStringList{QStringLiteral("O'Brien"), QStringLiteral("华东机电")}));
    }

    void sheetRefusals_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        // A sheet named for another kind is refused even though its columns would fit.
        QTest::newRow("wrong sheet name") << "import openpyxl, sys\n"
                                             "book = openpyxl.Workbook()\n"
                                             "book.active.title = '进账单'\n"
                                             "book.active.append(['收款人名称'])\n"
                                             "book.active.append(['甲'])\n"
                                             "book.save(sys.argv[1])\n"
                                          << QStringList{QStringLiteral("当前导入的单据类型不正确"), QStringLiteral("读数据失败")};
        // Rows are counted as a clerk sees them, the header being row 1, so 'abc' in the second
        // data row is 第3行.
        QTest::newRow("text in an amount") << "import openpyxl, sys\n"
                                              "book = openpyxl.Workbook()\n"
                                              "book.active.title = '支票'\n"
                                              "book.active.append(['收款人名称', '金额'])\n"
                                              "book.active.append(['甲', 1])\n"
                                              "book.active.append(['乙', 'abc'])\n"
                                              "book.save(sys.argv[1])\n"
                                           << QStringList{QStringLiteral("第3行“金额”列数据有误"), QStringLiteral("读数据失败")};
        // Header row 1, data row 2, blank row 3, and data again in row 4: a blank row followed by
        // more data is refused, not cut off.
        QTest::newRow("rows after a blank row") << "import openpyxl, sys\n"
                                                   "book = openpyxl.Workbook()\n"
                                                   "book.active.title = '支票'\n"
                                                   "book.active.append(['收款人名称', '金额'])\n"
                                                   "book.active.append(['甲', 1])\n"
                                                   "book.active.append([])\n"
                                                   "book.active.append(['乙', 2])\n"
                                                   "book.save(sys.argv[1])\n"
                                                << QStringList{QStringLiteral("第3行是空行，其后第4行还有数据"), QStringLiteral("读数据失败")};
    }
    void sheetRefusals()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        m_chosenFile = m_screen->folder.file(QStringLiteral("tmp/bad.xlsx"));
        makeSheet(m_chosenFile, script);
        auto form = shownForm();
        press(*form, "ImportButton");
        const QStringList shown = m_screen->messages.texts();
        // Messages are matched by prefix, since they may go on with details beyond the words
        // checked here.
        QCOMPARE(shown.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(shown.at(i).startsWith(messages.at(i)), qPrintable(shown.at(i)));
        // Zero rows in all means the good row before the faulty one was not stored either: the
        // whole sheet is refused.
        QCOMPARE(stored(QStringLiteral("select count(*) from 银行转帐单")), QStringLiteral("0"));
    }

    // A detail list cannot show a bill without lines: its import is refused naming the list
    // to import from, and there the same sheet imports and shows.
    void detailListsSendTheImportToTheirBills_data()
    {
        QTest::addColumn<QString>("detailButton");
        QTest::addColumn<QString>("billButton");
        QTest::addColumn<QString>("kindWord");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("出货明细") << "KindButton6" << "KindButton5" << "送货单" << "出货单"
                              << "“出货明细”列出的是单据中的货品，不能在这里导入单据。请切换到“出货单”后再导入："
                                 "文件的第一个工作表应名为“送货单”，第一行写列名，从第二行起每行一张单据";
        QTest::newRow("进仓明细") << "KindButton8" << "KindButton7" << "进仓单" << "进仓单"
                              << "“进仓明细”列出的是单据中的货品，不能在这里导入单据。请切换到“进仓单”后再导入："
                                 "文件的第一个工作表应名为“进仓单”，第一行写列名，从第二行起每行一张单据";
    }
    void detailListsSendTheImportToTheirBills()
    {
        QFETCH(QString, detailButton);
        QFETCH(QString, billButton);
        QFETCH(QString, kindWord);
        QFETCH(QString, table);
        QFETCH(QString, message);
        // Adds a default format for the bill kind, with %1 as the kind word and %2 as its table,
        // so that switching to the bill list can import.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p_NoteList (RefNo, NoteName, NoteNameType, NoteType, DataTablename,"
                                            " \"default\", DefNote) values ('60003', '测试%1', '测试%1类', '%1', '%2', '是', 1)")
                                 .arg(kindWord, table));
        m_chosenFile = m_screen->folder.file(QStringLiteral("tmp/bills.xlsx"));
        // The sheet is named with the kind word and holds one bill with only 合计金额, which the bill
        // list accepts.
        makeSheet(m_chosenFile, QStringLiteral("import openpyxl, sys\n"
                                               "book = openpyxl.Workbook()\n"
                                               "book.active.title = '%1'\n"
                                               "book.active.append(['合计金额'])\n"
                                               "book.active.append([12.5])\n"
                                               "book.save(sys.argv[1])\n")
                                    .arg(kindWord));
        auto form = shownForm();
        press(*form, qPrintable(detailButton));
        // Drops anything the kind switch said, so the comparison sees only the import's reply.
        m_screen->messages.clear();
        press(*form, "ImportButton");
        QCOMPARE(m_screen->messages.texts(), QStringList{message});
        // The refused import in the detail list wrote nothing to the bill table.
        QCOMPARE(stored(QStringLiteral("select count(*) from %1").arg(table)), QStringLiteral("0"));
        m_screen->messages.clear();
        press(*form, qPrintable(billButton));
        press(*form, "ImportButton");
        QCOMPARE(m_screen->messages.texts().size(), 1);
        QVERIFY2(m_screen->messages.texts().first().startsWith(QStringLiteral("共读入1条数据")),
                 qPrintable(m_screen->messages.texts().first()));
        QCOMPARE(stored(QStringLiteral("select NoteName, 合计金额 from %1").arg(table)), QStringLiteral("测试%1|12.5").arg(kindWord));
        QCOMPARE(form->dataSet()->recordCount(), 1);
        // The amount reaches the data set as a Currency, not as a plain double.
        QCOMPARE(form->dataSet()->value(0, form->dataSet()->fieldByName(QStringLiteral("合计金额"))).value<Currency>().toDouble(),
                 12.5);
    }

    // The list's export imports again: the same bills under new numbers.
    void exportedListImportsAgain()
    {
        // Two stored cheques with different Flag values (1 and -1). The later checks show both
        // come back as new bills with Flag -1.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into 银行转帐单 (NoteName, NoteTypeName, Refno, Flag, dis, 收款人名称, 金额, 付款日期) values"
                                            " ('测试支票', '测试支票类', '50', 1, 0, 'O''Brien', 1234.5, '2026-03-01'),"
                                            " ('测试支票', '测试支票类', '51', -1, 0, '华东机电', 0.1, '2026-03-02')"));
        const QString columns = QStringLiteral("收款人名称, 金额, 付款日期, NoteName, NoteTypeName");
        // The snapshot covers only the columns that must survive the round trip; numbers and
        // states are compared apart below.
        const QString before = stored(QStringLiteral("select %1 from 银行转帐单 order by 收款人名称").arg(columns));
        m_chosenFile = m_screen->folder.file(QStringLiteral("tmp/list.xlsx"));
        auto form = shownForm();
        // Export asks the stubbed dialog for a path and gets m_chosenFile, which the import then
        // reads again.
        form->exportList();
        QCOMPARE(m_screen->messages.texts(), QStringList{QStringLiteral("数据导出完毕！")});
        m_screen->messages.clear();
        press(*form, "ImportButton");
        QCOMPARE(m_screen->messages.texts().size(), 1);
        // The list of imported columns starts with 付款日期, so the export's columns come back in
        // another order than the table's.
        QVERIFY2(m_screen->messages.texts().first().startsWith(QStringLiteral("共读入2条数据\n导入的列：付款日期、")),
                 qPrintable(m_screen->messages.texts().first()));
        // The new rows (id > 2) equal the originals in every compared column, sorted the same way.
        QCOMPARE(stored(QStringLiteral("select %1 from 银行转帐单 where id > 2 order by 收款人名称").arg(columns)), before);
        // New numbers and states; the derived texts filled from the amounts.
        QCOMPARE(stored(QStringLiteral("select count(distinct Refno), max(Flag), min(Refno not in ('50', '51')),"
                                       " min(金额_金额大写 <> '') from 银行转帐单 where id > 2")),
                 QStringLiteral("2|-1|1|1"));
    }

    void stockListOpens()
    {
        // Stock rows carry no note name and no number, and still must list without any message.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into 商品库存 (产品编号, 品名, 数量, 仓库) values ('A1', '垫片', 5, '一号库'), ('B2', '螺母', 7, '一号库')"));
        auto form = shownForm();
        press(*form, "KindButton9");
        QVERIFY2(m_screen->messages.texts().isEmpty(), qPrintable(m_screen->messages.texts().join(u'\n')));
        QCOMPARE(form->dataSet()->recordCount(), 2);
        // The stock list offers no spreadsheet import.
        QVERIFY(!form->findChild<QPushButton *>(QStringLiteral("ImportButton"))->isVisible());
    }

    // A refused filter leaves no rows that the boxes do not describe; a clerk's thousands
    // separator is a number.
    void refusedFilterClearsTheList()
    {
        // Amounts 5 and 1500; only the second can pass a lower bound of 1000.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into 银行转帐单 (NoteName, Refno, 收款人名称, 金额) values"
                                            " ('测试支票', '1', '甲', 5), ('测试支票', '2', '乙', 1500)"));
        auto form = shownForm();
        QCOMPARE(form->dataSet()->recordCount(), 2);
        form->findChild<QLineEdit *>(QStringLiteral("AmountFromBox"))->setText(QStringLiteral("abc"));
        // Pressing the kind button runs the query again with the box's text.
        press(*form, "KindButton0");
        QCOMPARE(m_screen->messages.texts(), QStringList{QStringLiteral("金额不是数字：abc")});
        // The refused filter empties the list rather than leaving the earlier unfiltered rows on
        // screen.
        QCOMPARE(form->dataSet()->recordCount(), 0);
        // With the separator read, the bound is 1000, so only the 1500 row stays: 1 record.
        form->findChild<QLineEdit *>(QStringLiteral("AmountFromBox"))->setText(QStringLiteral("1,000.00"));
        press(*form, "KindButton0");
        QCOMPARE(form->dataSet()->recordCount(), 1);
    }

    // Bookkeeping columns read as a clerk's words; derived columns wait behind the column chooser.
    void columnsAClerkReads()
    {
        auto form = shownForm();
        DataGrid *grid = form->grid();
        const auto titleOf = [&](const QString &name) {
            // Asks the model for the title of the column that shows the named field.
            return grid->model()->headerData(grid->columnOfField(name), Qt::Horizontal).toString();
        };
        QCOMPARE(titleOf(QStringLiteral("id")), QStringLiteral("编号"));
        QCOMPARE(titleOf(QStringLiteral("Flag")), QStringLiteral("审核标志"));
        QCOMPARE(titleOf(QStringLiteral("printcount")), QStringLiteral("打印次数"));
        QVERIFY(grid->isColumnVisible(grid->columnOfField(QStringLiteral("金额"))));
        // Fields derived from another (amount in words, year of a date) exist in the grid but
        // start hidden.
        QVERIFY(!grid->isColumnVisible(grid->columnOfField(QStringLiteral("金额_金额大写"))));
        QVERIFY(!grid->isColumnVisible(grid->columnOfField(QStringLiteral("付款日期_小写年"))));
    }

    // The kind buttons stay put while the filter groups show and hide.
    void kindButtonsStayPut()
    {
        auto form = shownForm();
        // A fixed size, so that positions are compared under one layout.
        form->resize(1000, 700);
        const auto *cash = form->findChild<QPushButton *>(QStringLiteral("KindButton5"));
        // Lets the layout settle before the first position is taken; each switch below does the
        // same before it measures.
        QCoreApplication::processEvents();
        const QPoint before = cash->mapTo(form.get(), QPoint());
        // Waybill, outgoing detail, stock and another cheque kind show and hide different filter
        // groups, yet button 5 must not move.
        for (const char *kind : {"KindButton4", "KindButton6", "KindButton9", "KindButton1"}) {
            press(*form, kind);
            QCoreApplication::processEvents();
            QCOMPARE(cash->mapTo(form.get(), QPoint()), before);
        }
    }

    // The footer stays under its columns when the screen comes back from behind another one.
    void footerStaysUnderTheGrid()
    {
        QMdiArea area;
        area.resize(1100, 700);
        // addSubWindow reparents the form to the MDI area, which therefore deletes it together
        // with the area at the end of the test.
        auto *form = new TDbQueryForm(nullptr);
        QMdiSubWindow *history = area.addSubWindow(form);
        QMdiSubWindow *other = area.addSubWindow(new QLabel(QStringLiteral("另一个窗口")));
        area.show();
        history->showMaximized();
        // Gives the maximized window time to lay out the grid and its footer before anything is
        // measured.
        QTest::qWait(50);
        DataGrid *grid = form->grid();
        GridFooter *footer = grid->findChild<GridFooter *>();
        QVERIFY(footer);
        // QRect::bottom is top + height - 1, so the footer sits flush when its top is one pixel
        // past the viewport's bottom.
        const auto underTheRows = [&] { return footer->geometry().top() == grid->viewport()->geometry().bottom() + 1; };
        QVERIFY(underTheRows());
        // Two rounds: the other window is raised, the area shrinks by 40×30 while the history
        // screen is hidden, and then the history screen is maximized again.
        for (int round = 0; round < 2; ++round) {
            area.setActiveSubWindow(other);
            other->showMaximized();
            QTest::qWait(30);
            area.resize(area.width() - 40, area.height() - 30);
            QTest::qWait(30);
            area.setActiveSubWindow(history);
            history->showMaximized();
            QTest::qWait(50);
            QVERIFY(underTheRows());
            // The footer spans the row header plus the viewport, so that its cells line up under
            // their columns.
            QCOMPARE(footer->width(), grid->viewport()->width() + grid->verticalHeader()->width());
        }
    }
};

// Builds the test executable's main around this class.
QTEST_MAIN(TestHistoryImports)
#include "tst_historyimports.moc"
