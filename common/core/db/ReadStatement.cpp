#include "core/db/ReadStatement.h"

#include "core/dataset/ColumnOrigin.h"

#include "core/db/AdoFunc.h"
#include "core/db/DatabaseFailure.h"
#include "core/db/DriverValues.h"
#include "core/errors/CorvaneError.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSet>
#include <QSqlResult>
#include <QThread>

#include <sqlite3.h>

struct KeptStatement
{
    explicit KeptStatement(const QSqlDatabase &db) : query(db) {}

    QSqlQuery query;  // owns the statement: the driver finalizes it when the connection closes
    bool inUse = false;
    // What SQLite says of the result columns, read once for as long as it runs the statement as
    // prepared (its count of preparing again is `columnsRead`).
    int columnsRead = -1;
    QStringList names;
    QHash<QString, int> indexByName;  // case-folded; the first column of a name
    std::optional<QList<ColumnOrigin>> origins;
};

namespace {

// Bound only against screens that make their texts up: an opening runs a few dozen.
constexpr qsizetype kMostKept = 128;

class KeptStatements;

// Every connection's kept statements, so they can be let go while the toolkit still stands: a
// driver kept until the process ends goes after the toolkit's own globals, and a query freed
// then no longer frees its statement. Never freed itself, as it is needed until the end.
QSet<KeptStatements *> &everyKeptSet()
{
    static auto *sets = new QSet<KeptStatements *>;
    return *sets;
}

// Connections of other threads keep theirs too.
QMutex &everyKeptSetLock()
{
    static auto *lock = new QMutex;
    return *lock;
}

// The kept statements of one connection; it goes with the driver, after the driver has
// finalized them, or is emptied when the application goes, whichever comes first.
class KeptStatements : public QObject
{
public:
    explicit KeptStatements(QSqlDriver *driver) : QObject(driver)
    {
        const QMutexLocker locked(&everyKeptSetLock());
        everyKeptSet().insert(this);
    }
    ~KeptStatements() override
    {
        const QMutexLocker locked(&everyKeptSetLock());
        everyKeptSet().remove(this);
    }
    QHash<QString, std::shared_ptr<KeptStatement>> byText;
};

bool releaseAtTheEnd = false;  // whether the application's end will release them

void releaseEveryKeptStatement()
{
    const QMutexLocker locked(&everyKeptSetLock());
    releaseAtTheEnd = false;
    for (KeptStatements *kept : std::as_const(everyKeptSet()))
        kept->byText.clear();
}

KeptStatements *keptStatementsOf(QSqlDriver *driver)
{
    if (auto *kept = driver->findChild<KeptStatements *>(QString(), Qt::FindDirectChildrenOnly))
        return kept;
    {
        const QMutexLocker locked(&everyKeptSetLock());
        if (!releaseAtTheEnd) {
            qAddPostRoutine(releaseEveryKeptStatement);
            releaseAtTheEnd = true;
        }
    }
    return new KeptStatements(driver);
}

sqlite3_stmt *statementOf(const QSqlQuery &query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

// The driver's words for a failed step, so the message reads as it always did.
QSqlError fetchError(sqlite3_stmt *statement, int code)
{
    return QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                     QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(sqlite3_db_handle(statement)))),
                     QSqlError::ConnectionError, QString::number(code));
}

// A PRAGMA may put its answer into the statement as it is prepared: it is never kept.
bool isPragma(const QString &sql)
{
    return QStringView(sql).trimmed().startsWith(QLatin1String("pragma"), Qt::CaseInsensitive);
}

[[noreturn]] void raise(const QSqlError &error)
{
    throw DatabaseError(DatabaseFailureText(error));
}

} // namespace

ReadStatement::ReadStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    if (!db.isValid() || !db.isOpen())
        throw DatabaseError(QStringLiteral("数据库连接未打开"));
    if (!start(db, sql, params))
        m_plain = RunStatement(db, sql, params);
}

ReadStatement::~ReadStatement()
{
    if (!m_kept)
        return;
    if (sqlite3_stmt *statement = liveStatement())
        sqlite3_reset(statement);
    m_kept->inUse = false;
}

// Runs the kept statement of the text (kept now when new); false when it must run through
// RunStatement instead.
bool ReadStatement::start(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlDriver *driver = db.driver();
    if (!driver || driver->thread() != QThread::currentThread() || isPragma(sql))
        return false;
    KeptStatements *kept = keptStatementsOf(driver);
    std::shared_ptr<KeptStatement> entry = kept->byText.value(sql);
    if (entry && entry->inUse)
        return false;
    if (entry && !statementOf(entry->query)) {
        // Finalized with its connection: prepared again below.
        kept->byText.remove(sql);
        entry.reset();
    }
    if (!entry) {
        entry = std::make_shared<KeptStatement>(db);
        entry->query.setForwardOnly(true);
        if (!entry->query.prepare(sql))
            raise(entry->query.lastError());
        sqlite3_stmt *statement = statementOf(entry->query);
        // Reads only: a statement that writes, or one without rows (BEGIN, ATTACH), runs as always.
        if (!statement || !sqlite3_stmt_readonly(statement) || sqlite3_column_count(statement) == 0)
            return false;
        if (kept->byText.size() >= kMostKept)
            kept->byText.removeIf([](const auto &item) { return !item.value()->inUse; });
        kept->byText.insert(sql, entry);
    }
    sqlite3_stmt *statement = statementOf(entry->query);
    if (sqlite3_bind_parameter_count(statement) != params.size())
        return false;
    sqlite3_reset(statement);
    for (int i = 0; i < params.size(); ++i) {
        if (BindAsDriver(statement, i + 1, params.at(i)) != SQLITE_OK) {
            kept->byText.remove(sql);
            return false;
        }
    }
    m_kept = entry;
    m_kept->inUse = true;
    try {
        m_ahead = step();
    } catch (const DatabaseError &) {
        m_kept->inUse = false;
        m_kept.reset();
        // A plain error may come from preparing the statement again for a changed schema:
        // the statement prepared afresh reports it as it always did.
        if (m_failure != SQLITE_ERROR && m_failure != SQLITE_SCHEMA)
            throw;
        kept->byText.remove(sql);
        return false;
    }
    return true;
}

// The statement while its connection keeps it; nullptr once the connection closed it.
sqlite3_stmt *ReadStatement::liveStatement() const
{
    return m_kept ? statementOf(m_kept->query) : nullptr;
}

sqlite3_stmt *ReadStatement::statement() const
{
    return liveStatement();
}

bool ReadStatement::step()
{
    sqlite3_stmt *statement = liveStatement();
    if (!statement)
        raise(QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                        QCoreApplication::translate("QSQLiteResult", "No query"), QSqlError::ConnectionError));
    int code = sqlite3_step(statement);
    m_failure = code & 0xff;
    switch (code) {
    case SQLITE_ROW:
        m_onRow = true;
        readRow(statement);
        return true;
    case SQLITE_DONE:
        m_onRow = false;
        sqlite3_reset(statement);
        return false;
    case SQLITE_CONSTRAINT:
    case SQLITE_ERROR:
        m_onRow = false;
        code = sqlite3_reset(statement);
        raise(fetchError(statement, code));
    default: {
        m_onRow = false;
        const QSqlError error = fetchError(statement, code);
        sqlite3_reset(statement);
        raise(error);
    }
    }
}

bool ReadStatement::next()
{
    if (m_plain) {
        if (m_plain->next())
            return true;
        if (m_plain->lastError().type() != QSqlError::NoError)
            raise(m_plain->lastError());
        return false;
    }
    if (m_firstStep) {
        m_firstStep = false;
        return m_ahead;
    }
    if (!m_onRow)
        return false;
    return step();
}

QVariant ReadStatement::value(int column) const
{
    if (m_plain)
        return m_plain->value(column);
    return m_onRow ? m_row.value(column) : QVariant();
}

// The row stepped to, each value as the driver reads it; read at once, as the driver does, so
// no value is asked of a statement its connection may have finalized since.
void ReadStatement::readRow(sqlite3_stmt *statement)
{
    const int count = sqlite3_data_count(statement);
    m_row.resize(count);
    for (int column = 0; column < count; ++column)
        m_row[column] = StoredAsDriver(statement, column);
}

// The kept statement's columns, read again when SQLite has prepared it again since.
const KeptStatement &ReadStatement::keptColumns() const
{
    sqlite3_stmt *statement = liveStatement();
    const int prepared = statement ? sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0) : -1;
    if (m_kept->columnsRead != prepared || !statement) {
        m_kept->columnsRead = prepared;
        m_kept->names.clear();
        m_kept->indexByName.clear();
        m_kept->origins.reset();
        const int count = statement ? sqlite3_column_count(statement) : 0;
        for (int i = 0; i < count; ++i)
            m_kept->names.append(QString(reinterpret_cast<const QChar *>(sqlite3_column_name16(statement, i))).remove(u'"'));
        for (int i = count - 1; i >= 0; --i)
            m_kept->indexByName.insert(m_kept->names.at(i).toCaseFolded(), i);
    }
    return *m_kept;
}

int ReadStatement::columnCount() const
{
    if (m_plain)
        return m_plain->record().count();
    return int(keptColumns().names.size());
}

QString ReadStatement::columnName(int column) const
{
    if (m_plain)
        return m_plain->record().fieldName(column);
    return keptColumns().names.value(column);
}

int ReadStatement::columnIndex(const QString &name) const
{
    if (m_plain)
        return m_plain->record().indexOf(name);
    return keptColumns().indexByName.value(name.toCaseFolded(), -1);
}

QList<ColumnOrigin> ReadStatement::columnOrigins() const
{
    if (m_plain)
        return readColumnOrigins(*m_plain);
    const KeptStatement &kept = keptColumns();
    if (!kept.origins)
        m_kept->origins = columnOriginsOf(liveStatement(), kept.names);
    return *m_kept->origins;
}
