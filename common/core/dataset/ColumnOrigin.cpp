/*
 * Reads SQLite's column metadata (declared type, source table and source column) for a result,
 * either straight from a prepared statement or by reaching the sqlite3_stmt behind a QSQLITE
 * query's result handle.
 */
#include "core/dataset/ColumnOrigin.h"

#include "core/db/ReadStatement.h"

#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace {

QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

sqlite3_stmt *statementOf(const QSqlQuery &query)
{
    // The QSQLITE driver hands its statement out as a QVariant of type sqlite3_stmt*; any other
    // driver or type gives null, which columnOriginsOf treats as no metadata.
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.data());
}

} // namespace

QList<ColumnOrigin> columnOriginsOf(sqlite3_stmt *statement, const QStringList &names)
{
    QList<ColumnOrigin> columns;
    columns.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        ColumnOrigin column;
        column.name = names.at(i);
        // With no statement, or for a column beyond the statement's count, only the name is filled
        // in.
        if (statement && i < sqlite3_column_count(statement)) {
            column.declaredType = text(sqlite3_column_decltype(statement, i));
            column.table = text(sqlite3_column_table_name(statement, i));
            column.column = text(sqlite3_column_origin_name(statement, i));
        }
        columns.append(column);
    }
    return columns;
}

QList<ColumnOrigin> readColumnOrigins(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return columnOriginsOf(statementOf(query), names);
}

QList<ColumnOrigin> readColumnOrigins(const ReadStatement &read)
{
    return read.columnOrigins();
}
