/*
 * Decides whether a restored database fits this version. It first indexes the tables present in
 * the database and the built-in tables by lower-cased name. It then checks each needed table and
 * its columns, and calls the database not ours when more than half of the program tables are
 * missing. Otherwise it adds the tables and columns that the backup's own bill definitions
 * (p_tables) name. It also adds columns that would make an insert fail in a table the program
 * writes. The differences are ordered and cut to a short reason for the user.
 */
#include "backup/BackupSchemaCheck.h"

#include "core/db/ShippedSchema.h"
#include "core/dbfun/BillTableDdl.h"
#include "core/dbfun/TableFieldDef.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace {

QString key(const QString &name)
{
    // SQLite matches table names without regard to case, so hash keys are lower-cased.
    return name.toLower();
}

const TableColumn *columnOf(const SchemaTable &table, const QString &name)
{
    // Linear scan, case-insensitive. The pointer returned points into table.columns and is valid
    // only while that table lives.
    for (const TableColumn &column : table.columns)
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

// A column every insert must fill although the program does not know it.
bool refusesInserts(const TableColumn &column)
{
    if (!column.notNull)
        return false;
    // A column in the primary key that is declared INTEGER is taken as the row id, so it is never
    // counted as one that refuses inserts.
    if (column.primaryKeyIndex > 0 && column.declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        return false; // the row id: SQLite fills it
    const QString defaultSql = column.defaultSql.trimmed();
    // Only an empty default or a literal NULL default counts. "NOT NULL DEFAULT NULL" refuses
    // inserts, while "NOT NULL DEFAULT 0" does not.
    return defaultSql.isEmpty() || defaultSql.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
}

void note(QStringList &differences, const QString &difference)
{
    // Keeps each difference once. A column named by several field definitions is reported a single
    // time.
    if (!differences.contains(difference))
        differences.append(difference);
}

// The bill tables the backup's own definitions name (p_tables), each with every column its
// fields make, derived columns included: the screens open them all.
void checkDefinedTables(const QSqlDatabase &backup, const QHash<QString, SchemaTable> &present, QStringList &differences)
{
    QStringList defined;
    QSqlQuery tables(backup);
    // If p_tables cannot be read, this step finds nothing and adds no difference.
    if (tables.exec(QStringLiteral("select TableName from p_tables order by autoid")))
        while (tables.next())
            defined.append(tables.value(0).toString().trimmed());
    for (const QString &table : std::as_const(defined)) {
        if (table.isEmpty())
            continue;
        const auto found = present.constFind(key(table));
        if (found == present.constEnd()) {
            note(differences, QStringLiteral("缺少数据表%1").arg(table));
            continue;
        }
        // Reading the definitions may throw. An unreadable definition becomes one difference
        // instead of ending the whole check.
        try {
            for (const TableFieldDef &def : ReadTableFieldDefs(backup, table))
                for (const DdlColumn &column : ColumnsOfField(def))
                    if (!columnOf(*found, column.name))
                        note(differences, QStringLiteral("数据表%1缺少字段%2").arg(table, column.name));
        } catch (const std::exception &) {
            note(differences, QStringLiteral("数据表%1的定义不能读取").arg(table));
        }
    }
}

} // namespace

BackupSchemaFit CheckBackupSchema(const QSqlDatabase &backup)
{
    QHash<QString, SchemaTable> present;
    for (const SchemaTable &table : DatabaseSchema(backup))
        present.insert(key(table.name), table);
    QHash<QString, const SchemaTable *> shipped;
    for (const SchemaTable &table : ShippedTables())
        shipped.insert(key(table.name), &table);

    QStringList missingTables;
    QStringList differences;
    int programTables = 0;
    // A table not marked programTable that is missing is passed over. Its columns are checked only
    // when the table is present.
    for (const NeededTable &need : NeededTables()) {
        programTables += need.programTable ? 1 : 0;
        const auto table = present.constFind(key(need.name));
        if (table == present.constEnd()) {
            if (need.programTable)
                missingTables.append(need.name);
            continue;
        }
        for (const QString &column : need.columns)
            if (!columnOf(*table, column))
                differences.append(QStringLiteral("数据表%1缺少字段%2").arg(need.name, column));
    }
    // Example: with 10 program tables, 6 missing gives 12 > 10 and the result is NotOurs. With 5
    // missing, 10 > 10 is false, and those tables become differences.
    if (missingTables.size() * 2 > programTables)
        return {BackupSchemaFit::NotOurs, QStringLiteral("备份文件中不是本程序的数据库（缺少数据表%1）").arg(missingTables.join(QStringLiteral("、")))};
    for (const QString &table : std::as_const(missingTables))
        differences.prepend(QStringLiteral("缺少数据表%1").arg(table));
    // Uses note(), so a defined table already reported missing above is not listed again.
    checkDefinedTables(backup, present, differences);

    // The tables the program writes: its own, and the bill tables the backup defines. Any other
    // table is never written, whatever its columns.
    QStringList written;
    QSqlQuery definitions(backup);
    if (definitions.exec(QStringLiteral("select TableName from p_tables")))
        while (definitions.next()) {
            const QString table = key(definitions.value(0).toString().trimmed());
            // Each defined bill table and its 明细 detail table count as written. The names are
            // lower-cased to match the keys.
            written << table << table + QStringLiteral("明细");
        }
    for (const SchemaTable &table : std::as_const(present)) {
        const SchemaTable *known = shipped.value(key(table.name));
        // A table that is neither built in nor written is skipped, whatever NOT NULL columns it
        // has.
        if (!known && !written.contains(key(table.name)))
            continue;
        for (const TableColumn &column : table.columns) {
            if (!refusesInserts(column))
                continue;
            const TableColumn *knownColumn = known ? columnOf(*known, column.name) : nullptr;
            // The column is accepted only when the built-in schema also has it NOT NULL. It is
            // reported when that schema lacks it or declares it nullable.
            if (!knownColumn || !knownColumn->notNull)
                differences.append(QStringLiteral("数据表%1的字段%2不能为空且没有默认值").arg(table.name, column.name));
        }
    }
    if (differences.isEmpty())
        return {};
    // Sorting starts after the prepended missing tables, so they stay first. The rest are put in a
    // fixed order, whatever order the hash yields tables in.
    std::sort(differences.begin() + missingTables.size(), differences.end());
    constexpr int kShown = 8;
    QString reason = QStringLiteral("备份的数据库与本程序的数据结构不符：")
                     + QStringList(differences.mid(0, kShown)).join(QStringLiteral("；"));
    if (differences.size() > kShown)
        reason += QStringLiteral("等%1处").arg(differences.size());
    return {BackupSchemaFit::Differs, reason};
}
