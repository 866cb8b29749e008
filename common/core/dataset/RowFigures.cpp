#include "core/dataset/RowFigures.h"

#include "core/db/AdoFunc.h"
#include "core/db/DatabaseChangeMark.h"
#include "core/db/SqlName.h"

#include <QSqlError>
#include <QSqlQuery>

#include <exception>
#include <optional>

namespace {

// Rows counted between two turns of the event loop: a few milliseconds of work.
constexpr int kStepRows = 16384;

// Per column: the value in ten-thousandths and as a whole number (as the sums of the data
// set round them), and as a real; NULL where the value is.
QString columnTerms(const QString &column)
{
    const QString x = SqlName(column);
    return QStringLiteral("case when typeof(%1) = 'integer' then %1 * 10000 else cast(round(%1 * 10000) as integer) end, "
                          "case when typeof(%1) = 'integer' then %1 else cast(round(%1) as integer) end, "
                          "cast(%1 as real)")
        .arg(x);
}

} // namespace

RowFigures::RowFigures(const QSqlDatabase &db, const QString &sql, const QVariantList &params, const QStringList &columns,
                       const QString &keyColumn, QObject *parent)
    : QObject(parent), m_db(db), m_params(params), m_columns(columns), m_keyColumn(keyColumn), m_totals(columns.size())
{
    // The first term is the key (or a stand-in); the figures of each column follow.
    QStringList terms{keyColumn.isEmpty() ? QStringLiteral("1") : SqlName(keyColumn)};
    for (const QString &column : columns)
        terms.append(columnTerms(column));
    m_sql = QStringLiteral("select %1 from (%2)").arg(terms.join(QStringLiteral(", ")), sql);
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &RowFigures::step);
}

RowFigures::~RowFigures() = default;

void RowFigures::start()
{
    if (m_started)
        return;
    m_started = true;
    // Behind the events already waiting: the list shows first, its figures a moment later.
    QMetaObject::invokeMethod(&m_timer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

std::optional<ColumnTotal> RowFigures::total(const QString &column) const
{
    const qsizetype index = m_columns.indexOf(column);
    if (!m_done || index < 0)
        return std::nullopt;
    return m_totals[index];
}

void RowFigures::forgetCounted()
{
    m_walking = false;
    m_lastKey = QVariant();
    m_rows = 0;
    m_totals = QList<ColumnTotal>(m_columns.size());
}

QString RowFigures::stepStatement(QVariantList &params) const
{
    params = m_params;
    if (m_keyColumn.isEmpty()) {
        // No key: past the rows counted (the database walks over them again).
        params << kStepRows + 1 << m_rows;
        return m_sql + QStringLiteral(" limit ? offset ?");
    }
    // In the key's order, which the table's index gives without sorting.
    const QString key = SqlName(m_keyColumn);
    if (!m_lastKey.isValid())
        return m_sql + QStringLiteral(" order by %1").arg(key);
    params.append(m_lastKey);
    return m_sql + QStringLiteral(" where %1 > ? order by %1").arg(key);
}

void RowFigures::step()
{
    const bool keyed = !m_keyColumn.isEmpty();
    const int columns = int(m_columns.size());
    bool more = false;
    QVariantList mark;
    {
        // The statement ends with this block, before the next event.
        QVariantList params;
        std::optional<QSqlQuery> statement;
        try {
            statement.emplace(RunStatement(m_db, stepStatement(params), params));
        } catch (const std::exception &) {
            return;  // the list went with its table: no figures to give
        }
        QSqlQuery &query = *statement;
        int counted = 0;
        while (query.next()) {
            if (keyed) {
                // The rows of one key are counted in one step, so none is passed over.
                const QVariant key = query.value(0);
                if (counted >= kStepRows && key != m_lastKey) {
                    more = true;
                    break;
                }
                m_lastKey = key;
            } else if (counted == kStepRows) {
                more = true;
                break;
            }
            ++counted;
            ++m_rows;
            for (int i = 0; i < columns; ++i) {
                const QVariant real = query.value(3 + 3 * i);
                if (real.isNull())
                    continue;
                ColumnTotal &total = m_totals[i];
                ++total.values;
                total.units += query.value(1 + 3 * i).toLongLong();
                total.integer += query.value(2 + 3 * i).toLongLong();
                total.real += real.toDouble();
            }
        }
        // A read that failed on the way gives no figures rather than wrong ones.
        if (!more && query.lastError().isValid())
            return;
        // Taken while the statement still reads (unless it reached the end): no other program
        // can write in between.
        mark = DatabaseChangeMark(m_db);
    }
    if (!m_walking) {
        m_walking = true;
        m_mark = mark;
    } else if (mark != m_mark) {
        // Saved meanwhile (here or in another program): the rows counted may have changed.
        forgetCounted();
        m_timer.start();
        return;
    }
    if (more) {
        m_timer.start();
        return;
    }
    m_done = true;
    Q_EMIT done();
}
