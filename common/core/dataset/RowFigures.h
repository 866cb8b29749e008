#pragma once

#include "core/dataset/ColumnTotal.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <optional>

// The row count of a statement and the totals of some of its columns, worked out by the
// database in steps between events, so that a long list shows its first screen at once and
// its footer a moment later. Each step is a statement of its own, ended before the next event:
// an open statement would keep every other program from saving. A step goes on after the last
// value of the key column it reached (a column that tells the rows apart, such as the table's
// id), or, for rows without one, past the rows counted. When the database changed between
// steps, the rows counted so far may have changed: the walk starts again. Destroying the
// object stops the walk.
class RowFigures : public QObject
{
    Q_OBJECT

public:
    // Columns as the statement names them; `keyColumn` empty when the rows have no key.
    RowFigures(const QSqlDatabase &db, const QString &sql, const QVariantList &params, const QStringList &columns,
               const QString &keyColumn = {}, QObject *parent = nullptr);
    ~RowFigures() override;

    // The walk begins once the events already posted have been handled (again: nothing).
    void start();

    const QStringList &columns() const { return m_columns; }
    bool isDone() const { return m_done; }
    qint64 rows() const { return m_rows; }
    // The total of a column once done; nothing before or for a column not asked for.
    std::optional<ColumnTotal> total(const QString &column) const;

Q_SIGNALS:
    void done();

private:
    void step();
    QString stepStatement(QVariantList &params) const;
    void forgetCounted();

    QSqlDatabase m_db;
    QString m_sql;
    QVariantList m_params;
    QStringList m_columns;
    QString m_keyColumn;
    QTimer m_timer;
    bool m_started = false;
    bool m_walking = false;  // the walk's first step has taken the mark
    bool m_done = false;
    QVariantList m_mark;  // the database's change mark at the walk's first step
    QVariant m_lastKey;   // keyed walk: the key of the last row counted
    qint64 m_rows = 0;
    QList<ColumnTotal> m_totals;
};
