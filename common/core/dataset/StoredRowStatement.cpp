/*
 * Runs a SELECT directly on the SQLite handle behind a Qt connection. The constructor takes the
 * handle, prepares the UTF-8 text and binds the parameters. Any refusal throws DatabaseError
 * through fail. step() moves one row at a time, and the accessors read the current row in place
 * until the next step. The destructor finalizes the statement.
 */
#include "core/dataset/StoredRowStatement.h"

#include "core/db/DatabaseFailure.h"
#include "core/db/DriverValues.h"
#include "core/errors/CorvaneError.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace {
sqlite3 *handleOf(const QSqlDatabase &db)
{
    // A handle comes only from an open connection whose driver hands out a "sqlite3*"; anything
    // else gives null, and the constructor throws.
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}
} // namespace

StoredRowStatement::StoredRowStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
    : m_db(handleOf(db))
{
    if (!m_db)
        throw DatabaseError(QStringLiteral("数据库连接未打开"));
    const QByteArray text = sql.toUtf8();
    if (const int code = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr))
        fail(QStringLiteral("Unable to execute statement"), code);
    for (int i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] binds to the first '?'.
        if (const int code = BindAsDriver(m_statement, i + 1, params[i]))
            fail(QStringLiteral("Unable to bind parameters"), code);
    }
    m_columns = sqlite3_column_count(m_statement);
}

StoredRowStatement::~StoredRowStatement()
{
    sqlite3_finalize(m_statement);
}

void StoredRowStatement::fail(const QString &what, int code) const
{
    const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    // SQLite's own message and result code are wrapped in a QSqlError, so DatabaseFailureText can
    // word the failure.
    throw DatabaseError(DatabaseFailureText(QSqlError(what, reason, QSqlError::StatementError, QString::number(code))));
}

bool StoredRowStatement::step()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // Any other code, such as a busy or I/O result, throws rather than passing for the end of the
    // rows.
    fail(QStringLiteral("Unable to fetch row"), code);
}

StoredRowStatement::Type StoredRowStatement::type(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Float;
    case SQLITE_BLOB:
        return Type::Blob;
    case SQLITE_NULL:
        return Type::Null;
    default:
        return Type::Text;
    }
}

qint64 StoredRowStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double StoredRowStatement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QByteArrayView StoredRowStatement::utf8(int column) const
{
    // The text is fetched before its byte count, so the count is of the UTF-8 form. The view
    // points into SQLite's buffer and lasts only until the next step or finalize.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_statement, column));
}

QVariant StoredRowStatement::storedValue(int column) const
{
    return StoredAsDriver(m_statement, column);
}

QVector<QVariant> StoredRowStatement::storedRow() const
{
    QVector<QVariant> row(m_columns);
    for (int i = 0; i < m_columns; ++i)
        row[i] = storedValue(i);
    return row;
}
