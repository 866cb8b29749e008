/*
 * Finds a table's primary-key columns in key order and keeps each result in a process-wide map
 * keyed by the folded table name joined to the table's CREATE text, so a table whose definition
 * has not changed is not read again. PrimaryKeyOf looks the key up under the mutex and reads the
 * columns with the mutex released when the key is not there. It then stores the result, emptying
 * the whole map first once it holds kMostDefinitions entries. A name without definition text is
 * read on every call and never kept.
 */
#include "core/db/TablePrimaryKey.h"

#include "core/db/TableCatalog.h"

#include <QHash>
#include <QMutex>

#include <algorithm>

namespace {

// Bound only against endless designer sessions; a definition costs one small entry.
constexpr qsizetype kMostDefinitions = 512;

QMutex keysLock;
QHash<QString, TablePrimaryKey> &keysByDefinition()
{
    static QHash<QString, TablePrimaryKey> keys;
    return keys;
}

// The CREATE text of the table the name finds, after its name; empty when there is none.
QString definitionOf(const QSqlDatabase &db, const QString &table)
{
    const QString definition = TableDefinition(db, table);
    if (definition.isEmpty())
        return {};
    return table.toCaseFolded() + QLatin1Char('\n') + definition;
}

TablePrimaryKey readPrimaryKey(const QSqlDatabase &db, const QString &table)
{
    TablePrimaryKey key;
    QList<QPair<int, QString>> positions;
    for (const TableColumn &column : TableColumns(db, table)) {
        if (column.primaryKeyIndex > 0) {
            positions.append({column.primaryKeyIndex, column.name});
            // Each key column overwrites this, so the type kept is the one of the key column that
            // comes last in table order.
            key.declaredType = column.declaredType;
        }
    }
    // Pairs sort by key position first, so the columns come out in key order, not table order:
    // positions 2 then 1 in the table put the second-listed column first.
    std::sort(positions.begin(), positions.end());
    for (const auto &position : positions)
        key.columns.append(position.second);
    return key;
}

} // namespace

TablePrimaryKey PrimaryKeyOf(const QSqlDatabase &db, const QString &table)
{
    const QString definition = definitionOf(db, table);
    if (definition.isEmpty())
        return readPrimaryKey(db, table);
    {
        QMutexLocker locked(&keysLock);
        const auto kept = keysByDefinition().constFind(definition);
        if (kept != keysByDefinition().cend())
            return *kept;
    }
    const TablePrimaryKey key = readPrimaryKey(db, table);
    QMutexLocker locked(&keysLock);
    if (keysByDefinition().size() >= kMostDefinitions)
        keysByDefinition().clear();
    keysByDefinition().insert(definition, key);
    return key;
}
