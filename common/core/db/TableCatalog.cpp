#include "core/db/TableCatalog.h"

#include "core/db/AdoFunc.h"
#include "core/db/DatabaseFailure.h"
#include "core/db/ReadStatement.h"
#include "core/db/SqlName.h"
#include "core/errors/CorvaneError.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

// Matches tables and views alike, ignoring letter case in the name.
bool IsTableExists(const QSqlDatabase &db, const QString &table)
{
    try {
        return !SqlTableIsEmpty(db,
                                QStringLiteral("select 1 from sqlite_master where type in ('table', 'view') "
                                               "and name = ? collate nocase"),
                                {table});
    } catch (const DatabaseError &) {
        // No connection has no table; a failing read of an open database is an error, never a
        // table that is not there (a purge would empty nothing and say done).
        if (!db.isValid() || !db.isOpen())
            return false;
        // A failure on an open connection goes up to the caller instead of passing for a missing
        // table.
        throw;
    }
}

// Returns an empty string when neither schema has the name with a non-null sql text.
QString TableDefinition(const QSqlDatabase &db, const QString &table)
{
    // A name is unique within each schema: the first row found is the one, and a temporary
    // table's is looked for first. Each read stops at its row rather than sorting both.
    for (const QString &sql : {QStringLiteral("select sql from sqlite_temp_master where name = ? collate nocase and sql is not null limit 1"),
                               QStringLiteral("select sql from sqlite_master where name = ? collate nocase and sql is not null limit 1")}) {
        ReadStatement found(db, sql, {table});
        if (found.next())
            return found.value(0).toString();
    }
    return {};
}

namespace {

// Bound only against endless designer sessions; a definition costs one small entry.
constexpr qsizetype kMostDefinitions = 512;

// Guards the definition cache, which connections on any thread share.
QMutex columnsLock;
QHash<QString, QList<TableColumn>> &columnsByDefinition()
{
    static QHash<QString, QList<TableColumn>> columns;
    return columns;
}

// Rows of table_info are cid, name, type, notnull, dflt_value, pk, which is why fields 1 to 5 are
// read.
QList<TableColumn> readTableColumns(const QSqlDatabase &db, const QString &table)
{
    QList<TableColumn> columns;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("pragma table_info(%1)").arg(SqlName(table)))) {
        // A closed connection gives an empty list rather than an error.
        if (!db.isValid() || !db.isOpen())
            return columns;
        throw DatabaseError(DatabaseFailureText(query.lastError()));
    }
    for (;;) {
        if (!query.next()) {
            // A failing read is no shorter table.
            if (query.lastError().type() != QSqlError::NoError)
                throw DatabaseError(DatabaseFailureText(query.lastError()));
            break;
        }
        TableColumn column;
        column.name = query.value(1).toString();
        column.declaredType = query.value(2).toString();
        column.notNull = query.value(3).toInt() != 0;
        // A null default stays a null QString, so "no default" differs from a default of ''.
        column.defaultSql = query.value(4).isNull() ? QString() : query.value(4).toString();
        // The column's place in the primary key, 0 when not in it: the second column of a
        // two-column key gives 2.
        column.primaryKeyIndex = query.value(5).toInt();
        columns.append(column);
    }
    return columns;
}

} // namespace

QList<TableColumn> TableColumns(const QSqlDatabase &db, const QString &table)
{
    if (!db.isValid() || !db.isOpen())
        return {};
    // Only a stored table's text says all its columns: a view's come from other tables.
    const QString definition = TableDefinition(db, table);
    // Views, and names with no definition at all, are read each time without caching.
    if (!definition.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
        return readTableColumns(db, table);
    // The newline keeps name and text apart in the key; an ALTER that rewrites the stored text
    // makes a fresh key.
    const QString key = table.toCaseFolded() + QLatin1Char('\n') + definition;
    {
        QMutexLocker locked(&columnsLock);
        const auto kept = columnsByDefinition().constFind(key);
        if (kept != columnsByDefinition().cend())
            return *kept;
    }
    const QList<TableColumn> columns = readTableColumns(db, table);
    QMutexLocker locked(&columnsLock);
    // At 512 entries the whole cache is emptied at once instead of evicting a single entry.
    if (columnsByDefinition().size() >= kMostDefinitions)
        columnsByDefinition().clear();
    columnsByDefinition().insert(key, columns);
    return columns;
}

namespace {

// Returns the first column whose name matches in any letter case, as a pointer into the list
// passed in, so it is valid only while that list lives.
const TableColumn *findColumn(const QList<TableColumn> &columns, const QString &name)
{
    for (const TableColumn &column : columns) {
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

} // namespace

bool IsTableFieldsExists(const QSqlDatabase &db, const QString &table, const QString &column)
{
    return findColumn(TableColumns(db, table), column) != nullptr;
}

ColumnKind GetTableFieldType(const QSqlDatabase &db, const QString &table, const QString &column)
{
    return ColumnKindAmong(TableColumns(db, table), column);
}

ColumnKind ColumnKindAmong(const QList<TableColumn> &columns, const QString &column)
{
    const TableColumn *found = findColumn(columns, column);
    // None when no column has that name.
    return found ? ColumnKindFromDeclaredType(found->declaredType) : ColumnKind::None;
}

// The list is cleared first. The loop starts at 1, so the first column is never listed, and
// bookkeeping names are skipped only on an exact-case match. Mode 0 lists every column, mode 1
// only numeric kinds, and any other mode lists none.
void AddTableFieldsToList(const QSqlDatabase &db, const QString &table, QStringList &list, int mode)
{
    static const QStringList bookkeeping = {QStringLiteral("id"),     QStringLiteral("NoteTypeName"),
                                            QStringLiteral("NoteName"), QStringLiteral("Refno"),
                                            QStringLiteral("RefAutoid"), QStringLiteral("printcount")};
    list.clear();
    const QList<TableColumn> columns = TableColumns(db, table);
    for (qsizetype i = 1; i < columns.size(); ++i) {
        const TableColumn &column = columns.at(i);
        if (bookkeeping.contains(column.name, Qt::CaseSensitive))
            continue;
        if (mode == 0 || (mode == 1 && IsNumericColumnKind(ColumnKindFromDeclaredType(column.declaredType))))
            list.append(column.name);
    }
}

// Reads the number between the parentheses of a text type: "varchar(40)" and "varchar( 40 )" give
// 40, while "text", "varchar(x)" and "varchar(0)" give 0.
int DeclaredTextLength(const QString &declaredType)
{
    if (ColumnKindFromDeclaredType(declaredType) != ColumnKind::String)
        return 0;
    const qsizetype open = declaredType.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : declaredType.indexOf(u')', open + 1);
    // A missing "(" or a missing ")" after it both give 0.
    if (close < 0)
        return 0;
    bool ok = false;
    const int length = declaredType.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    return ok && length > 0 ? length : 0;
}
