/*
 * Qt Test suite that checks how bill tables are created and updated, how bill-number indexes are
 * kept, how columns are listed and typed, and how a bill's dependent rows are deleted, each
 * against a fresh program database. Before every test function, and before every data row of a
 * data-driven one, init opens a new TestProgramFolder database and installs a MessageScript that
 * captures the messages the code under test shows. Results are read back through
 * SqliteShellColumns and SqliteShellRows on the database file, or through CurAdo. Expected column
 * lists are "name TYPE" strings, and the fixed bookkeeping columns are stripped with
 * kLeading.size().
 */
#include "MessageScript.h"
#include "TestProgramFolder.h"
#include "SqliteShell.h"

#include "core/db/AdoFunc.h"
#include "core/db/TableCatalog.h"
#include "core/dbfun/BillColumns.h"
#include "core/dbfun/BillNumberIndex.h"
#include "core/dbfun/DeleteNoteTable.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/PubDm.h"
#include "gui/dbfun/CreateOrUpdataMainTable.h"

#include <QtTest>

// Registers TableFieldDef with Qt's metatype system so QTest::addColumn<TableFieldDef> and QFETCH
// can carry definitions in data rows; Defs is used the same way in refusalSaysWhy.
Q_DECLARE_METATYPE(TableFieldDef)

using Defs = QList<TableFieldDef>;

namespace {

// Fixed columns that every created bill table starts with, in this order and spelling, as
// SqliteShellColumns reports them; tests either prepend this list or drop its size from the front
// of the actual columns.
const QStringList kLeading = {"id INTEGER", "NoteTypeName VARCHAR(30)", "NoteName VARCHAR(30)", "Refno VARCHAR(10)",
                              "RefAutoid INT", "printcount INT", "Flag INT", "dis INT", "sel BIT"};

// Fills every TableFieldDef member the tests use; the defaults (length 0, empty options and check
// items) give a plain column, e.g. field("备注", "备注") becomes "备注 TEXT".
TableFieldDef field(const QString &name, const QString &type, int len = 0, const QString &small = {},
                    const QString &big = {}, const QString &items = {})
{
    TableFieldDef def;
    def.fieldName = name;
    def.fieldType = type;
    def.len = len;
    def.smallType = small;
    def.bigType = big;
    def.checkItems = items;
    return def;
}

// Builds count per-place column strings from the first count entries of MONEY_FIELDNAME_CH, so
// count must not exceed its length; places("金额", "_大写", 8, "VARCHAR(1)") gives 8 strings, each
// "金额_大写" plus the i-th entry plus " VARCHAR(1)".
QStringList places(const QString &field, const QString &form, int count, const QString &type)
{
    QStringList columns;
    for (int i = 0; i < count; ++i)
        columns.append(field + form + MONEY_FIELDNAME_CH.at(i) + ' ' + type);
    return columns;
}

} // namespace

class TestBillTableDdl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The script is installed only after the database is open, so messages from opening it are not
    // captured.
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        m_script = std::make_unique<MessageScript>();
    }
    void cleanup()
    {
        m_script.reset();
        m_folder.reset();
    }

    // Table and field names carry surrounding spaces, yet the expected columns use the trimmed
    // names, so creation trims both; exactly one "创建完成" message is expected.
    void moneyWithSmallSplitAndBothCapitals()
    {
        QVERIFY(CreateOrUpdataMainTable(CurAdo, QStringLiteral(" 账单 "), false,
                                        Defs{field(" 金额 ", " 金额 ", 0, "小写拆分", "合并+拆分")}));
        QCOMPARE(m_script->texts(), QStringList{"创建完成"});
        // Expected order for money with both options: the MONEY column, 12 small-case place
        // columns, the whole capital column, then 12 capital place columns.
        const QStringList expected = kLeading + QStringList{"金额 MONEY"} + places("金额", "_小写", 12, "VARCHAR(1)")
            + QStringList{"金额_金额大写 VARCHAR(50)"} + places("金额", "_大写", 12, "VARCHAR(1)");
        QCOMPARE(columns("账单"), expected);
    }

    // Each row pairs one definition with the columns expected after kLeading; dates with "合并+拆分"
    // or "大写拆分2" get no derived columns, while money with "大写拆分2" gets 8 place columns rather than
    // 12.
    void derivedColumns_data()
    {
        QTest::addColumn<TableFieldDef>("def");
        QTest::addColumn<QStringList>("expected");
        const QStringList dateParts{"年", "月", "日"};
        // Makes one VARCHAR(4) column per entry of dateParts, e.g. parts("_小写") gives "日期_小写年",
        // "日期_小写月" and "日期_小写日".
        auto parts = [&](const QString &form) {
            QStringList list;
            for (const QString &part : dateParts)
                list.append("日期" + form + part + " VARCHAR(4)");
            return list;
        };
        QTest::newRow("date, both capitals: none") << field("日期", "日期", 0, "", "合并+拆分") << QStringList{"日期 DATETIME"};
        QTest::newRow("date, short capitals: none") << field("日期", "日期", 0, "", "大写拆分2") << QStringList{"日期 DATETIME"};
        QTest::newRow("date, small split and whole capital")
            << field("日期", "日期", 0, "小写拆分", "大写合并")
            << QStringList{"日期 DATETIME"} + parts("_小写") + QStringList{"日期_大写日期 VARCHAR(50)"};
        QTest::newRow("date, capital parts") << field("日期", "日期", 0, "", "大写拆分")
                                             << QStringList{"日期 DATETIME"} + parts("_大写");
        QTest::newRow("money, short capitals") << field("金额", "金额", 0, "", "大写拆分2")
                                               << QStringList{"金额 MONEY"} + places("金额", "_大写", 8, "VARCHAR(1)");
        QTest::newRow("money, whole capital only") << field("金额", "金额", 0, "", "大写合并")
                                                   << QStringList{"金额 MONEY", "金额_金额大写 VARCHAR(50)"};
        // Check items are split on ';' and each item is trimmed, giving one VARCHAR(1) column
        // "field_item" per item next to the CHAR(len) base column.
        QTest::newRow("check items trimmed") << field("性别", "复选框", 2, "", "", " 男 ; 女 ")
                                             << QStringList{"性别 CHAR(2)", "性别_男 VARCHAR(1)", "性别_女 VARCHAR(1)"};
        QTest::newRow("check without items") << field("性别", "复选框", 2) << QStringList{"性别 CHAR(2)"};
        // A split string gets one CHAR(1) column per character position, numbered from 1, so
        // length 0 yields only the base column.
        QTest::newRow("split string of length 0") << field("密码", "拆分字符串", 0) << QStringList{"密码 CHAR(0)"};
        QTest::newRow("split string") << field("密码", "拆分字符串", 3)
                                      << QStringList{"密码 CHAR(3)", "密码_1 CHAR(1)", "密码_2 CHAR(1)", "密码_3 CHAR(1)"};
        // Split and capital options have no effect on a text type.
        QTest::newRow("options ignored on TEXT") << field("名称", "字符型", 20, "小写拆分", "合并+拆分")
                                                 << QStringList{"名称 VARCHAR(20)"};
        // A type that is blank after trimming is treated as text, giving VARCHAR(len).
        QTest::newRow("empty type is text") << field("名称", " ", 8) << QStringList{"名称 VARCHAR(8)"};
        QTest::newRow("plain types") << field("备注", "备注") << QStringList{"备注 TEXT"};
    }
    void derivedColumns()
    {
        QFETCH(TableFieldDef, def);
        QFETCH(QStringList, expected);
        // Every row can create "t" again because init gives each data row a new database.
        QVERIFY(CreateOrUpdataMainTable(CurAdo, "t", false, Defs{def}));
        QCOMPARE(columns("t").mid(kLeading.size()), expected);
    }

    // With no definitions passed, they are read from p_tables and p_TableFields matched on RefNo
    // and ordered by seqno; the rows are inserted with seqno 2 first, yet 甲 (seqno 1) must come
    // first.
    void definitionsReadFromTheDatabase()
    {
        ExecTmpQuery(CurAdo, "insert into p_tables (RefNo, TableName) values ('9001', '样表')");
        ExecTmpQuery(CurAdo, "insert into p_TableFields (RefNo, seqno, FieldName, FieldType, LEN) values "
                             "('9001', 2, '乙', '整数', 0), ('9001', 1, '甲', '字符型', 12)");
        QVERIFY(CreateOrUpdataMainTable(CurAdo, "样表", false));
        QCOMPARE(columns("样表").mid(kLeading.size()), (QStringList{"甲 VARCHAR(12)", "乙 INT"}));
    }

    void updateAltersInPlaceAndAdds()
    {
        // The first pass creates 名称 as VARCHAR(10); the update below widens it to 50, keeps 数量 and
        // appends a date with small split parts.
        QVERIFY(CreateOrUpdataMainTable(CurAdo, "t", false, Defs{field("名称", "字符型", 10), field("数量", "整数")}));
        // A hand-made index that must survive the update.
        ExecTmpQuery(CurAdo, "create index t_名称 on t (名称)");
        for (const char *name : {"甲", "乙", "丙"})
            ExecTmpQuery(CurAdo, "insert into t (名称, 数量) values (?, 7)", {QString::fromUtf8(name)});
        ExecTmpQuery(CurAdo, "delete from t where id = 3");
        // Cleared so the texts compared below hold only the update's message.
        m_script->clear();

        QVERIFY(CreateOrUpdataMainTable(CurAdo, "t", true,
                                        Defs{field("名称", "字符型", 50), field("数量", "整数"), field("日期", "日期", 0, "小写拆分")}));
        QCOMPARE(m_script->texts(), QStringList{"更新完成"});
        QCOMPARE(columns("t").mid(kLeading.size()),
                 (QStringList{"名称 VARCHAR(50)", "数量 INT", "日期 DATETIME", "日期_小写年 VARCHAR(4)", "日期_小写月 VARCHAR(4)",
                              "日期_小写日 VARCHAR(4)"}));
        // The rows, their ids and the values survive the update; id 3 stays absent because it was
        // deleted.
        QCOMPARE(SqliteShellRows(m_folder->databasePath(), "select id, 名称, 数量 from t order by id"),
                 (QStringList{"1|甲|7", "2|乙|7"}));
        QCOMPARE(SqliteShellRows(m_folder->databasePath(), "select name from sqlite_master where type = 'index' and tbl_name = 't'"),
                 QStringList{"t_名称"});
        // The rebuilt table still never hands out the deleted highest id again.
        ExecTmpQuery(CurAdo, "insert into t (名称) values ('丁')");
        QCOMPARE(SelTableIntValue(CurAdo, "select max(id) from t"), 4);
    }

    // Updating with identical definitions must leave the stored CREATE statement unchanged, so an
    // unchanged table is not rebuilt.
    void unchangedTypeLeavesTableAlone()
    {
        const Defs defs{field("名称", "字符型", 10)};
        QVERIFY(CreateOrUpdataMainTable(CurAdo, "t", false, defs));
        const QString before = SelTableStringValue(CurAdo, "select sql from sqlite_master where name = 't'");
        QVERIFY(CreateOrUpdataMainTable(CurAdo, "t", true, defs));
        QCOMPARE(SelTableStringValue(CurAdo, "select sql from sqlite_master where name = 't'"), before);
    }

    // Create mode on an existing table and update mode on a missing one both return false, show
    // one message and change nothing; update mode does not fall back to creating the table.
    void nothingToDo()
    {
        QVERIFY(CreateOrUpdataMainTable(CurAdo, "t", false, Defs{field("名称", "字符型", 10)}));
        const QStringList before = columns("t");
        m_script->clear();
        QVERIFY(!CreateOrUpdataMainTable(CurAdo, "t", false, Defs{field("新", "整数")}));
        QCOMPARE(m_script->texts(), QStringList{"数据表t已经存在"});
        QCOMPARE(columns("t"), before);

        QVERIFY(!CreateOrUpdataMainTable(CurAdo, "无表", true, Defs{field("新", "整数")}));
        QCOMPARE(m_script->lastText(), QStringLiteral("数据表无表不存在,应先创建"));
        QVERIFY(!IsTableExists(CurAdo, "无表"));
    }

    void failureHalfWayLeavesSchemaUnchanged()
    {
        // Create: two columns of one name are refused before the table is made.
        QVERIFY(!CreateOrUpdataMainTable(CurAdo, "t", false, Defs{field("名称", "字符型", 10), field("名称", "整数")}));
        QCOMPARE(m_script->lastText(), QStringLiteral("创建错误：字段名称\"名称\"重复"));
        QVERIFY(!IsTableExists(CurAdo, "t"));

        // Update: a column is added, then the rebuild for a changed type fails (its work table is taken).
        QVERIFY(CreateOrUpdataMainTable(CurAdo, "t", false, Defs{field("名称", "字符型", 10)}));
        const QStringList before = columns("t");
        // Occupying the name used for the rebuild makes the type change fail after the new column
        // 新 would already have been added; the column list compared below shows that this addition
        // is undone as well.
        ExecTmpQuery(CurAdo, "create table t__rebuild (x int)");
        QVERIFY(!CreateOrUpdataMainTable(CurAdo, "t", true, Defs{field("新", "整数"), field("名称", "字符型", 40)}));
        // The reason follows: here the database's own.
        QVERIFY2(m_script->lastText().startsWith(QStringLiteral("更新错误：")) && m_script->lastText().contains(QStringLiteral("t__rebuild")),
                 qPrintable(m_script->lastText()));
        QCOMPARE(columns("t"), before);
    }

    // Deleting the highest id and inserting again gives 4, not 3, so a freshly created table also
    // never reuses ids.
    void idsNeverReused()
    {
        QVERIFY(CreateOrUpdataMainTable(CurAdo, "t", false, Defs{field("名称", "字符型", 10)}));
        for (int i = 0; i < 3; ++i)
            ExecTmpQuery(CurAdo, "insert into t (名称) values ('x')");
        ExecTmpQuery(CurAdo, "delete from t where id = 3");
        ExecTmpQuery(CurAdo, "insert into t (名称) values ('y')");
        QCOMPARE(SqliteShellRows(m_folder->databasePath(), "select id from t where 名称 = 'y'"), QStringList{"4"});
    }

    // Each row is one definition that must be refused; the test puts it after a valid field 前, so
    // the refusal has to come before anything is built.
    void invalidDefinitionRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<TableFieldDef>("def");
        QTest::newRow("quote in table name") << "t\"x" << field("名称", "字符型", 10);
        QTest::newRow("bracket in field name") << "t" << field("名[称]", "字符型", 10);
        QTest::newRow("control character") << "t" << field("名\t称", "字符型", 10);
        QTest::newRow("empty field name") << "t" << field("  ", "字符型", 10);
        QTest::newRow("apostrophe in check item") << "t" << field("性别", "复选框", 1, "", "", "男;女'");
        QTest::newRow("empty check item") << "t" << field("性别", "复选框", 1, "", "", "男;;女");
        QTest::newRow("unknown field type") << "t" << field("名称", "货币", 10);
    }
    void invalidDefinitionRefused()
    {
        QFETCH(QString, table);
        QFETCH(TableFieldDef, def);
        QVERIFY(!CreateOrUpdataMainTable(CurAdo, table, false, Defs{field("前", "整数"), def}));
        // Exactly one message is expected, with the common "创建错误：名称或字段类型" prefix.
        QCOMPARE(m_script->texts().size(), 1);
        QVERIFY2(m_script->lastText().startsWith(QStringLiteral("创建错误：名称或字段类型\"")), qPrintable(m_script->lastText()));
        // The table name is trimmed before the check because names are trimmed when tables are
        // made.
        QVERIFY(!IsTableExists(CurAdo, table.trimmed()));
    }

    // "创建错误" and "更新错误" say what to change in the definition; nothing is built or altered.
    void refusalSaysWhy_data()
    {
        // Duplicate names and built-in column names are compared without regard to letter case
        // (Code/CODE, ID, flag), and so are reserved program table names (P_NOTELIST); the message
        // quotes the name as the definition spelled it.
        QTest::addColumn<QString>("table");
        QTest::addColumn<Defs>("defs");
        QTest::addColumn<QString>("reason");
        QTest::newRow("same field twice") << "t" << Defs{field("名称", "字符型", 10), field("名称", "整数")}
                                          << "字段名称\"名称\"重复";
        QTest::newRow("same field in other letters") << "t" << Defs{field("Code", "字符型", 10), field("CODE", "整数")}
                                                     << "字段名称\"CODE\"重复";
        QTest::newRow("field named id") << "t" << Defs{field("id", "整数")}
                                        << "字段名称\"id\"与数据表自带的字段重名（id、NoteTypeName、NoteName、Refno、RefAutoid、"
                                           "printcount、Flag、dis、sel不能用作字段名称）";
        QTest::newRow("field named ID") << "t" << Defs{field("ID", "字符型", 5)}
                                        << "字段名称\"ID\"与数据表自带的字段重名（id、NoteTypeName、NoteName、Refno、RefAutoid、"
                                           "printcount、Flag、dis、sel不能用作字段名称）";
        QTest::newRow("field named flag") << "t" << Defs{field("flag", "整数")}
                                          << "字段名称\"flag\"与数据表自带的字段重名（id、NoteTypeName、NoteName、Refno、RefAutoid、"
                                             "printcount、Flag、dis、sel不能用作字段名称）";
        // Derived names count as clashes too: a split or check column such as "号_码_1" made by one
        // field may not equal a field name or a column made by another field.
        QTest::newRow("made column clashes with a field")
            << "t" << Defs{field("金额_金额大写", "字符型", 50), field("金额", "金额", 0, "", "大写合并")}
            << "字段\"金额\"生成的字段\"金额_金额大写\"与字段\"金额_金额大写\"重名";
        QTest::newRow("made columns clash")
            << "t" << Defs{field("号_码", "拆分字符串", 1), field("号", "复选框", 1, "", "", "码_1")}
            << "字段\"号\"生成的字段\"号_码_1\"与字段\"号_码\"生成的字段重名";
        QTest::newRow("split column clashes with a field")
            << "t" << Defs{field("号码", "拆分字符串", 3), field("号码_2", "整数")}
            << "字段名称\"号码_2\"与字段\"号码\"生成的字段重名";
        QTest::newRow("program table") << "Bs_User" << Defs{field("名称", "字符型", 10)}
                                       << "\"Bs_User\"是本程序自己使用的数据表，不能作为单据的数据表";
        QTest::newRow("program table in other letters") << "P_NOTELIST" << Defs{field("名称", "字符型", 10)}
                                                        << "\"P_NOTELIST\"是本程序自己使用的数据表，不能作为单据的数据表";
        QTest::newRow("SQLite's own table") << "sqlite_sequence" << Defs{field("名称", "字符型", 10)}
                                            << "\"sqlite_sequence\"是本程序自己使用的数据表，不能作为单据的数据表";
    }
    void refusalSaysWhy()
    {
        QFETCH(QString, table);
        QFETCH(Defs, defs);
        QFETCH(QString, reason);
        // Snapshot of the whole schema before the refused create, compared at the end for the
        // reserved table names.
        const QStringList schema = SqliteShellRows(m_folder->databasePath(), "select type, name, sql from sqlite_master order by name");
        QVERIFY(!CreateOrUpdataMainTable(CurAdo, table, false, defs));
        QCOMPARE(m_script->texts(), QStringList{QStringLiteral("创建错误：") + reason});
        // An existing table is never altered by an update either.
        if (!IsTableExists(CurAdo, table))
            QVERIFY(CreateOrUpdataMainTable(CurAdo, table, false, Defs{field("名称", "字符型", 10)}));
        const QStringList built = SqliteShellRows(m_folder->databasePath(), "select type, name, sql from sqlite_master order by name");
        m_script->clear();
        // The same definitions in update mode must be refused with the same reason under the
        // "更新错误：" prefix, and the schema must not change.
        QVERIFY(!CreateOrUpdataMainTable(CurAdo, table, true, defs));
        QCOMPARE(m_script->texts(), QStringList{QStringLiteral("更新错误：") + reason});
        QCOMPARE(SqliteShellRows(m_folder->databasePath(), "select type, name, sql from sqlite_master order by name"), built);
        // For reserved names no table was created in between, so the schema after both refusals
        // must still equal the first snapshot.
        if (table != QLatin1String("t"))
            QCOMPARE(built, schema);
    }

    // Header tables get a unique index on the bill number (the shipped ones have it already);
    // a table whose numbers are already stored twice keeps its rows and goes without; a detail
    // table that an older version gave the index (made before its master was named) loses it,
    // at every start, so its bills keep several lines; tables only listed are left alone.
    void billNumbersMadeUnique()
    {
        // A header table (empty MainTableName) that should gain a unique RefNo index.
        ExecTmpQuery(CurAdo, "create table 新表头 (id integer, RefNo varchar(10))");
        ExecTmpQuery(CurAdo, "create table 重号表 (id integer, RefNo varchar(10))");
        // Already holds a duplicate number, so no unique index can be created on it; its
        // MainTableName is null rather than empty.
        ExecTmpQuery(CurAdo, "insert into 重号表 values (1, 'A1'), (2, 'A1')");
        ExecTmpQuery(CurAdo, "create table 新明细 (id integer, RefNo varchar(10))");
        // A detail table of 新表头 that already carries a unique RefNo index, which should be
        // dropped.
        ExecTmpQuery(CurAdo, "create table 旧明细 (id integer, RefNo varchar(10))");
        ExecTmpQuery(CurAdo, "create unique index 旧明细_RefNo on 旧明细 (RefNo)");
        // The 无此表 entry is listed but has no table, and must be skipped without error.
        ExecTmpQuery(CurAdo, "insert into p_tables (RefNo, TableName, MainTableName) values"
                             " ('9101', '新表头', ''), ('9102', '重号表', null), ('9103', '新明细', '新表头'), ('9104', '无此表', ''),"
                             " ('9105', '旧明细', '新表头')");
        const QString indexes = QStringLiteral("select name from sqlite_master where type = 'index' and name like '%_RefNo' order by name");
        const QStringList shipped = SqliteShellRows(m_folder->databasePath(), indexes);
        // The fresh database already carries indexes on RefNo, and the hand-made 旧明细 index is
        // among them here.
        QVERIFY(!shipped.isEmpty());

        // Runs twice to show that a second start leaves the same set: 旧明细 stays without its index
        // and nothing is added twice.
        for (int start = 0; start < 2; ++start) {
            EnsureUniqueBillNumbers(CurAdo);
            // Expected set: the existing indexes minus 旧明细's, plus 新表头's; 重号表 and 新明细 gain none.
            QStringList expected = shipped;
            expected.removeAll(QStringLiteral("旧明细_RefNo"));
            expected << QStringLiteral("新表头_RefNo");
            expected.sort();
            QStringList found = SqliteShellRows(m_folder->databasePath(), indexes);
            found.sort();
            QCOMPARE(found, expected);
        }
        // The duplicate rows are kept rather than removed to make the index possible.
        QCOMPARE(SqliteShellRows(m_folder->databasePath(), "select count(*) from 重号表"), QStringList{"2"});
        // The new unique index makes a repeated bill number in the header table raise
        // DatabaseError, while the two detail tables below accept repeats.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ExecTmpQuery(CurAdo, "insert into 新表头 values (1, 'B1'), (2, 'B1')"));
        ExecTmpQuery(CurAdo, "insert into 旧明细 values (1, 'B1'), (2, 'B1')");
        ExecTmpQuery(CurAdo, "insert into 新明细 values (1, 'B1'), (2, 'B1')");
    }

    void listingColumns()
    {
        // The bookkeeping names are left out only in their exact spelling.
        ExecTmpQuery(CurAdo, "create table t (id integer, notename text, NoteTypeName text, Refno varchar(10), REFAUTOID int, "
                             "printcount int, Flag int, 金额 money, 数量 int, 比率 float, 折扣 decimal(9,2), 日期 datetime, sel bit)");
        // The list starts with a stale entry to show that each call replaces the contents rather
        // than appending.
        QStringList list{"old"};
        AddTableFieldsToList(CurAdo, "t", list, 0);
        // Mode 0 drops id, NoteTypeName, Refno and printcount here; notename and REFAUTOID stay
        // because their spelling differs, and Flag and sel stay as well.
        QCOMPARE(list, (QStringList{"notename", "REFAUTOID", "Flag", "金额", "数量", "比率", "折扣", "日期", "sel"}));
        AddTableFieldsToList(CurAdo, "t", list, 1);
        // Mode 1 keeps only the int, money, float and decimal columns, leaving out text, datetime
        // and bit.
        QCOMPARE(list, (QStringList{"REFAUTOID", "Flag", "金额", "数量", "比率", "折扣"}));
        AddTableFieldsToList(CurAdo, "t", list, 2);
        QVERIFY(list.isEmpty());

        // Table and column names match without regard to case, and an unknown column or table
        // gives ColumnKind::None rather than an error.
        QCOMPARE(GetTableFieldType(CurAdo, "t", "金额"), ColumnKind::Currency);
        QCOMPARE(GetTableFieldType(CurAdo, "T", "日期"), ColumnKind::DateTime);
        QCOMPARE(GetTableFieldType(CurAdo, "t", "SEL"), ColumnKind::Boolean);
        QCOMPARE(GetTableFieldType(CurAdo, "t", "无"), ColumnKind::None);
        QCOMPARE(GetTableFieldType(CurAdo, "无表", "金额"), ColumnKind::None);
        QVERIFY(IsTableFieldsExists(CurAdo, "T", "NOTENAME"));
    }

    void deletingDependants()
    {
        // Bill tables shipped with the program database, filled here with rows that reference
        // other bills.
        ExecTmpQuery(CurAdo, "insert into 银行转帐单 (Refno, RefAutoid) values ('1', 0), ('2', 5), ('3', 6)");
        ExecTmpQuery(CurAdo, "insert into 出货单明细 (Refno, 品名) values ('7', 'a'), ('7', 'b'), ('8', 'c')");
        // Only the row whose RefAutoid equals the passed 5 is reset to 0; no row is deleted, and
        // the row holding 6 is left unchanged.
        DeleteNoteTable(CurAdo, "银行转帐单", "1", 5);
        QCOMPARE(SqliteShellRows(m_folder->databasePath(), "select Refno, RefAutoid from 银行转帐单 order by id"),
                 (QStringList{"1|0", "2|0", "3|6"}));
        // Deleting bill 7 of 出货单 removes all of its lines from 出货单明细 and leaves the lines of bill
        // 8.
        DeleteNoteTable(CurAdo, "出货单", "7", 5);
        QCOMPARE(SqliteShellRows(m_folder->databasePath(), "select 品名 from 出货单明细"), QStringList{"c"});
        DeleteNoteTable(CurAdo, "收据", "8", 1); // no detail table: nothing to do
    }

private:
    // Columns come back in table order as "name TYPE" strings, read from the database file rather
    // than through CurAdo.
    QStringList columns(const QString &table) const { return SqliteShellColumns(m_folder->databasePath(), table); }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageScript> m_script;
};

// QTEST_MAIN supplies main; the moc include after it is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestBillTableDdl)
#include "tst_billtableddl.moc"
