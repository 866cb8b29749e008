/*
 * Helpers that run SQL on a Qt connection and read one value, a row's existence or a list of
 * values. Reads go through ReadStatement. RunStatement prepares, binds by position and executes;
 * before a DROP or ALTER it first has OpenReads release the connection's open reads. Failures
 * raise DatabaseError worded by DatabaseFailureText. GetBillSysNoBlock reserves consecutive
 * numbers from the counter in Bs_SysSet.
 */
#include "core/db/AdoFunc.h"

#include "core/db/DatabaseFailure.h"
#include "core/db/OpenReads.h"
#include "core/db/ReadStatement.h"
#include "core/db/SqlName.h"
#include "core/db/StoredValue.h"
#include "core/errors/CorvaneError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The next row; a step the database failed (a read error of the disk) raises instead of
// passing for the end of the rows.
bool nextRow(QSqlQuery &query)
{
    if (query.next())
        return true;
    // A failed step leaves an error on the query; without this check it would read as an empty
    // result.
    if (query.lastError().type() != QSqlError::NoError)
        throw DatabaseError(DatabaseFailureText(query.lastError()));
    return false;
}

QVariant firstValue(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    ReadStatement read(db, sql, params);
    // No row gives a null QVariant, which the readers below turn into an empty string, 0, 0.0 or
    // false.
    if (!read.next())
        return {};
    return read.value(0);
}

// DROP and ALTER wait for no open read on the connection: SQLite would refuse them.
bool changesSchema(const QString &sql)
{
    // Only the first word up to a space counts, compared without case: "Drop table t" matches, but
    // "update t" does not.
    const QString word = sql.trimmed().section(u' ', 0, 0);
    return word.compare(QLatin1String("drop"), Qt::CaseInsensitive) == 0 || word.compare(QLatin1String("alter"), Qt::CaseInsensitive) == 0;
}

bool returnsRow(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    ReadStatement read(db, sql, params);
    return read.next();
}

} // namespace

QSqlQuery RunStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    if (!db.isValid() || !db.isOpen())
        throw DatabaseError(QStringLiteral("数据库连接未打开"));
    if (changesSchema(sql))
        OpenReads::releaseAll(db.connectionName());
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DatabaseError(DatabaseFailureText(query.lastError()));
    // Values bind in list order, one to each '?'.
    for (const QVariant &value : params)
        query.addBindValue(value);
    if (!query.exec())
        throw DatabaseError(DatabaseFailureText(query.lastError()));
    return query;
}

QString SelTableStringValue(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    const QVariant value = firstValue(db, sql, params);
    return value.isNull() ? QString() : value.toString();
}

qint64 SelTableIntValue(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return firstValue(db, sql, params).toLongLong();
}

qint64 SelTableIntegerValue(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return SelTableIntValue(db, sql, params);
}

double SelTableFloatValue(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return firstValue(db, sql, params).toDouble();
}

QDateTime SelTableDateValue(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return StoredDateTime(firstValue(db, sql, params));
}

bool SelTableBooleanValue(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    const QVariant value = firstValue(db, sql, params);
    if (value.isNull())
        return false;
    const QString text = value.toString().trimmed();
    // "true" in any case, or any nonzero whole number, counts as true: " 1 " is true, while
    // "false", "0" and "yes" are false.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return text.toLongLong() != 0;
}

QVariant SelTableVariantValue(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return firstValue(db, sql, params);
}

bool SqlTableIsEmpty(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return !returnsRow(db, sql, params);
}

void SqlAddPickList(const QSqlDatabase &db, const QString &sql, QStringList &list, const QVariantList &params)
{
    // The list is cleared first and then holds each row's first column as text.
    list.clear();
    ReadStatement read(db, sql, params);
    while (read.next())
        list.append(read.value(0).toString());
}

void ExecTmpQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    RunStatement(db, sql, params);
}

qint64 GetBillSysNo(const QSqlDatabase &db)
{
    return GetBillSysNoBlock(db, 1);
}

qint64 GetBillSysNoBlock(const QSqlDatabase &db, qint64 count)
{
    if (count < 1)
        throw DatabaseError(QStringLiteral("取得的编号个数必须大于0"));
    // Adds count and returns the new counter value: with SysNoteId at 100 and count 5, it becomes
    // 105.
    QSqlQuery query = RunStatement(db, QStringLiteral("update Bs_SysSet set SysNoteId = SysNoteId + ? returning SysNoteId"), {count});
    if (!nextRow(query))
        throw DatabaseError(QStringLiteral("系统编号表 Bs_SysSet 没有记录，无法取得新编号"));
    const qint64 last = query.value(0).toLongLong();
    // The update is kept only when the statement runs to its end: a failure there (disk full,
    // I/O error) would hand the same numbers out again.
    while (query.next()) {
    }
    if (query.lastError().isValid())
        throw DatabaseError(DatabaseFailureText(query.lastError()));
    query.finish();
    if (query.lastError().isValid())
        throw DatabaseError(DatabaseFailureText(query.lastError()));
    // Gives the block's first number, 105 - 5 + 1 = 101, so 101 to 105 are reserved.
    return last - count + 1;
}

qint64 GetTableMaxInteger(const QSqlDatabase &db, const QString &table, const QString &column)
{
    // An empty table makes Max return NULL, which reads as 0.
    return SelTableIntValue(db, QStringLiteral("select Max(%1) from %2").arg(SqlName(column), SqlName(table)));
}

bool TableExistIntValue(const QSqlDatabase &db, const QString &table, const QString &column, qint64 value)
{
    return returnsRow(db, QStringLiteral("select 1 from %1 where %2 = ?").arg(SqlName(table), SqlName(column)), {value});
}

bool TableExistStringValue(const QSqlDatabase &db, const QString &table, const QString &column, const QString &value)
{
    return returnsRow(db, QStringLiteral("select 1 from %1 where %2 = ?").arg(SqlName(table), SqlName(column)), {value});
}

bool TableExistValues(const QSqlDatabase &db, const QString &table, const QStringList &columns, const QVariantList &values)
{
    // Columns and values pair by position; column names are trimmed before quoting.
    if (columns.size() != values.size())
        throw CorvaneError(QStringLiteral("字段数与值的个数不一致"));
    QStringList conditions;
    for (const QString &column : columns)
        conditions.append(SqlName(column.trimmed()) + QStringLiteral(" = ?"));
    return returnsRow(db, QStringLiteral("select 1 from %1 where %2").arg(SqlName(table), conditions.join(QStringLiteral(" and "))), values);
}

bool IsTableExistSameNote(const QSqlDatabase &db, const QString &table, const QString &column, const QString &value, qint64 refNo)
{
    // Rows flagged '3' and rows of refNo itself are left out; refNo is bound as its decimal text.
    return returnsRow(db,
                      QStringLiteral("select 1 from %1 where %2 = ? and flag <> '3' and Refno <> ?")
                          .arg(SqlName(table), SqlName(column)),
                      {value, QString::number(refNo)});
}

bool IsTableHasSameValue(const QSqlDatabase &db, const QString &table, qint64 refNo, const QString &column)
{
    // Within refNo's rows, a row comes back for each value of column that appears more than once,
    // so any duplicate gives true.
    return returnsRow(db,
                      QStringLiteral("select 1 from %1 where RefNo = ? group by %2 having count(*) > 1")
                          .arg(SqlName(table), SqlName(column)),
                      {QString::number(refNo)});
}
