#pragma once

// One run of a read (a SELECT) whose prepared statement is kept with its connection, so a text
// run again is not prepared again: a bill form opening runs the same few dozen reads each time.
// The statement is prepared by the connection's own driver (which finalizes it when the
// connection closes; a kept statement found finalized is prepared afresh), then bound and
// stepped here. Its read ends (the statement is reset) when this object goes, so a kept
// statement never holds the database between uses. A schema change is no concern: SQLite
// prepares a kept statement again by itself, and the columns are read after each step.
// Values are bound and read, and failures reported, as the driver does for RunStatement; a
// statement that is no pure read, whose parameters do not match, or whose text is in use
// already runs through RunStatement instead.

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

struct sqlite3_stmt;
struct ColumnOrigin;
struct KeptStatement;

class ReadStatement
{
public:
    // Runs the statement and steps its first row; raises DatabaseError as RunStatement does.
    ReadStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
    ~ReadStatement();
    ReadStatement(const ReadStatement &) = delete;
    ReadStatement &operator=(const ReadStatement &) = delete;

    // The next row; a step the database failed raises DatabaseError.
    bool next();
    // A column of the current row, of the type the driver gives it.
    QVariant value(int column) const;
    int columnCount() const;
    QString columnName(int column) const;
    // The first column of that name in any letter case; -1 when none.
    int columnIndex(const QString &name) const;
    // Where the columns come from (see readColumnOrigins).
    QList<ColumnOrigin> columnOrigins() const;
    // The statement itself, for what SQLite says of its columns; nullptr when run otherwise.
    sqlite3_stmt *statement() const;
    // The query when the statement ran through RunStatement instead.
    const QSqlQuery *plainQuery() const { return m_plain ? &*m_plain : nullptr; }

private:
    bool start(const QSqlDatabase &db, const QString &sql, const QVariantList &params);
    bool step();
    sqlite3_stmt *liveStatement() const;
    void readRow(sqlite3_stmt *statement);
    const KeptStatement &keptColumns() const;

    std::shared_ptr<KeptStatement> m_kept;
    std::optional<QSqlQuery> m_plain;
    QVector<QVariant> m_row;
    bool m_ahead = false;      // the first row was stepped and not handed out yet
    bool m_firstStep = true;
    bool m_onRow = false;
    int m_failure = 0;         // the primary result code of the last step
};
