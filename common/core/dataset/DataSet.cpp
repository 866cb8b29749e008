/*
 * Holds the rows of a SQL statement in memory, reads them in pages through a RowCursor, and writes
 * changes back to the one table the columns come from, finding each row by key or by all its
 * values and then by rowid. Navigation, editing states (Browse, Edit, Insert) and field writes
 * keep m_current, m_bof/m_eof and m_modified in step and tell views through signals. m_unfetched
 * tracks the rows still to come: 0 once all are read, -1 while not yet counted; counts and column
 * totals come from the database or from a background RowFigures walk. In cached mode changes stay
 * in memory until applyUpdates writes them in a Transaction and merges the results on commit.
 */
#include "core/dataset/DataSet.h"

#include "core/dataset/ColumnOrigin.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSource.h"
#include "core/dataset/FieldValue.h"
#include "core/dataset/RowCursor.h"
#include "core/dataset/RowFigures.h"
#include "core/dataset/SortText.h"
#include "core/dataset/StoredRowStatement.h"
#include "core/db/AdoFunc.h"
#include "core/db/DatabaseChangeMark.h"
#include "core/db/SqlName.h"
#include "core/db/TablePrimaryKey.h"
#include "core/db/Transaction.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/PubDm.h"
#include "core/money/Currency.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>
#include <climits>

namespace {

// A handler that keeps rewriting its own field gets this many rounds before it is stopped.
constexpr int kMaxChangeRounds = 100;
// Rows read at a time: a screenful or more, so opening a long list reads no more than this.
constexpr int kPageRows = 256;
// Rows read at most in one step when reading on (a page of a very long list).
constexpr int kLongPageRows = 65536;

// Ends the statement of the rows still to come when a step of reading is over: a statement
// left open between events would keep other programs from saving.
class PauseAfter
{
public:
    // Holds a reference to the unique_ptr itself, so the destructor pauses whatever cursor is
    // there when the step ends: the one that replaced it in load(), or none after endFetching().
    explicit PauseAfter(const std::unique_ptr<RowCursor> &cursor) : m_cursor(cursor) {}
    ~PauseAfter()
    {
        if (m_cursor)
            m_cursor->pause();
    }
    PauseAfter(const PauseAfter &) = delete;
    PauseAfter &operator=(const PauseAfter &) = delete;

private:
    const std::unique_ptr<RowCursor> &m_cursor;
};

// Exactly the same value: a change of letter case is a change.
bool sameValue(FieldKind kind, const QVariant &a, const QVariant &b)
{
    // Two nulls are equal and a null never equals a value; text is compared exactly, not through
    // compareFieldValues, so changing "Abc" to "abc" is a change.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (kind == FieldKind::Text)
        return a.toString() == b.toString();
    return compareFieldValues(kind, a, b) == 0;
}

void addToTotal(ColumnTotal &total, const QVariant &value, int sign)
{
    if (value.isNull())
        return;
    // A total keeps four forms: the count of non-null values, Currency units, an integer sum and a
    // double sum. A sign of -1 takes a value back out, as addEditedRow does for the backup row.
    total.values += sign;
    total.units += sign * value.value<Currency>().units();
    total.integer += sign * value.toLongLong();
    total.real += sign * value.toDouble();
}

QString foldedName(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

// Field names of the result columns: a repeated name ("select a.*, b.*") gets a number, as the
// first one keeps its name.
QStringList fieldNamesOf(const QList<ColumnOrigin> &columns)
{
    QStringList names;
    names.reserve(columns.size());
    QSet<QString> taken;
    taken.reserve(columns.size());
    for (const ColumnOrigin &column : columns) {
        QString name = column.name;
        QString folded = name.toCaseFolded();
        // E.g. columns id, name, id, id become id, name, id_1, id_2: for the last one id and id_1
        // are taken. The check is case-folded, so ID after id also gets a number.
        for (int n = 1; taken.contains(folded); ++n) {
            name = column.name + QStringLiteral("_%1").arg(n);
            folded = name.toCaseFolded();
        }
        taken.insert(folded);
        names.append(name);
    }
    return names;
}

} // namespace

// What applyUpdates wrote for one row, kept until the transaction commits: the values as typed,
// the values read back from the table, and the stored row itself.
struct DataSet::Applied
{
    quint64 rowId = 0;
    QVector<QVariant> valuesWritten;
    QVector<QVariant> valuesStored;  // memory form of what the database now holds
    QVector<QVariant> stored;
};

DataSet::DataSet(QObject *parent) : QObject(parent) {}

DataSet::~DataSet() = default;

void DataSet::setConnection(const QSqlDatabase &db)
{
    m_db = db;
    m_hasDb = true;
}

QSqlDatabase DataSet::connection() const
{
    // Without a connection of its own the set uses CurAdo, read again at each call.
    return m_hasDb ? m_db : CurAdo;
}

void DataSet::setSql(const QString &sql, const QVariantList &params)
{
    m_sql = sql;
    m_params = params;
}

void DataSet::setCachedUpdates(bool cached)
{
    // Pending rows would be left with no way to be written, so switching is refused while there
    // are any.
    if (hasPendingUpdates())
        throw CorvaneError(QStringLiteral("数据集有未保存的修改，不能切换保存方式"));
    m_cached = cached;
    // Cached mode works on every row in memory, so all of them are read at once.
    if (cached)
        fetchAll();
}

bool DataSet::canModify() const
{
    return isActive() && !m_readOnly && !m_table.isEmpty();
}

DataField *DataSet::findField(const QString &name) const
{
    // Most look-ups spell the name as the statement does: no folding needed for them.
    if (DataField *field = m_byName.value(name))
        return field;
    return m_byFoldedName.value(foldedName(name));
}

DataField *DataSet::fieldByName(const QString &name) const
{
    DataField *field = findField(name);
    if (!field)
        throw CorvaneError(QStringLiteral("字段 %1 不存在").arg(name));
    return field;
}

QVariant DataSet::value(int row, const DataField *field) const
{
    if (!field || row < 0)
        return {};
    // Reading a row not fetched yet changes nothing anyone can see.
    if (row >= m_rows.size())
        const_cast<DataSet *>(this)->fetchUpTo(row);
    if (row >= m_rows.size())
        return {};
    // values.value gives an invalid QVariant for an index beyond the row.
    return m_rows[row].values.value(field->index());
}

DataSet::ColumnTotal DataSet::columnTotal(const DataField *field) const
{
    ColumnTotal total;
    if (!field || !isActive())
        return total;
    const int index = field->index();
    // m_resultNames holds the statement's own column names; a field renamed by fieldNamesOf (id_1)
    // differs from its column.
    const QString column = m_resultNames.value(index);
    // A renamed column cannot be named in SQL; rows that moved since the last piece are not
    // where the statement of the rest would look.
    if (m_unfetched != 0 && (column != field->name() || !m_cursor->rowsInPlace()))
        const_cast<DataSet *>(this)->fetchAll();
    // Rows in memory, unsaved edits included, are summed here; the rows not read yet are summed by
    // the database below.
    for (const Row &row : m_rows)
        addToTotal(total, row.values[index], 1);
    if (m_unfetched == 0)
        return total;
    // The rows behind the cursor, as the table holds them.
    const QString x = SqlName(column);
    // Each value counts once, in Currency units (times 10000, rounded unless already integer), as
    // a rounded integer, and as a double through total(). E.g. 2.5 adds 25000 units and 3 to the
    // integer sum.
    const QString sums = QStringLiteral("count(%1), "
                                        "sum(case when typeof(%1) = 'integer' then %1 * 10000 else cast(round(%1 * 10000) as integer) end), "
                                        "sum(case when typeof(%1) = 'integer' then %1 else cast(round(%1) as integer) end), "
                                        "total(%1)")
                             .arg(x);
    // The sums run over only the rows the cursor has not read yet, with the cursor's parameters.
    QSqlQuery query = run(m_cursor->restStatement(sums), m_cursor->params());
    if (query.next()) {
        total.values += query.value(0).toLongLong();
        total.units += query.value(1).toLongLong();
        total.integer += query.value(2).toLongLong();
        total.real += query.value(3).toDouble();
    }
    return total;
}

// Walks every row of the set without adding to m_rows: first the rows in memory, then the rows
// still in the database. The database rows come from a statement of the reader's own, which pauses
// between steps and starts over when another program writes.
DataSet::RowReader::RowReader(const DataSet &dataSet) : m_set(dataSet)
{
    int keys = 0;
    for (const DataField *field : m_set.m_fields) {
        if (!field->isKey())
            continue;
        ++keys;
        if (field->kind() == FieldKind::Integer)
            m_keyColumn = field->index();
    }
    m_keyed = keys > 0;
    if (keys != 1)
        m_keyColumn = -1;
    if (m_set.m_unfetched == 0)
        return;
    // An uncounted set (-1) puts no limit on the rows to read.
    m_left = m_set.m_unfetched < 0 ? INT_MAX : m_set.m_unfetched;
    // Rows this set wrote may come again from the database and must be skipped; while nothing was
    // written and rows stay in place, no row needs checking.
    m_checksRows = !m_set.m_writtenKeys.isEmpty();
    if (m_set.m_cursor->rowsInPlace()) {
        m_sql = m_set.m_cursor->sql();
        m_params = m_set.m_cursor->params();
        // The reader starts past the rows the set's own cursor has read already.
        m_before = m_set.m_cursor->rowsRead();
        start(false);
    } else {
        // Rows moved since the last piece: every row again, less the ones held.
        startOver();
    }
}

DataSet::RowReader::~RowReader() = default;

void DataSet::RowReader::start(bool inPlace)
{
    // Rows already passed are skipped through statementPast, so reopening after a pause goes on
    // where the reader stopped. inPlace makes the first step compare the change mark.
    const int past = m_before + m_stepped;
    m_rest = std::make_unique<StoredRowStatement>(m_set.connection(), past == 0 ? m_sql : RowCursor::statementPast(m_sql, past),
                                                  m_params);
    m_checkMark = inPlace;
    m_paused = false;
}

// Every row of the statement again, less the rows held in memory and the rows handed out.
void DataSet::RowReader::startOver()
{
    // The whole statement, in the order the rows were listed.
    m_sql = m_set.m_cursor->sql();
    m_params = m_set.m_cursor->params();
    m_before = 0;
    m_stepped = 0;
    // Rows without a key are skipped by count: those the set read plus those this reader handed
    // out. Keyed rows are skipped by their key text instead.
    m_skip = m_set.heldRows();
    if (!m_keyed)
        m_skip.first += m_handedOut;
    if (m_keyColumn >= 0) {
        // The held rows' keys as integers too, so that rows are matched without their texts.
        for (const Row &row : m_set.m_rows) {
            const QVariant key = row.values.value(m_keyColumn);
            if (!key.isNull())
                m_handedIds.push_back(key.toLongLong());
        }
    }
    // Only the sorted prefix is searched; ids added later stay behind it until the next startOver
    // sorts them in.
    std::sort(m_handedIds.begin(), m_handedIds.end());
    m_sortedIds = qsizetype(m_handedIds.size());
    m_checksRows = true;
    m_left = INT_MAX; // a count made before no longer holds
    start(false);
}

void DataSet::RowReader::pause()
{
    if (!m_rest)
        return;
    // The mark is taken while the statement still reads: no other program can write in between.
    m_pausedAt = DatabaseChangeMark(m_set.connection());
    // Resetting ends the statement so that other programs can write; the next advance reopens it
    // with start(true).
    m_rest.reset();
    m_paused = true;
}

void DataSet::RowReader::noteHandedOut()
{
    ++m_handedOut;
    // The row is remembered for a later startOver, as an integer id when it has one and otherwise
    // as its key text.
    if (m_keyColumn >= 0 && m_rest->type(m_keyColumn) == StoredRowStatement::Type::Integer)
        m_handedIds.push_back(m_rest->integer(m_keyColumn));
    else if (m_keyed)
        m_handedKeys.insert(m_set.keyText(m_rest->storedRow(), true));
}

// A row held in memory or handed out before the statement started over.
bool DataSet::RowReader::handedOutBefore()
{
    if (m_keyColumn >= 0 && m_rest->type(m_keyColumn) == StoredRowStatement::Type::Integer) {
        const auto end = m_handedIds.begin() + m_sortedIds;
        return std::binary_search(m_handedIds.begin(), end, m_rest->integer(m_keyColumn));
    }
    // Unkeyed rows are skipped only by count in advance, never here.
    if (!m_keyed || (m_handedKeys.isEmpty() && m_skip.keys.isEmpty()))
        return false;
    const QString key = m_set.keyText(m_rest->storedRow(), true);
    return m_handedKeys.contains(key) || m_skip.keys.contains(key);
}

DataSet::RowReader::Form DataSet::RowReader::advance()
{
    // Rows in memory come first, in their present order, then the rows from the database.
    if (m_row < m_set.m_rows.size()) {
        m_memory = &m_set.m_rows[m_row++].values;
        return Form::Memory;
    }
    while (m_left > 0) {
        if (m_paused)
            start(true);
        if (!m_rest)
            break;
        const bool stepped = m_rest->step();
        // std::exchange clears the flag, so only the first step after a reopen compares the mark
        // taken at the pause with the database's current one.
        if (std::exchange(m_checkMark, false) && DatabaseChangeMark(m_set.connection()) != m_pausedAt) {
            // Written meanwhile: rows may have moved.
            startOver();
            continue;
        }
        if (!stepped) {
            m_rest.reset();
            break;
        }
        ++m_stepped;
        if (m_checksRows) {
            if (m_skip.first > 0) { // rows without a key: by place
                --m_skip.first;
                continue;
            }
            if (handedOutBefore() || (!m_set.m_writtenKeys.isEmpty() && m_set.isWrittenRow(m_rest->storedRow())))
                continue;
        }
        // Only rows handed out count against m_left.
        --m_left;
        noteHandedOut();
        return Form::Stored;
    }
    return Form::End;
}

const QVector<QVariant> *DataSet::RowReader::next()
{
    switch (advance()) {
    case Form::End:
        return nullptr;
    case Form::Memory:
        return m_memory;
    case Form::Stored:
        break;
    }
    // Stored rows are converted to memory form in m_values; the returned pointer holds only until
    // the next call.
    m_values = m_set.memoryValues(m_rest->storedRow());
    return &m_values;
}

int DataSet::recordCount() const
{
    // An uncounted set counts now, through the cursor, before answering.
    if (m_unfetched < 0)
        const_cast<DataSet *>(this)->countRows();
    // E.g. 256 rows held and 1000 to come give 1256.
    return int(m_rows.size()) + m_unfetched;
}

bool DataSet::isEmpty() const
{
    // A set with rows still to come but none held reads one row to know whether any exist.
    if (m_rows.isEmpty() && m_unfetched != 0)
        const_cast<DataSet *>(this)->fetchUpTo(0);
    return m_rows.isEmpty();
}

void DataSet::fetchAll()
{
    const PauseAfter pause(m_cursor);
    // Uncounted: pages of 65536 rows; counted: everything left in one page, at least 256.
    while (m_unfetched != 0)
        fetchPage(m_unfetched < 0 ? kLongPageRows : qMax(kPageRows, m_unfetched));
}

void DataSet::fetchUpTo(int row)
{
    const PauseAfter pause(m_cursor);
    while (row >= m_rows.size() && m_unfetched != 0)
        fetchPage(int(qBound(qint64(kPageRows), qint64(row) + 1 - m_rows.size(), qint64(kLongPageRows))));
}

// Rows read before that come again when the statement starts over: by key, or by place when
// the rows have no key.
DataSet::HeldRows DataSet::heldRows() const
{
    HeldRows held;
    bool keyed = false;
    for (const DataField *field : m_fields)
        keyed = keyed || field->isKey();
    if (!keyed) {
        // Unkeyed: the first m_loaded rows of a new pass are the ones already read, and are
        // skipped by count.
        held.first = m_loaded;
        return held;
    }
    for (const Row &row : m_rows) {
        // Memory values are keyed with stored false and database rows with stored true, so both
        // give the same text for the same row.
        const QString key = keyText(row.values, false);
        if (!key.isEmpty())
            held.keys.insert(key);
    }
    return held;
}

bool DataSet::isWrittenRow(const QVector<QVariant> &stored) const
{
    return !m_writtenKeys.isEmpty() && m_writtenKeys.contains(keyText(stored, true));
}

bool DataSet::HeldRows::skips(const DataSet &set, const QVector<QVariant> &stored)
{
    // Uses up one counted row per call, so it must be called once for each row, in the order read.
    if (first > 0) {
        --first;
        return true;
    }
    return !keys.isEmpty() && keys.contains(set.keyText(stored, true));
}

void DataSet::countRows()
{
    setCount(m_cursor->totalRows());
}

// The rows of the whole statement as the database now counts them: the ones still to come are
// those beyond the rows in memory that it holds (all but a row being inserted).
void DataSet::setCount(qint64 total)
{
    // A row being inserted is in m_rows but not in the table, so it is left out. E.g. total 500
    // with 257 rows held during an insert: 256 stored, 244 to come.
    const int stored = int(m_rows.size()) - (m_state == State::Insert ? 1 : 0);
    m_unfetched = int(qMax<qint64>(0, total - stored));
    // Every counted row is held: the cursor is dropped.
    if (m_unfetched == 0)
        endFetching();
}

std::optional<int> DataSet::knownRecordCount() const
{
    if (m_unfetched >= 0)
        return int(m_rows.size()) + m_unfetched;
    // Unknown count: the background walk starts and nothing is returned now; takeFigures sets the
    // count later and emits figuresKnown.
    askFigures(QString());
    return std::nullopt;
}

std::optional<ColumnTotal> DataSet::knownColumnTotal(const DataField *field) const
{
    if (!field || !isActive())
        return ColumnTotal();
    const QString column = m_resultNames.value(field->index());
    // All rows held, or a renamed column that SQL cannot name: the total is worked out at once.
    if (m_unfetched == 0 || column != field->name())
        return columnTotal(field);
    if (m_figures && m_figures->isDone()) {
        if (std::optional<ColumnTotal> total = m_figures->total(column)) {
            // The walk sums the rows as stored; the row being edited is adjusted to what was
            // typed.
            addEditedRow(*total, field->index());
            return total;
        }
    }
    askFigures(column);
    return std::nullopt;
}

// The figures of the database hold every row as stored: the row being edited counts as typed.
void DataSet::addEditedRow(ColumnTotal &total, int index) const
{
    if (!isEditing() || m_current < 0)
        return;
    addToTotal(total, m_rows[m_current].values.value(index), 1);
    // Edit adds the typed value and takes out the backup's; Insert only adds, since the new row is
    // not stored. E.g. stored total 100, backup 10, typed 15: 105.
    if (m_state == State::Edit)
        addToTotal(total, m_backup.values.value(index), -1);
}

// Starts the walk for the count and `column` (none: the count only), over the columns already
// asked for too; a walk that already covers them goes on.
void DataSet::askFigures(const QString &column) const
{
    if (m_figures && (column.isEmpty() || m_figures->columns().contains(column)))
        return;
    QStringList columns = m_figures ? m_figures->columns() : QStringList();
    if (!column.isEmpty())
        columns.append(column);
    auto *self = const_cast<DataSet *>(this);
    // The new walk covers the union of the columns; replacing the unique_ptr destroys the earlier
    // walk.
    m_figures = std::make_unique<RowFigures>(connection(), m_loadedSql, m_loadedParams, columns, walkKey());
    connect(m_figures.get(), &RowFigures::done, self, &DataSet::takeFigures);
    // While holds are taken the walk waits; releaseFigures starts it once the last hold ends.
    if (m_figuresHolds == 0)
        m_figures->start();
}

void DataSet::releaseFigures()
{
    // A release without a hold does nothing.
    if (m_figuresHolds > 0 && --m_figuresHolds == 0 && m_figures)
        m_figures->start();
}

// The column the figures walk in steps by: the table's own row id as the statement names it,
// which tells the rows apart and which the table's index gives in order. Empty for rows without
// one (several tables, no key selected, a key of several columns or of another kind).
QString DataSet::walkKey() const
{
    const DataField *key = nullptr;
    for (const DataField *field : m_fields) {
        if (!field->isKey())
            continue;
        if (key)
            return {};
        key = field;
    }
    // Only one key field, an identity, still under its statement name, serves as the walk key.
    if (!key || !key->isIdentity() || m_resultNames.value(key->index()) != key->name())
        return {};
    return key->name();
}

void DataSet::takeFigures()
{
    // The walk's count is used only while the set has not counted the rows itself.
    if (m_unfetched < 0)
        setCount(m_figures->rows());
    Q_EMIT figuresKnown();
}

// Rows changed here or a new statement: the figures worked out so far no longer hold.
void DataSet::dropFigures()
{
    m_figures.reset();
}

void DataSet::fetchPage(int rows)
{
    const QVector<QVector<QVariant>> stored = m_cursor->read(rows);
    // A cursor that started over gives its rows from the beginning again, so the rows to skip are
    // worked out anew.
    if (m_cursor->startedOver()) {
        // Another program changed the rows: what was counted no longer holds.
        m_held = heldRows();
        // The count goes back to unknown and the figures are dropped, since both counted the old
        // rows.
        if (m_unfetched > 0) {
            m_unfetched = -1;
            dropFigures();
        }
    }
    for (const QVector<QVariant> &values : stored) {
        // Adding stops once the counted rows are all here, even if the page holds more.
        if (m_unfetched == 0)
            break;
        // A row this set wrote may come again from a cursor that walks the table.
        if (m_held.skips(*this, values) || isWrittenRow(values))
            continue;
        // m_loaded numbers the rows in the order read: it is each row's loadOrder and, for unkeyed
        // rows, the count to skip on a restart.
        m_rows.append(makeRow(values, m_loaded++));
        if (m_unfetched > 0)
            --m_unfetched;
    }
    if (m_unfetched < 0 && m_cursor->atEnd()) {
        m_unfetched = 0;  // read to the end: counted
    } else if (m_unfetched > 0 && m_cursor->atEnd()) {
        // Rows went away since they were counted: show the list as it is.
        m_unfetched = 0;
        // Queued, so the reset reaches views after the current read has returned; it is skipped if
        // the set was closed in between.
        QMetaObject::invokeMethod(this, [this] {
            if (!isActive())
                return;
            Q_EMIT rowsAboutToBeReset();
            Q_EMIT rowsReset();
            notifyControls(nullptr);
        }, Qt::QueuedConnection);
    }
    if (m_unfetched == 0)
        endFetching();
}

void DataSet::endFetching()
{
    // Written keys and held rows matter only while rows are still to come, so they go with the
    // cursor.
    m_cursor.reset();
    m_writtenKeys.clear();
    m_held = {};
}

QString DataSet::keyText(const QVector<QVariant> &values, bool stored) const
{
    QStringList parts;
    for (DataField *field : m_fields) {
        if (!field->isKey())
            continue;
        const QVariant value = values.value(field->index());
        parts.append(fieldValueText(field->kind(), stored ? fieldValueFromStored(field->kind(), value) : value));
    }
    // Key values are joined by U+001F; a set without key fields gives an empty text, which callers
    // treat as no key.
    return parts.join(QChar(0x1f));
}

// ---- statements -------------------------------------------------------------------------

QSqlQuery DataSet::run(const QString &sql, const QVariantList &params) const
{
    return RunStatement(connection(), sql, params);
}

void DataSet::open()
{
    // Opening an open set reloads it from scratch, without keeping the position.
    if (isActive())
        close();
    load(false);
}

void DataSet::close()
{
    if (!isActive())
        return;
    Q_EMIT rowsAboutToBeReset();
    endFetching();
    dropFigures();
    m_unfetched = 0;
    m_sortedByDatabase = false;
    m_rows.clear();
    m_deleted.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_modified = false;
    m_applyPending = false;
    setState(State::Inactive);
    Q_EMIT rowsReset();
    notifyControls(nullptr);
}

void DataSet::requery()
{
    requireActive();
    // A modified edit is posted first; a failed post stops the refresh.
    if (!checkBrowseMode())
        return;
    // Reloading would lose the pending rows.
    if (hasPendingUpdates())
        throw CorvaneError(QStringLiteral("数据集有未保存的修改，不能刷新"));
    load(true);
}

void DataSet::execute()
{
    // The set is closed and the statement run once, keeping no rows.
    close();
    run(m_sql, m_params);
}

void DataSet::load(bool keepPosition)
{
    // The bookmark and record number are taken first, so that the same row, or else the same
    // position, can be found after the reload.
    const Bookmark before = keepPosition ? bookmark() : Bookmark();
    const int recNoBefore = recNo();
    const PauseAfter pause(m_cursor);

    // What can fail comes first: the rows held stay as they are until the new ones are read.
    auto cursor = std::make_unique<RowCursor>(connection(), m_sql, m_params);
    const QList<ColumnOrigin> columns = cursor->columns();
    QVector<QVector<QVariant>> stored = cursor->read(kPageRows);
    bool sortedByDatabase = false;
    // The database sorts only a list longer than one page outside cached mode; anything else is
    // sorted in memory by applySort.
    if (!cursor->atEnd() && !m_sortText.isEmpty() && !m_cached) {
        // sortedCursor gives null for a name that is not a column, leaving the unsorted cursor;
        // the check below then throws.
        if (auto sorted = sortedCursor(columns)) {
            cursor = std::move(sorted);
            stored = cursor->read(kPageRows);
            sortedByDatabase = true;
        }
    }
    // Checked before anything changes, so an unknown sort name leaves the old rows and fields as
    // they were.
    if (!m_sortText.isEmpty()) {
        const QStringList names = fieldNamesOf(columns);
        for (const SortItem &item : parseSortText(m_sortText))
            if (!std::any_of(names.begin(), names.end(), [&item](const QString &name) { return name.toCaseFolded() == foldedName(item.field); }))
                throw CorvaneError(QStringLiteral("字段 %1 不存在").arg(item.field));
    }

    Q_EMIT rowsAboutToBeReset();
    endFetching();
    dropFigures();
    m_loadedSql = m_sql;
    m_loadedParams = m_params;
    // The fields are rebuilt from the first page, which gives the kind of a column without a
    // declared type.
    buildFields(columns, stored);
    findTable(columns);
    m_resultNames.clear();
    for (const ColumnOrigin &column : columns)
        m_resultNames.append(column.name);

    m_rows.clear();
    m_deleted.clear();
    m_loaded = 0;
    m_rows.reserve(stored.size());
    for (const QVector<QVariant> &values : std::as_const(stored))
        m_rows.append(makeRow(values, m_loaded++));
    m_sortedByDatabase = sortedByDatabase;
    // A long list is counted later, when a screen asks (see knownRecordCount).
    m_unfetched = cursor->atEnd() ? 0 : -1;
    if (m_unfetched != 0)
        m_cursor = std::move(cursor);
    // Cached changes and an order only this side can make need every row.
    if (m_cached || (!m_sortText.isEmpty() && !m_sortedByDatabase))
        fetchAll();
    if (!m_sortedByDatabase)
        applySort();
    // isEmpty() may read the first row of a list not read yet.
    m_current = isEmpty() ? -1 : 0;
    m_modified = false;
    m_applyPending = false;
    const bool wasActive = isActive();
    m_state = State::Browse;
    Q_EMIT rowsReset();
    // A bookmarked row that is gone falls back to the old record number, bounded to the rows now
    // held; e.g. record 300 of a list now 120 long goes to the last row.
    if (keepPosition && !gotoBookmark(before) && !isEmpty()) {
        fetchUpTo(recNoBefore - 1);
        m_current = qBound(0, recNoBefore - 1, int(m_rows.size()) - 1);
    }
    m_bof = m_current <= 0;
    m_eof = isEmpty();
    // stateChanged is sent only when the set was inactive; a reload stays in Browse.
    if (!wasActive)
        Q_EMIT stateChanged(m_state);
    notifyControls(nullptr);
    Q_EMIT afterScroll();
}

// The statement in the order of the sort text, or nothing when a name is not a column.
std::unique_ptr<RowCursor> DataSet::sortedCursor(const QList<ColumnOrigin> &columns) const
{
    const QStringList names = fieldNamesOf(columns);
    QStringList terms;
    for (const SortItem &item : parseSortText(m_sortText)) {
        int position = -1;
        // The first column whose folded name matches is taken.
        for (int i = 0; i < names.size() && position < 0; ++i)
            if (names[i].toCaseFolded() == foldedName(item.field))
                position = i;
        if (position < 0)
            return nullptr;
        // By position: no name to quote, and repeated names are told apart.
        terms.append(QStringLiteral("%1 collate nocase%2").arg(position + 1).arg(item.descending ? QStringLiteral(" desc") : QString()));
    }
    // An empty sort text leaves nothing to order by.
    if (terms.isEmpty())
        return nullptr;
    // The original statement becomes a subquery; e.g. "name desc" with name the second column
    // gives "order by 2 collate nocase desc".
    return std::make_unique<RowCursor>(connection(), QStringLiteral("select * from (%1) order by %2").arg(m_sql, terms.join(u',')), m_params);
}

void DataSet::buildFields(const QList<ColumnOrigin> &columns, const QVector<QVector<QVariant>> &stored)
{
    QList<DataField *> kept;
    const QStringList names = fieldNamesOf(columns);
    // A table declares few types for its many columns: each is worked out once.
    QHash<QString, FieldKind> kindOfType;
    for (int i = 0; i < columns.size(); ++i) {
        const QString &name = names[i];

        DataField *field = nullptr;
        // An existing field with the same name, ignoring case and not claimed yet, is reused, so
        // the field object lives on across a reload; the last such field wins.
        for (DataField *old : m_fields)
            if (old->name().compare(name, Qt::CaseInsensitive) == 0 && !kept.contains(old))
                field = old;
        if (!field)
            field = new DataField(this, name);
        field->setName(name);
        field->m_index = i;
        field->m_originColumn = columns[i].column;
        // A column with no origin is an expression: calculated and never written.
        field->m_calculated = columns[i].column.isEmpty();
        // Key and identity are cleared here and set again by findTable.
        field->m_key = field->m_identity = false;
        if (!columns[i].declaredType.isEmpty()) {
            auto known = kindOfType.constFind(columns[i].declaredType);
            if (known == kindOfType.cend())
                known = kindOfType.insert(columns[i].declaredType, fieldKindFromDeclaredType(columns[i].declaredType));
            field->m_kind = *known;
        } else {
            // Without a declared type the kind comes from the first non-null value in the first
            // page, or is Text when there is none.
            field->m_kind = FieldKind::Text;
            for (const auto &row : stored) {
                if (!row[i].isNull()) {
                    field->m_kind = fieldKindFromValueType(row[i].metaType());
                    break;
                }
            }
        }
        kept.append(field);
    }
    // Fields not matched to a column are deleted.
    for (DataField *old : m_fields)
        if (!kept.contains(old))
            delete old;
    m_fields = kept;
    m_byName.clear();
    m_byFoldedName.clear();
    for (DataField *field : m_fields) {
        m_byName.insert(field->name(), field);
        m_byFoldedName.insert(field->foldedName(), field);
    }
    // The counter is shared by every set, so each rebuild gets a stamp no other build has had.
    static std::atomic<quint64> stamps{0};
    m_fieldsStamp = ++stamps;
}

void DataSet::findTable(const QList<ColumnOrigin> &columns)
{
    // Rows can be written back only when every table column comes from one table, once each.
    m_table.clear();
    QString table;
    QSet<QString> origins;
    for (const ColumnOrigin &column : columns) {
        // Expression columns are left out of the check.
        if (column.table.isEmpty())
            continue;
        if (!table.isEmpty() && column.table.compare(table, Qt::CaseInsensitive) != 0)
            return;
        const QString origin = column.column.toCaseFolded();
        // The same column selected twice would make a write ambiguous, so m_table stays empty and
        // the set read-only.
        if (origins.contains(origin))
            return;
        origins.insert(origin);
        table = column.table;
    }
    if (table.isEmpty())
        return;
    m_table = table;

    // Kept with the table's definition: a form opened again reads no columns.
    const TablePrimaryKey key = PrimaryKeyOf(connection(), table);
    QStringList keyColumns;
    for (const QString &column : key.columns)
        keyColumns.append(column.toCaseFolded());
    const QString &keyType = key.declaredType;
    QList<DataField *> keyFields;
    for (DataField *field : m_fields)
        if (!field->m_calculated && keyColumns.contains(field->m_originColumn.toCaseFolded()))
            keyFields.append(field);
    if (keyFields.size() != keyColumns.size())
        return;  // the key is not selected: rows are found by all their values
    for (DataField *field : keyFields) {
        field->m_key = true;
        // An INTEGER PRIMARY KEY is the row id: the database hands it out.
        field->m_identity = keyColumns.size() == 1 && keyType.trimmed().compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0;
    }
}

QVector<QVariant> DataSet::memoryValues(const QVector<QVariant> &stored) const
{
    // Converts each column from database form to its field kind, by field position.
    QVector<QVariant> values(m_fields.size());
    for (DataField *field : m_fields)
        values[field->index()] = fieldValueFromStored(field->kind(), stored.value(field->index()));
    return values;
}

DataSet::Row DataSet::makeRow(const QVector<QVariant> &stored, int loadOrder)
{
    Row row;
    // Row ids only grow within a set; moves, bookmarks and merges find rows by them.
    row.id = m_nextRowId++;
    row.values = memoryValues(stored);
    // original keeps the stored form, used to find the row in the table and to tell which fields
    // changed.
    row.original = stored;
    // No field is assigned yet: only fields written later are saved.
    row.assigned = QBitArray(m_fields.size());
    row.loadOrder = loadOrder;
    return row;
}

QList<DataField *> DataSet::assignedFields() const
{
    QList<DataField *> fields;
    if (m_current < 0 || !isEditing())
        return fields;
    for (DataField *field : writableFields())
        if (m_rows[m_current].assigned.testBit(field->index()))
            fields.append(field);
    return fields;
}

bool DataSet::holdsWritten(const DataField *field, const QVariant &value) const
{
    if (m_current < 0 || !isEditing() || field->isReadOnly() || !m_rows[m_current].assigned.testBit(field->index()))
        return false;
    const auto converted = fieldValueFromInput(field->kind(), value);
    const QVariant &held = m_rows[m_current].values[field->index()];
    // Applies the same conversion writeField would, and compares type and value: true when writing
    // value would change nothing.
    return converted && held.metaType() == converted->metaType() && held == *converted;
}

QList<DataField *> DataSet::writableFields() const
{
    QList<DataField *> fields;
    for (DataField *field : m_fields)
        if (!field->m_calculated)
            fields.append(field);
    return fields;
}

qint64 DataSet::locateStoredRow(const Row &row) const
{
    QStringList conditions;
    QVariantList params;
    const QList<DataField *> fields = writableFields();
    // With a key selected only key columns are matched; otherwise every writable column, and the
    // first matching row is taken.
    const bool byKey = std::any_of(fields.begin(), fields.end(), [](DataField *f) { return f->isKey(); });
    for (DataField *field : fields) {
        if (byKey && !field->isKey())
            continue;
        // IS treats NULL as equal to NULL, where = would match no row.
        conditions.append(SqlName(field->originColumn()) + QStringLiteral(" IS ?"));
        params.append(row.original.value(field->index()));
    }
    QSqlQuery query = run(QStringLiteral("select rowid from %1 where %2 limit 1")
                              .arg(SqlName(m_table), conditions.join(QStringLiteral(" and "))),
                          params);
    // No match: the stored row changed or was deleted since it was read.
    if (!query.next())
        throw DatabaseError(QStringLiteral("记录已被修改或删除，不能保存"));
    return query.value(0).toLongLong();
}

QVector<QVariant> DataSet::readStoredRow(qint64 rowid) const
{
    QStringList columns;
    const QList<DataField *> fields = writableFields();
    for (DataField *field : fields)
        columns.append(SqlName(field->originColumn()));
    QSqlQuery query = run(QStringLiteral("select %1 from %2 where rowid = ?").arg(columns.join(QStringLiteral(", ")), SqlName(m_table)), {rowid});
    QVector<QVariant> stored(m_fields.size());
    // A rowid with no row leaves every value null.
    if (query.next())
        for (int i = 0; i < fields.size(); ++i)
            stored[fields[i]->index()] = query.value(i);
    return stored;
}

void DataSet::insertRow(Row &row)
{
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (DataField *field : writableFields()) {
        if (!row.assigned.testBit(field->index()))
            continue;  // left to the column's default
        columns.append(SqlName(field->originColumn()));
        marks.append(QStringLiteral("?"));
        params.append(fieldValueToStored(field->kind(), row.values[field->index()]));
    }
    // With nothing assigned, the row is made wholly from the column defaults.
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("insert into %1 default values").arg(SqlName(m_table))
                            : QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(SqlName(m_table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // lastInsertId of a SQLite insert is the new rowid, used to read the row back.
    const qint64 rowid = run(sql, params).lastInsertId().toLongLong();
    // Read back what the table made of it: identity, defaults.
    const QVector<QVariant> stored = readStoredRow(rowid);
    const QVector<QVariant> values = memoryValues(stored);
    for (DataField *field : writableFields())
        row.values[field->index()] = values[field->index()];
    row.original = stored;
    // While rows are still to come the key is remembered, so the cursor does not list this row a
    // second time.
    rememberWritten(row);
    dropFigures();
}

void DataSet::updateRow(Row &row)
{
    QStringList assignments;
    QVariantList params;
    for (DataField *field : writableFields()) {
        const int i = field->index();
        // Only assigned fields whose value differs from the stored one are written; text typed
        // over with the same text writes nothing.
        if (!row.assigned.testBit(i) || sameValue(field->kind(), row.values[i], fieldValueFromStored(field->kind(), row.original.value(i))))
            continue;
        assignments.append(SqlName(field->originColumn()) + QStringLiteral(" = ?"));
        params.append(fieldValueToStored(field->kind(), row.values[i]));
    }
    if (assignments.isEmpty())
        return;
    // The row is found by its old values, before the update changes them.
    const qint64 rowid = locateStoredRow(row);
    params.append(rowid);
    run(QStringLiteral("update %1 set %2 where rowid = ?").arg(SqlName(m_table), assignments.join(QStringLiteral(", "))), params);
    // original is read again from the table, so later comparisons and look-ups use the new values.
    row.original = readStoredRow(rowid);
    rememberWritten(row);
    dropFigures();
}

void DataSet::rememberWritten(const Row &row)
{
    // With no cursor every row is already in memory, so none can be read twice.
    if (!m_cursor)
        return;
    const QString key = keyText(row.values, false);
    if (!key.isEmpty())
        m_writtenKeys.insert(key);
}

void DataSet::deleteStoredRow(const Row &row)
{
    const qint64 rowid = locateStoredRow(row);
    run(QStringLiteral("delete from %1 where rowid = ?").arg(SqlName(m_table)), {rowid});
    dropFigures();
}

bool DataSet::hasChanges(const Row &row) const
{
    for (DataField *field : writableFields()) {
        const int i = field->index();
        if (row.assigned.testBit(i) && !sameValue(field->kind(), row.values[i], fieldValueFromStored(field->kind(), row.original.value(i))))
            return true;
    }
    return false;
}

// ---- navigation -------------------------------------------------------------------------

void DataSet::requireActive() const
{
    if (!isActive())
        throw CorvaneError(QStringLiteral("数据集未打开"));
}

void DataSet::requireModifiable() const
{
    requireActive();
    if (!canModify())
        throw CorvaneError(QStringLiteral("数据集是只读的，不能修改"));
}

bool DataSet::checkBrowseMode()
{
    if (!isEditing())
        return true;
    if (m_modified)
        return post();
    cancel();
    return true;
}

bool DataSet::moveTo(int row)
{
    requireActive();
    // Posting or dropping the row being edited may take a row out: aim at the row itself.
    const quint64 targetId = row >= 0 && row < m_rows.size() ? m_rows[row].id : 0;
    if (!checkBrowseMode())
        return false;
    // Mostly the row is still where it was; only a row taken out before it moves it.
    if (targetId != 0 && (row >= m_rows.size() || m_rows[row].id != targetId)) {
        if (const int moved = rowIndexOf(targetId); moved >= 0)
            row = moved;
    }
    if (row >= 0)
        fetchUpTo(row);
    // Every row up to the target is in memory now, or every row there is.
    const int count = int(m_rows.size());
    // Aiming before the first row sets bof and past the last sets eof, while the current row is
    // still clamped; e.g. row 7 of 5 sets eof and goes to row 4.
    m_bof = row < 0 || count == 0;
    m_eof = row >= count || count == 0;
    const int target = count == 0 ? -1 : qBound(0, row, count - 1);
    // Staying on the same row sends no signals.
    if (target == m_current)
        return true;
    m_current = target;
    notifyControls(nullptr);
    Q_EMIT afterScroll();
    return true;
}

bool DataSet::first()
{
    if (!moveTo(0))
        return false;
    // moveTo(0) sets bof only for an empty set; first() always sets it.
    m_bof = true;
    return true;
}

bool DataSet::last()
{
    // Every row is read so that the last one is known.
    fetchAll();
    if (!moveTo(int(m_rows.size()) - 1))
        return false;
    // moveTo sets eof only past the last row, so last() sets it here.
    m_eof = true;
    return true;
}

bool DataSet::next()
{
    return moveTo(m_current + 1);
}

bool DataSet::prior()
{
    return moveTo(m_current - 1);
}

bool DataSet::moveBy(int distance)
{
    return moveTo(m_current + distance);
}

bool DataSet::setRecNo(int recNo)
{
    return moveTo(recNo - 1);
}

int DataSet::rowIndexOf(quint64 id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id)
            return i;
    return -1;
}

// ---- states -----------------------------------------------------------------------------

void DataSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

bool DataSet::edit()
{
    requireActive();
    if (isEditing())
        return true;
    requireModifiable();
    // Editing an empty set starts an insert instead.
    if (isEmpty())
        return insert();
    if (m_beforeEdit && !m_beforeEdit(*this))
        return false;
    // The backup puts the row back on cancel; while editing it also stands for the stored row in
    // deleteRecord and the totals.
    m_backup = m_rows[m_current];
    m_modified = false;
    setState(State::Edit);
    return true;
}

bool DataSet::append()
{
    requireModifiable();
    if (!checkBrowseMode())
        return false;
    fetchAll();  // the new row goes after the last one
    beginInsert(int(m_rows.size()));
    return true;
}

bool DataSet::insert()
{
    requireModifiable();
    if (!checkBrowseMode())
        return false;
    // The new row goes before the current one, or at 0 in an empty set.
    beginInsert(qMax(m_current, 0));
    return true;
}

void DataSet::beginInsert(int position)
{
    // cancel returns to this row by its id, even if rows moved in between.
    m_returnRowId = m_current >= 0 ? m_rows[m_current].id : 0;
    Row row;
    row.id = m_nextRowId++;
    row.values = QVector<QVariant>(m_fields.size());
    row.assigned = QBitArray(m_fields.size());
    row.status = Row::Inserted;
    // Listeners hear of the row only once the set is consistent again.
    Q_EMIT rowAboutToBeInserted(position);
    m_rows.insert(position, row);
    m_current = position;
    m_bof = m_eof = false;
    m_modified = false;
    m_state = State::Insert;
    Q_EMIT rowInserted(position);
    Q_EMIT stateChanged(m_state);
    // While the new-record hook runs, field writes leave m_modified unset, so defaults alone do
    // not force a post.
    m_inNewRecord = true;
    try {
        if (m_onNewRecord)
            m_onNewRecord(*this);
    } catch (...) {
        // A throwing hook cancels the insert, so the set is back in Browse before the exception
        // goes on.
        m_inNewRecord = false;
        cancel();
        throw;
    }
    m_inNewRecord = false;
    notifyControls(nullptr);
    Q_EMIT afterScroll();
}

bool DataSet::post()
{
    requireActive();
    if (!isEditing())
        throw CorvaneError(QStringLiteral("数据集不在编辑状态"));
    // A copy, since the list may change while sources update; each source pushes its editor's
    // value first, and a refusal stops the post.
    const QList<QPointer<DataSource>> sources = m_sources;
    for (const QPointer<DataSource> &source : sources)
        if (source && !source->updateData())
            return false;
    if (m_beforePost && !m_beforePost(*this))
        return false;

    Row &row = m_rows[m_current];
    // Cached: the row is only marked and applyUpdates writes it later; an inserted row stays
    // Inserted.
    if (m_cached) {
        if (row.status == Row::Unchanged && hasChanges(row))
            row.status = Row::Modified;
    } else {
        // Copies are taken before the write, so a rollback can bring back the typed row and its
        // backup.
        const Row typed = row;
        const Row backup = m_backup;
        const State editState = m_state;
        if (row.status == Row::Inserted)
            insertRow(row);
        else
            updateRow(row);
        row.status = Row::Unchanged;
        // Assigned bits are cleared: the row now matches the table.
        row.assigned.fill(false);
        // Written inside a caller's transaction: when that work is undone, the row goes back
        // into edit with what was typed, so nothing the user entered is lost.
        if (Transaction *work = Transaction::current(connection())) {
            QPointer<DataSet> self(this);
            work->onRollback([self, typed, backup, editState] {
                if (self)
                    self->restoreUnsaved(typed, backup, editState);
            });
        }
    }
    m_modified = false;
    setState(State::Browse);
    Q_EMIT rowChanged(m_current);
    notifyControls(nullptr);
    Q_EMIT afterPost();
    return true;
}

void DataSet::restoreUnsaved(const Row &typed, const Row &backup, State editState)
{
    // An edit begun since then wins, and nothing is restored.
    if (isEditing())
        return;
    const int index = rowIndexOf(typed.id);
    if (index < 0)
        return;
    m_rows[index] = typed;
    m_backup = backup;
    m_current = index;
    m_bof = m_eof = false;
    m_modified = true;
    setState(editState);
    Q_EMIT rowChanged(index);
    notifyControls(nullptr);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    const bool wasInsert = m_state == State::Insert;
    m_modified = false;
    const int row = m_current;
    if (wasInsert) {
        // Browsing already, so that a listener moving the set meanwhile does not cancel again.
        m_state = State::Browse;
        Q_EMIT rowAboutToBeRemoved(row);
        m_rows.removeAt(row);
        const int back = rowIndexOf(m_returnRowId);
        if (back < 0)
            fetchUpTo(row);
        m_current = back >= 0 ? back : qMin(row, int(m_rows.size()) - 1);
        m_eof = isEmpty();
        m_bof = m_current <= 0;
    } else {
        // Edit: the backup taken by edit() replaces the typed values.
        m_rows[row] = m_backup;
    }
    m_state = State::Browse;
    if (wasInsert)
        Q_EMIT rowRemoved(row);
    else
        Q_EMIT rowChanged(row);
    Q_EMIT stateChanged(m_state);
    notifyControls(nullptr);
    if (wasInsert)
        Q_EMIT afterScroll();
}

void DataSet::deleteRecord()
{
    requireActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw CorvaneError(QStringLiteral("数据集为空，不能删除"));
    requireModifiable();
    // In Edit the backup is the row as stored, so the typed values play no part in finding it.
    const Row stored = m_state == State::Edit ? m_backup : m_rows[m_current];
    if (!m_cached)
        deleteStoredRow(stored);
    else if (stored.status != Row::Inserted)
        m_deleted.append(stored);
    const int removed = m_current;
    const bool wasEditing = m_state != State::Browse;
    m_modified = false;
    m_state = State::Browse;
    Q_EMIT rowAboutToBeRemoved(removed);
    m_rows.removeAt(removed);
    // One more row is read if there is one, so the next row takes the removed one's place.
    fetchUpTo(removed);
    m_current = qMin(removed, int(m_rows.size()) - 1);
    m_eof = isEmpty();
    m_bof = m_current <= 0;
    m_modified = false;
    m_state = State::Browse;
    Q_EMIT rowRemoved(removed);
    if (wasEditing)
        Q_EMIT stateChanged(m_state);
    notifyControls(nullptr);
    Q_EMIT afterScroll();
}

// ---- field writes -----------------------------------------------------------------------

void DataSet::writeField(DataField *field, const QVariant &value)
{
    if (!isEditing())
        throw CorvaneError(QStringLiteral("数据集不在编辑状态，不能修改字段 %1").arg(field->name()));
    if (field->isReadOnly())
        throw CorvaneError(QStringLiteral("字段 %1 不能修改").arg(field->name()));
    // The input is converted to the field's kind; a failed conversion throws and leaves the row
    // unchanged.
    const auto converted = fieldValueFromInput(field->kind(), value);
    if (!converted)
        throw CorvaneError(QStringLiteral("“%1”不是字段 %2 的有效值").arg(value.toString(), field->name()));
    Row &row = m_rows[m_current];
    row.values[field->index()] = *converted;
    row.assigned.setBit(field->index());
    // Writes made by the new-record hook do not count as a change by the user.
    if (!m_inNewRecord)
        m_modified = true;
    Q_EMIT rowChanged(m_current);
    notifyFieldChange(field);
}

// A field written while its own change is being told is told again afterwards (once the value
// has settled), never from inside; other fields written by a handler are told at once.
void DataSet::notifyFieldChange(DataField *field)
{
    if (field->m_notifying) {
        // A handler wrote this field again: the loop below sees the flag and tells once more.
        field->m_changedAgain = true;
        return;
    }
    // A handler may delete the field; alive then turns null and the loop stops.
    const QPointer<DataField> alive(field);
    struct Guard
    {
        const QPointer<DataField> &field;
        ~Guard()
        {
            if (field)
                field->m_notifying = false;
        }
    } guard{alive};
    field->m_notifying = true;
    for (int round = 0;; ++round) {
        if (round == kMaxChangeRounds)
            throw CorvaneError(QStringLiteral("字段 %1 的变更处理反复修改自身").arg(field->name()));
        const QVariant start = field->value();
        field->m_changedAgain = false;
        Q_EMIT fieldChanged(field);
        if (!alive)
            return;
        Q_EMIT field->changed();
        notifyControls(field);
        // Repeats only while a handler rewrote the field and its value moved; e.g. a handler
        // rounding 1.234 to 1.23 causes one more round, which finds 1.23 settled.
        if (!alive || !field->m_changedAgain || sameValue(field->kind(), start, field->value()))
            break;
    }
}

void DataSet::notifyControls(DataField *field)
{
    // Silent while controls are disabled; enableControls sends one refresh for everything when the
    // count returns to 0.
    if (m_disableCount == 0)
        Q_EMIT dataChanged(field);
}

void DataSet::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0)
        Q_EMIT dataChanged(nullptr);
}

// ---- cached updates ---------------------------------------------------------------------

bool DataSet::hasPendingUpdates() const
{
    if (!m_deleted.isEmpty())
        return true;
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row &row) { return row.status != Row::Unchanged; });
}

bool DataSet::applyUpdates()
{
    requireActive();
    if (!checkBrowseMode())
        return false;
    if (!hasPendingUpdates())
        return true;
    // An earlier apply still waits for its transaction to commit; applying now would write the
    // same rows twice.
    if (m_applyPending)
        throw CorvaneError(QStringLiteral("上一次保存的修改尚未提交"));

    Transaction transaction(connection());
    QPointer<DataSet> self(this);
    m_applyPending = true;
    // A rollback clears the pending mark, so that a later apply can try again.
    transaction.onRollback([self] {
        if (self)
            self->m_applyPending = false;
    });
    QList<quint64> deleted;
    for (const Row &row : std::as_const(m_deleted)) {
        // Deletions go first, each row found by its stored values.
        deleteStoredRow(row);
        deleted.append(row.id);
    }
    // Rows are written on copies: memory changes only once the work is kept.
    QList<Applied> applied;
    for (const Row &row : std::as_const(m_rows)) {
        if (row.status == Row::Unchanged)
            continue;
        Row copy = row;
        if (row.status == Row::Inserted)
            insertRow(copy);
        else
            updateRow(copy);
        // Applied records the values before and after the write; the rows themselves stay as typed
        // until mergeApplied.
        applied.append({row.id, row.values, copy.values, copy.original});
    }
    // The merge runs only on commit, and only while the set still exists.
    transaction.onCommit([self, applied, deleted] {
        if (self)
            self->mergeApplied(applied, deleted);
    });
    transaction.commit();
    return true;
}

void DataSet::mergeApplied(const QList<Applied> &applied, const QList<quint64> &deleted)
{
    m_applyPending = false;
    m_deleted.erase(std::remove_if(m_deleted.begin(), m_deleted.end(), [&](const Row &row) { return deleted.contains(row.id); }),
                    m_deleted.end());
    for (const Applied &done : applied) {
        const int index = rowIndexOf(done.rowId);
        if (index < 0)
            continue;
        Row &row = m_rows[index];
        // A row not changed since the write takes the stored values and becomes Unchanged.
        const bool untouched = row.values == done.valuesWritten;
        if (untouched) {
            row.values = done.valuesStored;
            row.assigned.fill(false);
        } else {
            // Changed again since it was written: it stays pending against the stored row.
            for (DataField *field : m_fields)
                if (field->isIdentity() && row.values[field->index()].isNull())
                    row.values[field->index()] = done.valuesStored[field->index()];
        }
        row.original = done.stored;
        row.status = untouched ? Row::Unchanged : Row::Modified;
        Q_EMIT rowChanged(index);
    }
    notifyControls(nullptr);
}

void DataSet::cancelUpdates()
{
    requireActive();
    // An open edit is cancelled first.
    cancel();
    const quint64 currentId = m_current >= 0 ? m_rows[m_current].id : 0;
    QVector<Row> rows;
    for (Row &row : m_rows) {
        // Inserted rows vanish, modified rows go back to their stored values, and deleted rows
        // come back below.
        if (row.status == Row::Inserted)
            continue;
        if (row.status == Row::Modified)
            row.values = memoryValues(row.original);
        row.status = Row::Unchanged;
        row.assigned.fill(false);
        rows.append(row);
    }
    for (Row &row : m_deleted) {
        row.values = memoryValues(row.original);
        row.status = Row::Unchanged;
        row.assigned.fill(false);
        rows.append(row);
    }
    // Load order puts deleted rows back where they were; the current sort is then applied over it.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.loadOrder < b.loadOrder; });
    Q_EMIT rowsAboutToBeReset();
    m_deleted.clear();
    m_rows = rows;
    applySort();
    const int back = rowIndexOf(currentId);
    m_current = back >= 0 ? back : (m_rows.isEmpty() ? -1 : 0);
    m_bof = m_current <= 0;
    m_eof = m_rows.isEmpty();
    Q_EMIT rowsReset();
    notifyControls(nullptr);
    Q_EMIT afterScroll();
}

// ---- bookmarks, sort, locate ------------------------------------------------------------

Bookmark DataSet::bookmark() const
{
    Bookmark mark;
    if (m_current < 0)
        return mark;
    mark.rowId = m_rows[m_current].id;
    // The key values let gotoBookmark find the row after a reload has given every row a new id.
    for (DataField *field : m_fields)
        if (field->isKey())
            mark.key.append(m_rows[m_current].values[field->index()]);
    return mark;
}

bool DataSet::gotoBookmark(const Bookmark &bookmark)
{
    if (!bookmark.isValid() || !isActive())
        return false;
    int index = rowIndexOf(bookmark.rowId);
    if (index < 0 && !bookmark.key.isEmpty()) {
        // Searches row by row, reading on as needed, until a row's key values all equal the
        // bookmark's.
        for (int i = 0; index < 0; ++i) {
            fetchUpTo(i);
            if (i >= m_rows.size())
                break;
            int k = 0;
            bool same = true;
            for (DataField *field : m_fields)
                if (field->isKey())
                    same = same && sameValue(field->kind(), m_rows[i].values[field->index()], bookmark.key.value(k++));
            // k equal to the size makes sure the bookmark held exactly as many key values as the
            // set now has key fields.
            if (same && k == bookmark.key.size())
                index = i;
        }
    }
    return index >= 0 && moveTo(index);
}

void DataSet::setSort(const QString &sortText)
{
    const QString previous = m_sortText;
    m_sortText = sortText.trimmed();
    if (!isActive())
        return;
    if (!checkBrowseMode()) {
        m_sortText = previous;
        return;
    }
    try {
        // Each name must be a field; otherwise fieldByName throws and the old sort text comes
        // back.
        for (const SortItem &item : parseSortText(m_sortText))
            fieldByName(item.field);
        // Rows not all here are read again in the database's order.
        if (m_cursor || m_sortedByDatabase) {
            if (hasPendingUpdates())
                throw CorvaneError(QStringLiteral("数据集有未保存的修改，不能刷新"));
            load(true);
            return;
        }
    } catch (...) {
        m_sortText = previous;
        throw;
    }
    const quint64 currentId = m_current >= 0 ? m_rows[m_current].id : 0;
    Q_EMIT rowsAboutToBeReset();
    applySort();
    // The current row is found again by its id after sorting.
    m_current = rowIndexOf(currentId);
    Q_EMIT rowsReset();
    notifyControls(nullptr);
}

void DataSet::applySort()
{
    const QList<SortItem> items = parseSortText(m_sortText);
    if (items.isEmpty()) {
        // Load order; rows added since then go last, in the order they were added.
        const auto order = [](const Row &row) { return row.loadOrder < 0 ? INT_MAX : row.loadOrder; };
        std::stable_sort(m_rows.begin(), m_rows.end(), [&order](const Row &a, const Row &b) { return order(a) < order(b); });
        return;
    }
    QList<QPair<DataField *, bool>> keys;
    for (const SortItem &item : items)
        keys.append({fieldByName(item.field), item.descending});
    // stable_sort keeps equal rows in their present order; each sort item only breaks ties left by
    // the one before.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&keys](const Row &a, const Row &b) {
        for (const auto &[field, descending] : keys) {
            const int order = compareFieldValues(field->kind(), a.values[field->index()], b.values[field->index()]);
            if (order != 0)
                return descending ? order > 0 : order < 0;
        }
        return false;
    });
}

bool DataSet::locate(const QStringList &fieldNames, const QVariantList &values, LocateOptions options)
{
    requireActive();
    if (fieldNames.size() != values.size())
        throw CorvaneError(QStringLiteral("字段数与值的个数不一致"));
    QList<DataField *> fields;
    QVariantList wanted;
    for (int i = 0; i < fieldNames.size(); ++i) {
        DataField *field = fieldByName(fieldNames[i]);
        fields.append(field);
        const bool asText = field->kind() == FieldKind::Text;
        // Text values are kept as given for prefix and case-insensitive matching; other kinds are
        // converted as typed input would be, an invalid one becoming null.
        wanted.append(asText ? values[i] : fieldValueFromInput(field->kind(), values[i]).value_or(QVariant()));
    }
    const Qt::CaseSensitivity sensitivity = options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Rows are read only as far as needed, so an early match in a long list stops the reading
    // there.
    for (int row = 0;; ++row) {
        fetchUpTo(row);
        if (row >= m_rows.size())
            break;
        bool match = true;
        for (int i = 0; i < fields.size() && match; ++i) {
            const QVariant &have = m_rows[row].values[fields[i]->index()];
            // A non-text field, or a null on either side, is compared exactly.
            if (fields[i]->kind() != FieldKind::Text || wanted[i].isNull() || have.isNull()) {
                match = sameValue(fields[i]->kind(), have, wanted[i]);
                continue;
            }
            const QString text = have.toString();
            const QString probe = wanted[i].toString();
            // PartialKey matches a prefix: "Zh" finds "Zhang".
            match = options.testFlag(PartialKey) ? text.startsWith(probe, sensitivity) : text.compare(probe, sensitivity) == 0;
        }
        if (match)
            return moveTo(row);
    }
    return false;
}

bool DataSet::locate(const QString &fieldName, const QVariant &value, LocateOptions options)
{
    return locate(QStringList{fieldName}, QVariantList{value}, options);
}
