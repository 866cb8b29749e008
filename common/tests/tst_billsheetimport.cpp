/*
 * Runs ReadExcel end to end: each test writes a sheet file, imports it into 银行转帐单 or 单位表, and
 * reads back the stored rows with the sqlite3 shell and the shown messages through MessageScript.
 * The return value is the number of rows imported, 0 when nothing was imported, or -1 for a
 * refused or failed import. first receives the first new RefNo, or the first new row id when no
 * kind is given. Bs_SysSet.SysNoteId starts at 10000, and every refusal or rollback must leave it
 * there.
 */
#include "MessageScript.h"
#include "TestProgramFolder.h"
#include "helpers/CraftedXls.h"
#include "helpers/RowStreamFixtures.h"
#include "helpers/SpreadsheetFixtures.h"
#include "SqliteShell.h"

#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "gui/dbfun/ReadExcel.h"

#include <QFile>
#include <QtTest>

// Spreadsheet import into bill tables, from files written by xlwt (.xls) and openpyxl (.xlsx).
class TestBillSheetImport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageScript> m_messages;

    QString sheet(const QString &name, const QString &rowsJson)
    {
        // Fetches the suffix column of the running test's data, so every test calling this helper
        // needs that column. Each call writes the same tmp path, replacing the previous file.
        QFETCH(QString, suffix);
        const QString path = m_folder->file("tmp/import" + suffix);
        const ToolRun made = MakeSheetFromRows(path, name, rowsJson);
        // qFatal ends the whole run, since nothing can be checked without the file.
        if (made.exitCode != 0)
            qFatal("fixture: %s", made.errors.constData());
        return path;
    }
    QStringList rows(const QString &sql) const { return SqliteShellRows(m_folder->databasePath(), sql); }
    QString counter() const { return rows("select SysNoteId from Bs_SysSet").join(','); }
    // Not a slot, so QtTest does not run it; the _data slots call it to share the two suffixes.
    void formats_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("xls") << ".xls";
        QTest::newRow("xlsx") << ".xlsx";
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        // The shipped formats are removed, so the default for 支票 inserted below is the only one
        // these tests rely on, and a kind such as 电汇单 has none.
        m_folder->removeShippedFormats();
        m_messages = std::make_unique<MessageScript>();
        ExecTmpQuery(CurAdo, "insert into p_NoteList (RefNo, NoteName, NoteNameType, NoteType, DataTablename, \"default\", DefNote) "
                             "values ('5001', '支票默认', '支票类', '支票', '银行转帐单', '是', 1)");
    }
    void cleanup()
    {
        m_messages.reset();
        m_folder.reset();
    }

    void rowsBecomeNewBills_data() { formats_data(); }
    void rowsBecomeNewBills()
    {
        // The sheet's id, RefNo, Flag, NoteName, dis, printcount and RefAutoid are overwritten by
        // the import's own values, and 未知列 is dropped. Row 5 has text only in column 14, right of
        // the last header, and imports nothing, so the blank row 4 before it is not refused. The
        // short row 3 stores the text "001" with its zeros, and 0.07 fills just 柒分 and fen 7.
        const QString path = sheet("支票", R"([
            ["金额", "付款日期", "付款账户", "用途", "未知列", "id", "RefNo", "Flag", "NoteName", "dis", "printcount", "RefAutoid"],
            [1234567.89, {"date": "2024-03-05"}, 6222021234567890, "货款", "x", 77, "999", 1, "假格式", 1, 5, 9],
            [0.07, null, "001", "零钱"],
            [],
            [null, null, null, null, null, null, null, null, null, null, null, null, null, "表外备注"]])");
        qint64 first = 0;
        QCOMPARE(ReadExcel(CurAdo, "支票", "银行转帐单", path, first), 2);
        QCOMPARE(first, 10001);
        QCOMPARE(m_messages->shown().size(), 0);
        QCOMPARE(rows("select id, RefNo, NoteName, NoteTypeName, Flag, dis, printcount, RefAutoid, 金额, 付款日期, 付款账户, 用途, "
                      "金额_金额大写, 金额_小写分, 付款日期_小写年, 付款日期_大写日 from 银行转帐单 order by id"),
                 (QStringList{"1|10001|支票默认|支票类|-1|0|0|0|1234567.89|2024-03-05|6222021234567890|货款|"
                              "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分|9|2024|零伍",
                              "2|10002|支票默认|支票类|-1|0|0|0|0.07||001|零钱|柒分|7||"}));
    }

    // An .xls whose values are formulas, as offices keep computed amounts: every stored result
    // arrives (the records as a spreadsheet program writes them; the reader's own test holds
    // them against xlrd).
    void xlsFormulaResultsArrive()
    {
        using namespace CraftedXls;
        QByteArray cells;
        const QStringList header{"金额", "付款日期", "用途", "付款账户", "收款人名称"};
        for (int column = 0; column < header.size(); ++column)
            cells += label(0, quint16(column), header[column]);
        // Style 2 is the built-in date format, so the stored serial 46365 arrives as 2026-12-09.
        // Text results arrive through STRING records, and 00110002 keeps its leading zeros.
        cells += numberFormula(1, 0, 1234.5) + numberFormula(1, 1, 46365, 2) + textFormula(1, 2, "公式公司")
                 + textFormula(1, 3, "00110002") + label(1, 4, "甲");
        const QString path = m_folder->file("tmp/formulas.xls");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = workbook({{"支票", cells}}, styles("yyyy-mm-dd"));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        qint64 first = 0;
        QCOMPARE(ReadExcel(CurAdo, "支票", "银行转帐单", path, first), 1);
        QCOMPARE(m_messages->shown().size(), 0);
        QCOMPARE(rows("select 金额, 付款日期, 用途, 付款账户, 收款人名称 from 银行转帐单"),
                 QStringList{"1234.5|2026-12-09|公式公司|00110002|甲"});
    }

    void manyRowsGetDistinctRefNos()
    {
        const QString path = m_folder->file("tmp/many.xlsx");
        // 10000 data rows with amounts i + 0.25 under a two-column header.
        const ToolRun made = runPython(QStringLiteral("import openpyxl, sys\n"
                                                      "book = openpyxl.Workbook(); sheet = book.active; sheet.title = '支票'\n"
                                                      "sheet.append(['金额', '用途'])\n"
                                                      "for i in range(1, 10001): sheet.append([i + 0.25, '第%d张' % i])\n"
                                                      "book.save(sys.argv[1])\n"),
                                       {path});
        QVERIFY2(made.exitCode == 0, made.errors.constData());
        qint64 first = 0;
        QCOMPARE(ReadExcel(CurAdo, "支票", "银行转帐单", path, first), 10000);
        QCOMPARE(first, 10001);
        // RefNos 10001 to 20000 are drawn one per row with none repeated, and the counter ends on
        // the last one drawn.
        QCOMPARE(rows("select count(distinct RefNo), min(cast(RefNo as integer)), max(cast(RefNo as integer)), count(*) from 银行转帐单"),
                 QStringList{"10000|10001|20000|10000"});
        QCOMPARE(counter(), QStringLiteral("20000"));
        // The last row's 10000.25 gives 壹万元贰角伍分.
        QCOMPARE(rows("select 用途, 金额_金额大写 from 银行转帐单 where RefNo = '20000'"), QStringList{"第10000张|壹万元贰角伍分"});
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        for (const char *suffix : {".xls", ".xlsx"}) {
            // A wrong first sheet name gives -1, while a kind without a default format gives 0;
            // each shows exactly one message.
            QTest::addRow("wrong sheet %s", suffix) << suffix << "进账单" << "支票" << -1 << "当前导入的单据类型不正确：文件的第一个工作表应名为“支票”（现在是“进账单”），第一行写列名，从第二行起每行一张单据";
            QTest::addRow("no default format %s", suffix) << suffix << "电汇单" << "电汇单" << 0 << "应先设置默认单据";
        }
    }
    void refusals()
    {
        QFETCH(QString, sheetName);
        QFETCH(QString, kind);
        QFETCH(int, result);
        QFETCH(QString, message);
        const QString path = sheet(sheetName, R"([["金额"], [5]])");
        qint64 first = 0;
        QCOMPARE(ReadExcel(CurAdo, kind, "银行转帐单", path, first), result);
        QCOMPARE(m_messages->texts(), QStringList{message});
        // Neither refusal writes a row.
        QCOMPARE(rows("select count(*) from 银行转帐单"), QStringList{"0"});
    }

    // Sheets that would leave data behind unseen: refused naming the row, the column and why,
    // with nothing written and no number drawn.
    void badSheetsAreRefused_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("rowsJson");
        QTest::addColumn<QString>("message");
        for (const char *suffix : {".xls", ".xlsx"}) {
            QTest::addRow("rows after a blank row %s", suffix)
                << suffix << R"([["金额", "用途"], [1, "甲"], [], [2, "乙"]])"
                << "第3行是空行，其后第4行还有数据，没有导入：请删去空行后再导入";
            // 6222021234567889123 has more digits than a double holds, so the file stores
            // 6222021234567888896, and the message quotes that number.
            QTest::addRow("19-digit account typed as a number %s", suffix)
                << suffix << R"([["金额", "付款账户"], [1, 6222021234567890], [2, 6222021234567889123]])"
                << "第3行“付款账户”列数据有误，导入已全部撤销：数字6222021234567888896位数太多，"
                   "电子表格中已不是原来的数字，请把这一列设为文本后重新输入";
            QTest::addRow("150 characters into a 100-character column %s", suffix)
                << suffix << QStringLiteral(R"([["金额", "用途"], [1, "%1"]])").arg(QString(150, QChar(u'长')))
                << "第2行“用途”列数据有误，导入已全部撤销：文字有150个字，这一列最多100个字";
            // Column 2 has no header but holds data in row 3, so the refusal names that row. The
            // same empty header with no data below it imports, as columnsRightOfAMergedTitleImport
            // shows.
            QTest::addRow("data under the second half of a merged title %s", suffix)
                << suffix << R"([["金额", null, "用途"], [1, null, "甲"], [2, "账户?", "乙"]])"
                << "第3行数据有误，导入已全部撤销：第2列有数据，但这一列第一行没有列名：合并的表头请拆开，每一列都写上列名";
        }
    }
    void badSheetsAreRefused()
    {
        QFETCH(QString, rowsJson);
        QFETCH(QString, message);
        const QString path = sheet("支票", rowsJson);
        qint64 first = 0;
        QCOMPARE(ReadExcel(CurAdo, "支票", "银行转帐单", path, first), -1);
        QCOMPARE(m_messages->texts(), QStringList{message});
        QCOMPARE(rows("select count(*) from 银行转帐单"), QStringList{"0"});
        // The counter is back at 10000, so no RefNo stays used by the refused import.
        QCOMPARE(counter(), "10000");
    }

    // An amount the bill prints to the fen (digit boxes, capitals) takes two decimals; a money
    // column without them (a unit price) takes four. More is refused, as the sheet shows the
    // figure: a computed 0.1+0.2 is 0.3.
    void amountDecimals_data()
    {
        // The messages name row 3 because the header is row 1 and the good row [1, 1] is row 2.
        // Binary noise such as 0.30000000000000004 rounds to 0.3 and is not refused. 0.125 has
        // three decimals and is refused in 金额 whether typed as a number or as text.
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("rowsJson");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral("第3行“%1”列数据有误，导入已全部撤销：%2");
        for (const char *suffix : {".xls", ".xlsx"}) {
            QTest::addRow("cents and a four-decimal price %s", suffix)
                << suffix << R"([["金额", "单价"], [0.12, 0.1234], [7, 12.5]])" << QStringList{"0.12|0.1234", "7|12.5"} << "";
            QTest::addRow("computed amount with binary noise %s", suffix)
                << suffix << R"([["金额", "单价"], [0.30000000000000004, 1.0000000000000002]])" << QStringList{"0.3|1"} << "";
            QTest::addRow("amount typed as text %s", suffix)
                << suffix << R"([["金额", "单价"], ["12.50", "0.5000"]])" << QStringList{"12.5|0.5"} << "";
            QTest::addRow("three decimals in an amount %s", suffix)
                << suffix << R"([["金额", "单价"], [1, 1], [0.125, 1]])" << QStringList{}
                << refused.arg("金额", "金额0.125超过两位小数，这一列的金额只到分，请改为两位小数后再导入");
            QTest::addRow("three decimals as text %s", suffix)
                << suffix << R"([["金额", "单价"], [1, 1], ["0.125", 1]])" << QStringList{}
                << refused.arg("金额", "金额0.125超过两位小数，这一列的金额只到分，请改为两位小数后再导入");
            QTest::addRow("five decimals in a price %s", suffix)
                << suffix << R"([["金额", "单价"], [1, 1], [1, 0.12345]])" << QStringList{}
                << refused.arg("单价", "数字0.12345超过四位小数，这一列最多四位小数，请改正后再导入");
        }
    }
    void amountDecimals()
    {
        QFETCH(QString, rowsJson);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);
        // A unit price beside the amount: a money field with neither digit boxes nor capitals.
        ExecTmpQuery(CurAdo, "alter table 银行转帐单 add 单价 money");
        ExecTmpQuery(CurAdo, "insert into p_TableFields (RefNo, seqno, FieldName, FieldType, LEN, smalltype, BigType, "
                             "CheckItems, flag, readonly, Type) select RefNo, 99, '单价', '金额', 0, '', '', '', 0, 0, 0 "
                             "from p_tables where TableName = '银行转帐单'");
        const QString path = sheet("支票", rowsJson);
        qint64 first = 0;
        // A clean import returns its row count, and a refusal returns -1 and stores nothing.
        QCOMPARE(ReadExcel(CurAdo, "支票", "银行转帐单", path, first), message.isEmpty() ? int(stored.size()) : -1);
        QCOMPARE(m_messages->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(rows("select 金额, 单价 from 银行转帐单 order by id"), stored);
        // The counter rises by one per stored row, and a refusal leaves it at 10000.
        QCOMPARE(counter(), message.isEmpty() ? QString::number(10000 + stored.size()) : QStringLiteral("10000"));
    }

    // A merged title leaves an empty cell in row 1: the columns right of it still import.
    void columnsRightOfAMergedTitleImport_data() { formats_data(); }
    void columnsRightOfAMergedTitleImport()
    {
        const QString path = sheet("支票", R"([["金额", null, "用途"], [1, null, "甲"]])");
        qint64 first = 0;
        QCOMPARE(ReadExcel(CurAdo, "支票", "银行转帐单", path, first), 1);
        QCOMPARE(rows("select 金额, 用途 from 银行转帐单"), QStringList{"1|甲"});
    }

    void headerOnlyImportsNothing_data() { formats_data(); }
    void headerOnlyImportsNothing()
    {
        const QString path = sheet("支票", R"([["金额", "用途"]])");
        qint64 first = 0;
        // A header alone imports 0 rows without a message and draws no RefNo.
        QCOMPARE(ReadExcel(CurAdo, "支票", "银行转帐单", path, first), 0);
        QCOMPARE(m_messages->shown().size(), 0);
        QCOMPARE(rows("select count(*) from 银行转帐单"), QStringList{"0"});
        QCOMPARE(counter(), "10000");
    }

    void unreadableFileSaysWhy()
    {
        const QString path = m_folder->file("tmp/not.xls");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Comma-separated text under an .xls name, so the type is judged by content, not by
        // suffix.
        file.write("金额,用途\n5,x\n");
        file.close();
        qint64 first = 0;
        QCOMPARE(ReadExcel(CurAdo, "支票", "银行转帐单", path, first), -1);
        QCOMPARE(m_messages->texts(), QStringList{"文件不是有效的Excel文件"});
    }

    void aFailingRowRollsEverythingBack_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("badRow");
        QTest::addColumn<QString>("where");
        for (const char *suffix : {".xls", ".xlsx"}) {
            // Row 3 fails in three ways: the trigger aborts on 用途 坏, 三元 is not a number, and -5 is
            // refused as an amount. The good row 4 after it must not be stored either.
            QTest::addRow("refused by the database %s", suffix) << suffix << R"([3, "坏"])" << "第3行数据有误";
            QTest::addRow("not an amount %s", suffix) << suffix << R"(["三元", "好"])" << "第3行“金额”列数据有误";
            QTest::addRow("amount out of range %s", suffix) << suffix << R"([-5, "好"])" << "第3行“金额”列数据有误";
        }
    }
    void aFailingRowRollsEverythingBack()
    {
        QFETCH(QString, badRow);
        QFETCH(QString, where);
        // The trigger makes the database, not the reader, refuse the row.
        ExecTmpQuery(CurAdo, "create trigger refuse before insert on 银行转帐单 when new.用途 = '坏' "
                             "begin select raise(abort, '用途被拒绝'); end");
        const QString path = sheet("支票", QStringLiteral(R"([["金额", "用途"], [1, "好"], %1, [2, "好"]])").arg(badRow));
        qint64 first = 0;
        QCOMPARE(ReadExcel(CurAdo, "支票", "银行转帐单", path, first), -1);
        QCOMPARE(m_messages->shown().size(), 1);
        // The message begins with the failing row, and with its column when the reader found the
        // fault.
        QVERIFY2(m_messages->lastText().startsWith(where), qPrintable(m_messages->lastText()));
        QVERIFY(m_messages->lastText().contains("导入已全部撤销"));
        QCOMPARE(rows("select count(*) from 银行转帐单"), QStringList{"0"});
        QCOMPARE(counter(), "10000");  // the numbers drawn for the rows are given back too
    }

    void withoutKindTheRowIdIsReturned_data() { formats_data(); }
    void withoutKindTheRowIdIsReturned()
    {
        // Without a kind the import writes plain rows and returns row ids instead of RefNos.
        ExecTmpQuery(CurAdo, "create table 单位表 (autoid integer primary key autoincrement, compname text, bSelf int)");
        ExecTmpQuery(CurAdo, "insert into 单位表 (compname) values ('旧')");
        ExecTmpQuery(CurAdo, "delete from 单位表");  // the counter goes on at 2
        // The sheet's AUTOID values are not used, and headers match columns whatever their letter
        // case: CompName to compname, bself to bSelf.
        const QString path = sheet("Sheet1", R"([["AUTOID", "CompName", "bself"], [50, "甲", 1], [51, "乙", 0]])");
        qint64 first = 0;
        QCOMPARE(ReadExcel(CurAdo, QString(), "单位表", path, first), 2);
        // The autoincrement counter, left at 1 by the deleted row, gives ids 2 and 3.
        QCOMPARE(first, 2);
        QCOMPARE(rows("select autoid, compname, bSelf from 单位表 order by autoid"), (QStringList{"2|甲|1", "3|乙|0"}));
    }

    // Row 2 comes back after row 3 was read: the rows written as they came are rolled back and
    // the sheet is imported again, read whole, in row order.
    void rowsStoredOutOfOrderImportInRowOrder()
    {
        ExecTmpQuery(CurAdo, "create table 单位表 (autoid integer primary key autoincrement, compname text, bSelf int)");
        const QString path = m_folder->file("tmp/back.xlsx");
        // Row 2 appears twice, before and after row 3, each time with one of its cells.
        const ToolRun made = MakeHandWrittenSheet(
            path, R"(<row r="1"><c t="inlineStr"><is><t>compname</t></is></c><c t="inlineStr"><is><t>bSelf</t></is></c></row>)"
                  R"(<row r="2"><c r="A2" t="inlineStr"><is><t>乙</t></is></c></row>)"
                  R"(<row r="3"><c r="A3" t="inlineStr"><is><t>丙</t></is></c></row>)"
                  R"(<row r="2"><c r="B2"><v>1</v></c></row>)");
        QVERIFY2(made.exitCode == 0, made.errors.constData());
        qint64 first = 0;
        QCOMPARE(ReadExcel(CurAdo, QString(), "单位表", path, first), 2);
        QCOMPARE(first, 1);
        // Both halves of row 2 merge into one row 乙 with bSelf 1, stored ahead of 丙, whose bSelf
        // stays null. The rolled-back first pass leaves no gap, and the ids start at 1.
        QCOMPARE(rows("select autoid, compname, bSelf from 单位表 order by autoid"), (QStringList{"1|乙|1", "2|丙|"}));
    }
};

QTEST_MAIN(TestBillSheetImport)
#include "tst_billsheetimport.moc"
