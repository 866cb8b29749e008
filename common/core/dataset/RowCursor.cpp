#include "core/dataset/RowCursor.h"

#include "core/db/AdoFunc.h"
#include "core/db/DatabaseChangeMark.h"
#include "core/db/OpenReads.h"

#include <utility>

RowCursor::RowCursor(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
    : m_db(db), m_sql(sql), m_params(params)
{
    m_query.emplace(m_db, m_sql, m_params);
    m_columns = readColumnOrigins(*m_query);
    OpenReads::add(this, m_db.connectionName(), [this] { release(); });
}

RowCursor::~RowCursor()
{
    OpenReads::remove(this);
}

void RowCursor::release()
{
    OpenReads::remove(this);
    m_query.reset();
    m_ahead = false;
    m_resumeInPlace = true;
}

void RowCursor::pause()
{
    if (!m_query)
        return;
    // The mark is taken while the statement still reads: no other program can write in between.
    m_pausedAt = changeMark();
    // The row looked ahead at is read again.
    OpenReads::remove(this);
    m_query.reset();
    m_ahead = false;
    m_resumeInPlace = false;
}

// No mark (the rows start over) when the database cannot say.
QVariantList RowCursor::changeMark() const
{
    return DatabaseChangeMark(m_db);
}

bool RowCursor::startedOver()
{
    return std::exchange(m_startedOver, false);
}

bool RowCursor::rowsInPlace() const
{
    return m_query || m_resumeInPlace || (!m_pausedAt.isEmpty() && changeMark() == m_pausedAt);
}

void RowCursor::start()
{
    if (m_resumeInPlace || !m_pausedAt.isEmpty()) {
        // Run again and step over what was read before. The mark is compared once the
        // statement reads (running it steps its first row): a save that landed after the
        // pause, even just before the statement began, is then seen.
        m_query.emplace(m_db, restStatement(QStringLiteral("*")), m_params);
        if (!m_resumeInPlace && changeMark() != m_pausedAt)
            m_query.reset();
    }
    if (!m_query) {
        m_query.emplace(m_db, m_sql, m_params);
        m_read = 0;
        m_total.reset();
        m_startedOver = true;
    }
    m_pausedAt.clear();
    m_resumeInPlace = false;
    OpenReads::add(this, m_db.connectionName(), [this] { release(); });
}

QVector<RowCursor::StoredRow> RowCursor::read(int count)
{
    QVector<StoredRow> rows;
    if (m_atEnd)
        return rows;
    if (!m_query)
        start();
    const int columns = int(m_columns.size());
    rows.reserve(count);
    while (rows.size() < count) {
        if (!m_ahead && !m_query->next())
            break;
        m_ahead = false;
        StoredRow row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = m_query->value(i);
        rows.append(std::move(row));
    }
    m_read += int(rows.size());
    // Look one row ahead, so that the end is known as soon as it is reached.
    m_ahead = rows.size() == count && m_query->next();
    if (!m_ahead) {
        m_atEnd = true;
        m_total = m_read;
        release();
    }
    return rows;
}

int RowCursor::totalRows()
{
    if (!m_total)
        m_total = int(SelTableIntValue(m_db, QStringLiteral("select count(*) from (%1)").arg(m_sql), m_params));
    return *m_total;
}

QString RowCursor::restStatement(const QString &selectList) const
{
    return statementPast(m_sql, m_read, selectList);
}

QString RowCursor::statementPast(const QString &sql, int rows, const QString &selectList)
{
    // Every column as it is: without a sub-select of its own SQLite reads the rows in place
    // instead of copying each one through it.
    if (selectList == QLatin1String("*"))
        return QStringLiteral("select * from (%1) limit -1 offset %2").arg(sql, QString::number(rows));
    return QStringLiteral("select %1 from (select * from (%2) limit -1 offset %3) rest").arg(selectList, sql, QString::number(rows));
}
