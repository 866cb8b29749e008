/*
 * Maps the nine field type names to declared SQLite types and expands one field definition into
 * its own column plus the derived columns that its amount, date, split or check options ask for.
 * DefinitionFault checks a whole definition before any DDL runs. BuildBillTable ties these
 * together: it refuses program tables, checks the update flag against whether the table exists,
 * requires a detail table's master to exist first, validates, then in one Transaction creates the
 * leading columns, adds or retypes every field's columns and refreshes the bill-number indexes.
 * Any CorvaneError thrown on the way becomes a Failed result carrying its message.
 */
#include "core/dbfun/BillTableDdl.h"

#include "core/db/AdoFunc.h"
#include "core/db/ColumnTypeChange.h"
#include "core/db/ShippedSchema.h"
#include "core/db/SqlName.h"
#include "core/db/TableCatalog.h"
#include "core/db/Transaction.h"
#include "core/dbfun/BillBookkeeping.h"
#include "core/dbfun/BillColumns.h"
#include "core/dbfun/BillNumberIndex.h"
#include "core/errors/CorvaneError.h"

#include <QHash>

namespace {

// The field type and option names compared below; every comparison is against the trimmed
// definition text, so the characters must match exactly.
const QString kText = QStringLiteral("字符型");
const QString kMoney = QStringLiteral("金额");
const QString kDate = QStringLiteral("日期");
const QString kCheck = QStringLiteral("复选框");
const QString kSplit = QStringLiteral("拆分字符串");
const QString kSmallSplit = QStringLiteral("小写拆分");
const QString kCapitalWhole = QStringLiteral("大写合并");
const QString kCapitalBoth = QStringLiteral("合并+拆分");
const QString kCapitalSplit = QStringLiteral("大写拆分");
const QString kCapitalSplitShort = QStringLiteral("大写拆分2");

DdlColumn textColumn(const QString &name, int len)
{
    // Dereferenced without a check because kText always yields a type, varchar(len).
    return {name, *GetFieldSqlType(kText, len)};
}

// Adds `count` one-character place columns, naming each through `nameOf` (SmallPlaceColumn or
// CapitalPlaceColumn) from the first `count` entries of MONEY_FIELDNAME_CH, so count must not
// exceed that list's size.
void addMoneyPlaces(QList<DdlColumn> &columns, const QString &field, int count, QString (*nameOf)(const QString &, const QString &))
{
    for (int i = 0; i < count; ++i)
        columns.append(textColumn(nameOf(field, MONEY_FIELDNAME_CH.at(i)), 1));
}

// One four-character column per entry of DATE_FIELDNAME_CH, wide enough to hold a year.
void addDateParts(QList<DdlColumn> &columns, const QString &field, QString (*nameOf)(const QString &, const QString &))
{
    for (const QString &part : DATE_FIELDNAME_CH)
        columns.append(textColumn(nameOf(field, part), 4));
}

// The leading columns every bill table starts with.
QString createStatement(const QString &table)
{
    // id is AUTOINCREMENT, so row ids are not reused; the eight other leading names are the ones
    // DefinitionFault's message forbids as field names.
    return QStringLiteral("create table %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, NoteTypeName varchar(30), "
                          "NoteName varchar(30), Refno varchar(10), RefAutoid int, printcount int, Flag int, "
                          "dis int, sel bit)")
        .arg(SqlName(table));
}

} // namespace

std::optional<QString> GetFieldSqlType(const QString &fieldType, int len)
{
    // An empty or all-space type means text, so "  " with len 20 gives varchar(20).
    const QString type = fieldType.trimmed();
    if (type.isEmpty() || type == kText)
        return QStringLiteral("varchar(%1)").arg(len);
    if (type == QStringLiteral("整数"))
        return QStringLiteral("int");
    if (type == kDate)
        return QStringLiteral("datetime");
    if (type == kMoney)
        return QStringLiteral("money");
    if (type == QStringLiteral("是否"))
        return QStringLiteral("bit");
    if (type == QStringLiteral("备注"))
        return QStringLiteral("text");
    if (type == QStringLiteral("小数"))
        return QStringLiteral("float");
    // Check and split fields keep a fixed-width char(len) in their own column; their per-item or
    // per-character columns come from ColumnsOfField.
    if (type == kCheck || type == kSplit)
        return QStringLiteral("char(%1)").arg(len);
    // Any other name yields nothing, which every caller here treats as an unknown field type.
    return std::nullopt;
}

QString GetFieldSqlDef(const QString &column, const QString &fieldType, int len)
{
    const std::optional<QString> type = GetFieldSqlType(fieldType, len);
    // An unknown type gives empty text, not a bare quoted name.
    return type ? SqlName(column) + ' ' + *type : QString();
}

QList<DdlColumn> ColumnsOfField(const TableFieldDef &def)
{
    // Every option is trimmed once, so stray spaces in a saved definition still select the same
    // columns.
    const QString field = def.fieldName.trimmed();
    const QString type = def.fieldType.trimmed();
    const QString small = def.smallType.trimmed();
    const QString big = def.bigType.trimmed();
    const std::optional<QString> sqlType = GetFieldSqlType(type, def.len);
    // An unknown type makes no columns at all, not even the field's own.
    if (!sqlType)
        return {};

    // The field's own column always comes first; DefinitionFault relies on that order to tell own
    // columns from derived ones.
    QList<DdlColumn> columns{{field, *sqlType}};
    const bool money = type == kMoney;
    const bool date = type == kDate;
    // Small places use every entry of MONEY_FIELDNAME_CH; only 大写拆分2 uses the shorter
    // ShortCapitalPlaceCount.
    if (money && small == kSmallSplit)
        addMoneyPlaces(columns, field, int(MONEY_FIELDNAME_CH.size()), SmallPlaceColumn);
    // One char(1) column per character, numbered from 1: a split field of len 3 gets columns
    // numbered 1, 2 and 3.
    if (type == kSplit) {
        for (int i = 1; i <= def.len; ++i)
            columns.append({SplitCharColumn(field, i), *GetFieldSqlType(kSplit, 1)});
    }
    // 合并+拆分 makes both the 50-character capital text and the full set of capital places; 大写合并
    // makes only the text.
    if (money && (big == kCapitalWhole || big == kCapitalBoth))
        columns.append(textColumn(CapitalAmountColumn(field), 50));
    if (money && (big == kCapitalSplit || big == kCapitalBoth))
        addMoneyPlaces(columns, field, int(MONEY_FIELDNAME_CH.size()), CapitalPlaceColumn);
    if (money && big == kCapitalSplitShort)
        addMoneyPlaces(columns, field, ShortCapitalPlaceCount, CapitalPlaceColumn);
    // Date options reuse the amount naming functions with date parts; 合并+拆分 and 大写拆分2 have no date
    // branch, so on a date field they add nothing.
    if (date && small == kSmallSplit)
        addDateParts(columns, field, SmallPlaceColumn);
    if (date && big == kCapitalWhole)
        columns.append(textColumn(CapitalDateColumn(field), 50));
    if (date && big == kCapitalSplit)
        addDateParts(columns, field, CapitalPlaceColumn);
    // Each item from the ";"-separated list gets a one-character tick column.
    if (type == kCheck) {
        for (const QString &item : CheckItemsOf(def.checkItems))
            columns.append(textColumn(CheckItemColumn(field, item), 1));
    }
    return columns;
}

QString ProgramTableFault(const QString &table)
{
    // Empty names are left to the name checks, so this only speaks of real program tables.
    if (table.isEmpty() || !IsProgramTable(table))
        return {};
    return QStringLiteral("\"%1\"是本程序自己使用的数据表，不能作为单据的数据表").arg(table);
}

// Returns the first fault met in a fixed order: table name, program table, then for each field in
// turn its name, type, length, check item names, a clash with bookkeeping names, and finally
// clashes among all columns made so far.
std::optional<QString> DefinitionFault(const QString &table, const QList<TableFieldDef> &defs)
{
    const auto badName = [](const QString &name) { return QStringLiteral("名称或字段类型\"%1\"不能用于数据表").arg(name); };
    if (!IsValidSqlName(table))
        return badName(table);
    if (const QString fault = ProgramTableFault(table); !fault.isEmpty())
        return fault;
    // Column names compare as SQLite compares them: without regard to letter case.
    struct Maker
    {
        QString field;
        bool own; // the field's own column, not one it makes
    };
    QHash<QString, Maker> makers;
    for (const TableFieldDef &def : defs) {
        const QString field = def.fieldName.trimmed();
        if (!IsValidSqlName(field))
            return badName(field);
        if (!GetFieldSqlType(def.fieldType, def.len))
            return badName(def.fieldType.trimmed());
        // Split strings have the smaller bound because each character becomes a column: a 拆分字符串 of
        // length 150 fails here, while a 字符型 of 150 passes.
        if (const int most = def.fieldType.trimmed() == kSplit ? kMaxSplitLength : kMaxFieldLength; def.len < 0 || def.len > most)
            return QStringLiteral("字段\"%1\"的长度%2超出0至%3").arg(field).arg(def.len).arg(most);
        if (def.fieldType.trimmed() == kCheck) {
            for (const QString &item : CheckItemsOf(def.checkItems)) {
                if (!IsValidSqlName(item))
                    return badName(item);
            }
        }
        // The field itself is refused here; derived columns get their own wording inside the loop
        // below.
        if (IsBillBookkeepingColumn(field))
            return QStringLiteral("字段名称\"%1\"与数据表自带的字段重名（id、NoteTypeName、NoteName、Refno、RefAutoid、"
                                  "printcount、Flag、dis、sel不能用作字段名称）")
                .arg(field);
        // The first column from ColumnsOfField is the field's own, and every later one is derived.
        bool own = true;
        for (const DdlColumn &column : ColumnsOfField(def)) {
            if (!own && IsBillBookkeepingColumn(column.name))
                return QStringLiteral("字段\"%1\"生成的字段\"%2\"与数据表自带的字段重名").arg(field, column.name);
            // Keys are lower-cased, so Amount and AMOUNT clash, as SQLite column names would.
            const QString key = column.name.toLower();
            const auto earlier = makers.constFind(key);
            if (earlier != makers.constEnd()) {
                // Three wordings: own against own is a duplicate field, own against derived names
                // the field that made it, derived against anything names both makers.
                if (own && earlier->own)
                    return QStringLiteral("字段名称\"%1\"重复").arg(field);
                if (own)
                    return QStringLiteral("字段名称\"%1\"与字段\"%2\"生成的字段重名").arg(field, earlier->field);
                return QStringLiteral("字段\"%1\"生成的字段\"%2\"与字段\"%3\"%4重名")
                    .arg(field, column.name, earlier->field, earlier->own ? QString() : QStringLiteral("生成的字段"));
            }
            // Reached only for a new name, because any clash has already returned.
            makers.insert(key, {field, own});
            own = false;
        }
    }
    return std::nullopt;
}

// With update it scans the existing columns case-insensitively; a match is retyped only when
// IsSameDeclaredType finds a different declared type, and nothing is added. Without update, or
// with no match, the column is appended by ALTER TABLE.
void AddOrAlterColumn(const QSqlDatabase &db, const QString &table, const QString &column, const QString &sqlType, bool update)
{
    if (update) {
        for (const TableColumn &existing : TableColumns(db, table)) {
            if (existing.name.compare(column, Qt::CaseInsensitive) != 0)
                continue;
            if (!IsSameDeclaredType(existing.declaredType, sqlType))
                ChangeColumnType(db, table, column, sqlType);
            return;
        }
    }
    ExecTmpQuery(db, QStringLiteral("alter table %1 add column %2 %3").arg(SqlName(table), SqlName(column), sqlType));
}

BillTableResult BuildBillTable(const QSqlDatabase &db, const QString &table, bool update,
                               const std::optional<QList<TableFieldDef>> &defs)
{
    // Every step uses the trimmed name, so " Bills " and "Bills" mean one table.
    const QString name = table.trimmed();
    try {
        // Said before anything else: the program's own tables are never built or altered here.
        if (IsProgramTable(name))
            return {BillTableOutcome::Failed, *DefinitionFault(name, {})};
        const bool exists = IsTableExists(db, name);
        // Creating an existing table and updating a missing one return before the schema is
        // touched, each with its own outcome so callers can tell them apart.
        if (!update && exists)
            return {BillTableOutcome::AlreadyExists, {}};
        if (update && !exists)
            return {BillTableOutcome::Missing, {}};

        // A detail table keeps its lines under its master's bill numbers: never made before it.
        const QString master = IsTableExists(db, QStringLiteral("p_tables"))
            ? SelTableStringValue(db, QStringLiteral("select MainTableName from p_tables where TableName = ?"), {name}).trimmed()
            : QString();
        // Only creation checks the master; an update goes ahead whether or not the master exists.
        if (!update && !master.isEmpty() && !IsTableExists(db, master))
            return {BillTableOutcome::Failed,
                    QStringLiteral("明细表%1的主表%2还没有创建，请先创建主表%2").arg(name, master)};
        // Given definitions take precedence over the saved ones.
        const QList<TableFieldDef> fields = defs ? *defs : ReadTableFieldDefs(db, name);
        if (const std::optional<QString> fault = DefinitionFault(name, fields))
            return {BillTableOutcome::Failed, *fault};

        // Every change after validation runs inside this transaction; a thrown error skips the
        // commit.
        Transaction transaction(db);
        if (!update)
            ExecTmpQuery(db, createStatement(name));
        for (const TableFieldDef &def : fields) {
            for (const DdlColumn &column : ColumnsOfField(def))
                AddOrAlterColumn(db, name, column.name, column.sqlType, update);
        }
        // Runs after the columns exist, so a new header table gets its RefNo index in the same
        // transaction; it covers every table listed in p_tables, not only this one.
        EnsureUniqueBillNumbers(db);
        transaction.commit();
        return {BillTableOutcome::Done, {}};
    } catch (const CorvaneError &e) {
        // Errors thrown by the helpers come back as a Failed result instead of propagating.
        return {BillTableOutcome::Failed, e.message()};
    }
}
