#pragma once

#include "core/dataset/ColumnOrigin.h"
#include "core/db/ReadStatement.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariant>
#include <QVector>

#include <optional>

// The rows of one SELECT read a piece at a time, as they are stored. Between pieces the reader
// calls pause(): an open statement would keep every other program on the database from saving,
// so it ends, and the next read runs it again past the rows already read. When the database
// changed meanwhile, rows may have moved: that read starts over at the first row and
// startedOver() says so once, for the reader to skip the rows it holds. A schema change makes
// the statement let go the same way. The number of rows is asked of the database only when a
// piece does not reach the end.
class RowCursor
{
public:
    using StoredRow = QVector<QVariant>;

    // Runs the statement (raises DatabaseError when the database refuses it).
    RowCursor(const QSqlDatabase &db, const QString &sql, const QVariantList &params);
    ~RowCursor();
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;

    const QList<ColumnOrigin> &columns() const { return m_columns; }
    // Up to `count` further rows; fewer at the end.
    QVector<StoredRow> read(int count);
    // Ends the statement until the next read.
    void pause();
    bool isPaused() const { return !m_query.has_value(); }
    // The rows not read yet stand where they stood (restStatement reaches them).
    bool rowsInPlace() const;
    // The last read began again at the first row (asked once).
    bool startedOver();
    bool atEnd() const { return m_atEnd; }
    int rowsRead() const { return m_read; }
    // Rows of the whole result, counted by the database when not read to the end.
    int totalRows();
    // "select <selectList> from" the rows not read yet (a sub-select named "rest").
    QString restStatement(const QString &selectList) const;
    const QString &sql() const { return m_sql; }
    const QVariantList &params() const { return m_params; }
    // "select <selectList> from" the rows of `sql` past its first `rows`.
    static QString statementPast(const QString &sql, int rows, const QString &selectList = QStringLiteral("*"));

private:
    void start();
    void release();
    QVariantList changeMark() const;

    QSqlDatabase m_db;
    QString m_sql;
    QVariantList m_params;
    QList<ColumnOrigin> m_columns;
    std::optional<ReadStatement> m_query;
    QVariantList m_pausedAt;  // the database's change mark when paused
    bool m_resumeInPlace = false;  // let go for a schema change of this program's own
    bool m_startedOver = false;
    bool m_ahead = false;   // the query stands on a row not handed out yet
    bool m_atEnd = false;
    int m_read = 0;
    std::optional<int> m_total;
};
