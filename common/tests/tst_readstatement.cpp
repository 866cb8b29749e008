// Reads whose statements are kept with their connection: the values, the failures and the locks
// are those of a statement prepared afresh (RunStatement, the driver's own path), whatever
// happened to the connection or the schema since the statement was kept. The export's reader
// binds and reads values the same way.
#include "TestProgramFolder.h"

#include "core/dataset/ColumnOrigin.h"
#include "core/dataset/StoredRowStatement.h"
#include "core/db/AdoFunc.h"
#include "core/db/ReadStatement.h"
#include "core/db/TableCatalog.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/PubDm.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Holds the result of one read as the tests compare it. Values are every value of every row,
// flattened row by row: the three rows of t read with "select *" give nine entries. A read that
// fails part way keeps the values read before the failure, so the comparison covers both parts.
struct ReadOutcome
{
    QList<QVariant> values;
    QString failure;
};

// Every value of every row, or the failure's message.
ReadOutcome freshRead(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    ReadOutcome outcome;
    try {
        // If preparing or binding fails, the catch below receives a DatabaseError. A failure while
        // stepping only makes next() return false, so the lastError check after the loop turns it
        // into the same exception and both paths end with a message.
        QSqlQuery query = RunStatement(db, sql, params);
        while (query.next())
            for (int i = 0; i < query.record().count(); ++i)
                outcome.values.append(query.value(i));
        if (query.lastError().isValid())
            throw DatabaseError(query.lastError().text());
    } catch (const DatabaseError &e) {
        outcome.failure = e.message();
    }
    return outcome;
}

// Reads through a newly constructed ReadStatement on each call. The tests call it twice in a row,
// so a second construction with the same text and connection is checked against the fresh read
// too.
ReadOutcome keptRead(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    ReadOutcome outcome;
    try {
        // There is no lastError check here. A failed step has to reach this code as a
        // DatabaseError, or its outcome would not match freshRead's.
        ReadStatement read(db, sql, params);
        while (read.next())
            for (int i = 0; i < read.columnCount(); ++i)
                outcome.values.append(read.value(i));
    } catch (const DatabaseError &e) {
        outcome.failure = e.message();
    }
    return outcome;
}

// The export's read, straight from SQLite.
ReadOutcome storedRowRead(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    ReadOutcome outcome;
    try {
        // Appends a whole stored row at a time. The flattened list then lines up with the readers
        // that go column by column.
        StoredRowStatement read(db, sql, params);
        while (read.step())
            outcome.values.append(read.storedRow().toList());
    } catch (const DatabaseError &e) {
        outcome.failure = e.message();
    }
    return outcome;
}

// Writes each value as type:text, or type:null, and joins them with commas before " / " and the
// failure. For an int 1, a double 2.5 and no failure, the result is "int:1,double:2.5 / ". One
// string compare therefore checks the type, nullness and text of every value, plus the message.
QString describe(const ReadOutcome &outcome)
{
    QStringList parts;
    for (const QVariant &value : outcome.values)
        parts.append(QStringLiteral("%1:%2:%3").arg(QLatin1String(value.metaType().name()), value.isNull() ? QStringLiteral("null") : value.toString()));
    return parts.join(u',') + QStringLiteral(" / ") + outcome.failure;
}

// Writes each origin as name:declaredType:table:column, joined by commas. A difference in any
// field or in column order fails a single compare, and that compare shows both lists.
QString originsText(const QList<ColumnOrigin> &origins)
{
    QStringList parts;
    for (const ColumnOrigin &origin : origins)
        parts.append(QStringList{origin.name, origin.declaredType, origin.table, origin.column}.join(u':'));
    return parts.join(u',');
}

QStringList columnNames(const QList<TableColumn> &columns)
{
    QStringList names;
    for (const TableColumn &column : columns)
        names.append(column.name);
    return names;
}

// A second connection on the same file, which waits for no lock.
QSqlDatabase otherConnection(const QString &path, const QString &name)
{
    // Registers the connection under `name`. Cleanup removes the names "other" and "again", so
    // each test can add them again.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // With a zero busy timeout, a locked file makes the statement fail at once instead of waiting.
    // The lock tests depend on this, both to finish quickly and to get the same locked failure
    // from each reader.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    // qFatal aborts the whole test run, not just the current test.
    if (!db.open())
        qFatal("cannot open %s", qPrintable(path));
    return db;
}

} // namespace

// Each test starts with a new program folder and table t. Cleanup drops the extra named
// connections first and the folder last.
class TestReadStatement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        // The declared type money reaches the column origins exactly as written. SQLite's affinity
        // rules give it numeric affinity.
        ExecTmpQuery(CurAdo, QStringLiteral("create table t (id integer primary key, name varchar(20), amount money)"));
        // Row 1 has non-ASCII text, row 2 a null name and row 3 a null amount, so the reads meet
        // both nulls and non-ASCII text.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into t values (1, '甲', 1.5), (2, null, 2), (3, 'c', null)"));
    }
    void cleanup()
    {
        for (const QString &name : {QStringLiteral("other"), QStringLiteral("again")})
            if (QSqlDatabase::contains(name)) {
                // database(name, false) gets the handle without opening it. The connection is
                // closed before removeDatabase, and the tests' local handles are already gone by
                // then.
                QSqlDatabase::database(name, false).close();
                QSqlDatabase::removeDatabase(name);
            }
        m_folder.reset();
    }

    // Bound and read back as the driver binds and reads them, the first time and when kept.
    void valuesAsTheDriverGivesThem_data()
    {
        // Each row binds one value to all four placeholders of the test's statement.
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << QVariant(QStringLiteral("公司 'x'"));
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("null text") << QVariant(QString());
        // An invalid QVariant and a QString-typed null are kept as separate rows, because the
        // driver may bind them differently.
        QTest::newRow("no value") << QVariant();
        QTest::newRow("typed null") << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("int") << QVariant(-7);
        QTest::newRow("bool") << QVariant(true);
        // This row and the next two go past the int range, past 2^53 (where doubles stop holding
        // every integer) and up to the largest quint64. They show how big integers are bound.
        QTest::newRow("uint") << QVariant(4000000000u);
        QTest::newRow("int64") << QVariant(qint64(9007199254740993LL));
        QTest::newRow("uint64") << QVariant(quint64(18446744073709551615ULL));
        QTest::newRow("double") << QVariant(0.1);
        QTest::newRow("date") << QVariant(QDate(2026, 1, 31));
        QTest::newRow("null date") << QVariant(QDate());
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 1, 31), QTime(8, 5, 3, 250)));
        QTest::newRow("invalid date-time") << QVariant(QDateTime());
        QTest::newRow("time") << QVariant(QTime(23, 59, 1, 7));
        // The bytes include a zero byte, so the blob cannot be read as a C string.
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\xff\x10", 3));
        QTest::newRow("null bytes") << QVariant(QByteArray());
    }
    void valuesAsTheDriverGivesThem()
    {
        QFETCH(QVariant, value);
        // The same value is seen four ways: typeof gives SQLite's storage class, quote its literal
        // form, the bare ? the value read back, and ? || '' its text conversion. Each placeholder
        // is bound separately.
        const QString sql = QStringLiteral("select typeof(?), quote(?), ?, ? || ''");
        const QVariantList params{value, value, value, value};
        const QString expected = describe(freshRead(CurAdo, sql, params));
        QCOMPARE(describe(keptRead(CurAdo, sql, params)), expected);
        QCOMPARE(describe(keptRead(CurAdo, sql, params)), expected);
        QCOMPARE(describe(storedRowRead(CurAdo, sql, params)), expected);
    }

    void storedValuesAsTheDriverReadsThem()
    {
        // The blob literal, the real literal and amount * 2 (null on row 3) are columns with no
        // table origin. They sit beside the table's own columns.
        const QString sql = QStringLiteral("select *, x'00ff', 2.25, amount * 2 from t where id >= ? order by id");
        const QString expected = describe(freshRead(CurAdo, sql, {1}));
        QCOMPARE(describe(keptRead(CurAdo, sql, {1})), expected);
        QCOMPARE(describe(keptRead(CurAdo, sql, {1})), expected);
        ReadStatement read(CurAdo, sql, {1});
        QSqlQuery query = RunStatement(CurAdo, sql, {1});
        QCOMPARE(read.columnCount(), query.record().count());
        for (int i = 0; i < read.columnCount(); ++i)
            QCOMPARE(read.columnName(i), query.record().fieldName(i));
        // Matching the name "NAME" to column name at index 1 shows that columnIndex ignores case.
        // A name with no column gives -1.
        QCOMPARE(read.columnIndex(QStringLiteral("NAME")), 1);
        QCOMPARE(read.columnIndex(QStringLiteral("nothing")), -1);
        // Origins are compared field by field against the same statement run fresh.
        const QList<ColumnOrigin> kept = readColumnOrigins(read);
        const QList<ColumnOrigin> fresh = readColumnOrigins(query);
        QCOMPARE(kept.size(), fresh.size());
        for (int i = 0; i < kept.size(); ++i) {
            QCOMPARE(kept[i].name, fresh[i].name);
            QCOMPARE(kept[i].declaredType, fresh[i].declaredType);
            QCOMPARE(kept[i].table, fresh[i].table);
            QCOMPARE(kept[i].column, fresh[i].column);
        }
    }

    // Stored texts, valid or not, read as the driver reads them.
    void textsAsTheDriverReadsThem_data()
    {
        // Each row is hex spliced into an x'' literal and cast to text. This stores byte sequences
        // as text whether or not they are valid UTF-8.
        QTest::addColumn<QString>("bytes");
        QTest::newRow("chinese") << QStringLiteral("e585ace58fb8");
        QTest::newRow("four-byte") << QStringLiteral("f09f9880");
        QTest::newRow("zero inside") << QStringLiteral("610062");
        QTest::newRow("replacement") << QStringLiteral("efbfbd");
        QTest::newRow("non-character") << QStringLiteral("efbfbe41efbfbf");
        QTest::newRow("lone continuation") << QStringLiteral("4180ff42");
        QTest::newRow("surrogate") << QStringLiteral("eda080");
        QTest::newRow("overlong") << QStringLiteral("c0af");
        QTest::newRow("past the last") << QStringLiteral("f4908080");
        QTest::newRow("cut short") << QStringLiteral("41e585");
        QTest::newRow("gbk") << QStringLiteral("b9abcbbe");
    }
    void textsAsTheDriverReadsThem()
    {
        QFETCH(QString, bytes);
        ExecTmpQuery(CurAdo, QStringLiteral("update t set name = cast(x'%1' as text) where id = 1").arg(bytes));
        // length(name) is SQLite's own character count. It is compared together with the text the
        // driver decodes from the same bytes.
        const QString sql = QStringLiteral("select typeof(name), name, length(name) from t where id = ?");
        const QString expected = describe(freshRead(CurAdo, sql, {1}));
        QCOMPARE(describe(keptRead(CurAdo, sql, {1})), expected);
        QCOMPARE(describe(keptRead(CurAdo, sql, {1})), expected);
        QCOMPARE(describe(storedRowRead(CurAdo, sql, {1})), expected);
        QCOMPARE(keptRead(CurAdo, sql, {1}).values.value(1).toString(), freshRead(CurAdo, sql, {1}).values.value(1).toString());
    }

    // A kept "select *" gives the columns the table has now, after every kind of change.
    void keptStatementFollowsTheSchema_data()
    {
        // Each row is a list of statements, run in order on the main connection.
        QTest::addColumn<QStringList>("change");
        QTest::newRow("column added") << QStringList{QStringLiteral("alter table t add column extra text default 'x'")};
        QTest::newRow("column dropped") << QStringList{QStringLiteral("alter table t drop column amount")};
        QTest::newRow("table made again")
            << QStringList{QStringLiteral("drop table t"), QStringLiteral("create table t (id integer primary key, a, b, c, d, e)"),
                           QStringLiteral("insert into t (id, a, e) values (1, 'a', 'e')")};
        QTest::newRow("table gone") << QStringList{QStringLiteral("drop table t")};
        // The rebuilt t has name and amount but no id, so "where id = ?" no longer resolves. The
        // fresh read fails, and the kept read must fail with the same message.
        QTest::newRow("column of the condition gone")
            << QStringList{QStringLiteral("create table u as select name, amount from t"), QStringLiteral("drop table t"),
                           QStringLiteral("alter table u rename to t")};
    }
    void keptStatementFollowsTheSchema()
    {
        QFETCH(QStringList, change);
        const QString sql = QStringLiteral("select * from t where id = ?");
        const QString pragma = QStringLiteral("pragma table_info(t)");
        // Reading before the change means the statement for this text already exists when the
        // schema changes.
        QVERIFY(keptRead(CurAdo, sql, {1}).failure.isEmpty());
        QCOMPARE(describe(keptRead(CurAdo, pragma, {})), describe(freshRead(CurAdo, pragma, {})));
        QCOMPARE(columnNames(TableColumns(CurAdo, QStringLiteral("t"))), QStringList({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("amount")}));
        QCOMPARE(originsText(readColumnOrigins(ReadStatement(CurAdo, sql, {1}))),
                 originsText(readColumnOrigins(RunStatement(CurAdo, sql, {1}))));
        for (const QString &statement : change)
            ExecTmpQuery(CurAdo, statement);
        const QString expected = describe(freshRead(CurAdo, sql, {1}));
        // Twice: the first read after the change may find the statement out of date.
        QCOMPARE(describe(keptRead(CurAdo, sql, {1})), expected);
        QCOMPARE(describe(keptRead(CurAdo, sql, {1})), expected);
        // Only rows whose table still has the columns get this check. Each of those tables has id
        // first, so "ID" has to map to index 0.
        if (freshRead(CurAdo, sql, {1}).failure.isEmpty()) {
            ReadStatement read(CurAdo, sql, {1});
            QCOMPARE(originsText(readColumnOrigins(read)), originsText(readColumnOrigins(RunStatement(CurAdo, sql, {1}))));
            QCOMPARE(read.columnIndex(QStringLiteral("ID")), 0);
        }
        const ReadOutcome columns = freshRead(CurAdo, pragma, {});
        QCOMPARE(describe(keptRead(CurAdo, pragma, {})), describe(columns));
        QStringList pragmaNames;
        for (qsizetype i = 1; i < columns.values.size(); i += 6)
            pragmaNames.append(columns.values.at(i).toString());
        QCOMPARE(columnNames(TableColumns(CurAdo, QStringLiteral("t"))), pragmaNames);
    }

    // A connection closed and opened again, or made again under its name, over another file.
    void keptStatementFollowsTheConnection_data()
    {
        // "reopened" gives the same connection object a new file name. "made again" removes the
        // name and adds a new connection under it.
        QTest::addColumn<bool>("madeAgain");
        QTest::newRow("reopened") << false;
        QTest::newRow("made again") << true;
    }
    void keptStatementFollowsTheConnection()
    {
        QFETCH(bool, madeAgain);
        const QString sql = QStringLiteral("select name from t where id = ?");
        const QString first = QStringLiteral("select name from t order by id limit 1");
        const QString second = m_folder->file(QStringLiteral("data/second.db"));
        {
            QSqlDatabase other = otherConnection(second, QStringLiteral("other"));
            ExecTmpQuery(other, QStringLiteral("create table t (id integer primary key, name text)"));
            ExecTmpQuery(other, QStringLiteral("insert into t values (1, 'second')"));
            other.close();
        }
        QSqlDatabase db = otherConnection(m_folder->databasePath(), QStringLiteral("again"));
        // One read with a parameter and one without, so both kinds exist for this connection
        // before it moves to the other file.
        QCOMPARE(SelTableStringValue(db, sql, {1}), QStringLiteral("甲"));
        QCOMPARE(SelTableStringValue(db, first), QStringLiteral("甲"));
        db.close();
        if (madeAgain) {
            // The last copy of the handle is dropped first, so removeDatabase finds the connection
            // no longer in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("again"));
            db = otherConnection(second, QStringLiteral("again"));
        } else {
            db.setDatabaseName(second);
            QVERIFY(db.open());
        }
        // The second pass reads through statements made during the first pass on the new file.
        // Both passes must give the second file's row.
        for (int again = 0; again < 2; ++again) {
            QCOMPARE(SelTableStringValue(db, sql, {1}), QStringLiteral("second"));
            QCOMPARE(SelTableStringValue(db, first), QStringLiteral("second"));
        }
    }

    // A read left after its first row, and a list read part way, hold no lock once done with:
    // another program saves at once.
    void keptStatementHoldsNoLock()
    {
        QStringList names;
        // The pick list is read in full. The next read stops after its first of three rows, and
        // the ReadStatement below stops after one step and is destroyed when its block ends.
        SqlAddPickList(CurAdo, QStringLiteral("select name from t"), names);
        QCOMPARE(SelTableStringValue(CurAdo, QStringLiteral("select name from t order by id")), QStringLiteral("甲"));
        {
            ReadStatement partWay(CurAdo, QStringLiteral("select id from t order by id"));
            QVERIFY(partWay.next());
        }
        // The writer waits for no lock. If any of the three reads still held one, begin or commit
        // would fail here at once.
        QSqlDatabase other = otherConnection(m_folder->databasePath(), QStringLiteral("other"));
        QSqlQuery save(other);
        QVERIFY2(save.exec(QStringLiteral("begin immediate")), qPrintable(save.lastError().text()));
        QVERIFY(save.exec(QStringLiteral("insert into t (id, name) values (9, 'saved')")));
        QVERIFY2(save.exec(QStringLiteral("commit")), qPrintable(save.lastError().text()));
        QCOMPARE(SelTableStringValue(CurAdo, QStringLiteral("select name from t where id = ?"), {9}), QStringLiteral("saved"));
    }

    // Failures say what the driver said before: a database another program locks, a wrong
    // number of values, a step that fails, a statement that is no read.
    void failuresReadAsBefore_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<bool>("locked");
        // The "locked" flag makes the test take an exclusive lock on another connection before the
        // reads.
        QTest::newRow("locked") << QStringLiteral("select name from t where id = ?") << QVariantList{1} << true;
        QTest::newRow("values missing") << QStringLiteral("select name from t where id = ? and name = ?") << QVariantList{1} << false;
        QTest::newRow("values over") << QStringLiteral("select name from t where id = ?") << QVariantList{1, 2} << false;
        QTest::newRow("step fails") << QStringLiteral("select json_extract(?, '$')") << QVariantList{QStringLiteral("{")} << false;
        QTest::newRow("no such table") << QStringLiteral("select * from nothing") << QVariantList{} << false;
        QTest::newRow("write refused") << QStringLiteral("insert into t (id) values (?)") << QVariantList{1} << false;
    }
    void failuresReadAsBefore()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(bool, locked);
        QSqlDatabase db = otherConnection(m_folder->databasePath(), QStringLiteral("again"));
        keptRead(db, sql, params);  // kept before the lock is taken
        QSqlDatabase other = otherConnection(m_folder->databasePath(), QStringLiteral("other"));
        QSqlQuery lock(other);
        if (locked)
            QVERIFY(lock.exec(QStringLiteral("begin exclusive")));
        const QString fresh = describe(freshRead(db, sql, params));
        QCOMPARE(describe(keptRead(db, sql, params)), fresh);
        QCOMPARE(describe(keptRead(db, sql, params)), fresh);
    }

    // The same text read again while it is being read: each read has rows of its own.
    void sameTextInsideItsOwnRead()
    {
        const QString sql = QStringLiteral("select id from t where id >= ? order by id");
        ReadStatement outer(CurAdo, sql, {1});
        QList<qint64> seen;
        while (outer.next()) {
            seen.append(outer.value(0).toLongLong());
            // The inner read runs the same text while the outer read is still mid-way, bound to
            // the outer read's current id. Sharing one statement would reset the outer read.
            ReadStatement inner(CurAdo, sql, {outer.value(0)});
            QVERIFY(inner.next());
            QCOMPARE(inner.value(0), outer.value(0));
        }
        // The outer read still sees all three ids in order, so the inner reads never disturbed its
        // place.
        QCOMPARE(seen, (QList<qint64>{1, 2, 3}));
    }

private:
    // m_folder is created again by each init and released in cleanup after the named connections.
    std::unique_ptr<TestProgramFolder> m_folder;
};

QTEST_MAIN(TestReadStatement)
#include "tst_readstatement.moc"
