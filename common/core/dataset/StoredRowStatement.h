#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

// A SELECT on a connection's database read straight from SQLite, for reading many rows fast
// (an export): values are looked at where SQLite holds them, without a QVariant per value.
// storedValue() gives a value as a query on the connection would.
class StoredRowStatement
{
public:
    enum class Type { Integer, Float, Text, Blob, Null };

    // Raises DatabaseError when the database refuses the statement.
    StoredRowStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &params);
    ~StoredRowStatement();
    StoredRowStatement(const StoredRowStatement &) = delete;
    StoredRowStatement &operator=(const StoredRowStatement &) = delete;

    // The next row; false at the end. Raises DatabaseError when reading fails.
    bool step();
    int columnCount() const { return m_columns; }
    Type type(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QByteArrayView utf8(int column) const;
    QVariant storedValue(int column) const;
    QVector<QVariant> storedRow() const;

private:
    [[noreturn]] void fail(const QString &what, int code) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    int m_columns = 0;
};
