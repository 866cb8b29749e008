/*
 * Checks DataSet and DataField directly against SQLite tables. The tests cover field kinds taken
 * from declared types, typed values written and read back, display formats, and change
 * notification with its loop guard. They also cover key detection after a table changes, quoting
 * in posts and locate, identities, sorting, bookmarks, field reuse across openings and sort-text
 * parsing. Each test gets a fresh program folder and DataSet from init, creates its own table and
 * opens the set with setSql and open. Stored results are read straight from the file through
 * SqliteShellRows.
 */
#include "SqliteShell.h"
#include "TestProgramFolder.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/SortText.h"
#include "core/db/AdoFunc.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/PubDm.h"

#include <QtTest>

class TestDataSetFields : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<DataSet> m_set;

    QString stored(const QString &sql) const { return SqliteShellRows(m_folder->databasePath(), sql).join(u'\n'); }
    DataField *f(const QString &name) const { return m_set->fieldByName(name); }

    // One row with only note set, so the numeric columns start NULL; the handler in
    // handlerWritesOfOtherFieldsAreToldAgain multiplies the first int column by 100 into the first
    // money column and copies that into the second. The set is left in Edit.
    void openCash()
    {
        ExecTmpQuery(CurAdo, QStringLiteral("create table cash (id integer primary key autoincrement, [数量100] int, [金额100] money, [金额] money, note text)"));
        ExecTmpQuery(CurAdo, QStringLiteral("insert into cash (note) values ('x')"));
        m_set->setSql(QStringLiteral("select * from cash"));
        m_set->open();
        QVERIFY(m_set->edit());
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        m_set = std::make_unique<DataSet>();
    }
    void cleanup()
    {
        m_set.reset();
        m_folder.reset();
    }

    void kindsFromDeclaredTypes_data()
    {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<FieldKind>("kind");
        // The kind follows the declared type in any letter case; decimal gives Float, and an
        // unlisted type containing int gives Integer.
        QTest::newRow("money") << "money" << FieldKind::Currency;
        QTest::newRow("datetime") << "datetime" << FieldKind::DateTime;
        QTest::newRow("date") << "DATE" << FieldKind::Date;
        QTest::newRow("bit") << "bit" << FieldKind::Boolean;
        QTest::newRow("int") << "int" << FieldKind::Integer;
        QTest::newRow("integer") << "INTEGER" << FieldKind::Integer;
        QTest::newRow("varchar") << "varchar(30)" << FieldKind::Text;
        QTest::newRow("char") << "char(3)" << FieldKind::Text;
        QTest::newRow("float") << "float" << FieldKind::Float;
        QTest::newRow("decimal") << "decimal(10,2)" << FieldKind::Float;
        QTest::newRow("memo") << "memo" << FieldKind::Text;
        QTest::newRow("text") << "text" << FieldKind::Text;
        QTest::newRow("blob") << "blob" << FieldKind::Blob;
        QTest::newRow("unknown with int") << "unsigned big int" << FieldKind::Integer;
    }
    void kindsFromDeclaredTypes()
    {
        QFETCH(QString, declared);
        QFETCH(FieldKind, kind);
        // A single column c; the row inserts the text '1' whatever the declared type.
        ExecTmpQuery(CurAdo, QStringLiteral("create table k (c %1)").arg(declared));
        ExecTmpQuery(CurAdo, QStringLiteral("insert into k values ('1')"));
        // An alias keeps its column's kind, and the lookup of ALIAS ignores case.
        m_set->setSql(QStringLiteral("select c, c as alias from k"));
        m_set->open();
        QCOMPARE(f(QStringLiteral("c"))->kind(), kind);
        QCOMPARE(f(QStringLiteral("ALIAS"))->kind(), kind);
    }

    void expressionColumnsTakeTheirValuesKind()
    {
        // With no table behind them, the kinds follow the values: count(*) an integer, 1.5 a
        // float, the concatenation text.
        m_set->setSql(QStringLiteral("select count(*) as n, 1.5 as x, 'a' || 'b' as s"));
        m_set->open();
        QCOMPARE(f(QStringLiteral("n"))->kind(), FieldKind::Integer);
        QCOMPARE(f(QStringLiteral("x"))->kind(), FieldKind::Float);
        QCOMPARE(f(QStringLiteral("s"))->kind(), FieldKind::Text);
        // A select with no table behind it cannot be modified.
        QVERIFY(!m_set->canModify());
    }

    void typedValuesRoundTrip()
    {
        ExecTmpQuery(CurAdo, QStringLiteral("create table v (id integer primary key autoincrement, amt money, d datetime, day date, ok bit, n int, x float, s varchar(20))"));
        m_set->setSql(QStringLiteral("select * from v"));
        m_set->open();
        QVERIFY(m_set->append());
        // Money keeps four decimals, and the field name matches in any case.
        f(QStringLiteral("AMT"))->setValue(QStringLiteral("1234567.8912"));
        f(QStringLiteral("d"))->setValue(QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7)));
        // Text is parsed by the field's kind: a date string here, an integer with surrounding
        // spaces below.
        f(QStringLiteral("day"))->setValue(QStringLiteral("2024-03-06"));
        f(QStringLiteral("ok"))->setValue(true);
        f(QStringLiteral("n"))->setValue(QStringLiteral(" 42 "));
        f(QStringLiteral("x"))->setValue(0.25);
        f(QStringLiteral("s"))->setValue(QStringLiteral(""));  // empty text, not NULL
        QVERIFY(m_set->post());
        // Stored forms: money as its digits, datetime as yyyy-MM-dd HH:mm:ss, the date alone, bit
        // as 1, and the empty string quoted as ''.
        QCOMPARE(stored(QStringLiteral("select amt, d, day, ok, n, x, quote(s) from v")),
                 QStringLiteral("1234567.8912|2024-03-05 09:08:07|2024-03-06|1|42|0.25|''"));
        m_set->requery();
        // 1234567.8912 with four decimals is 12345678912 units.
        QCOMPARE(f(QStringLiteral("amt"))->asCurrency().units(), qint64(12345678912));
        QCOMPARE(f(QStringLiteral("amt"))->displayText(), QStringLiteral("1234567.8912"));  // as stored
        QCOMPARE(f(QStringLiteral("d"))->asDateTime(), QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7)));
        QCOMPARE(f(QStringLiteral("day"))->asDate(), QDate(2024, 3, 6));
        QVERIFY(f(QStringLiteral("ok"))->asBoolean());
        QCOMPARE(f(QStringLiteral("n"))->asInteger(), 42);
        // id was assigned by the table on post and read back as 1.
        QCOMPARE(f(QStringLiteral("id"))->asInteger(), 1);

        QVERIFY(m_set->edit());
        // Text that does not parse, and any write to the autoincrement key, throw CorvaneError.
        QVERIFY_THROWS_EXCEPTION(CorvaneError, f(QStringLiteral("n"))->setValue(QStringLiteral("4x")));
        QVERIFY_THROWS_EXCEPTION(CorvaneError, f(QStringLiteral("amt"))->setValue(QStringLiteral("1.2.3")));
        QVERIFY_THROWS_EXCEPTION(CorvaneError, f(QStringLiteral("id"))->setValue(7));  // the identity is the table's
        // An empty string writes NULL to money, unlike the empty text kept in s above; a QDate
        // written to the datetime field is stored as the date alone.
        f(QStringLiteral("amt"))->setValue(QString());
        f(QStringLiteral("d"))->setValue(QDate(2024, 4, 1));
        QVERIFY(m_set->post());
        QCOMPARE(stored(QStringLiteral("select quote(amt), d from v")), QStringLiteral("NULL|2024-04-01"));
    }

    void displayFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        // With no format, money shows two decimals.
        QTest::newRow("none: two decimals") << "" << "1234.5" << "1234.50";
        // -0.004 rounds to zero and shows without a sign.
        QTest::newRow("two decimals") << "0.00" << "-0.004" << "0.00";
        // A tie goes to the even digit: 2.125 gives 2.12.
        QTest::newRow("half to even") << "0.00" << "2.125" << "2.12";
        QTest::newRow("thousands") << "#,##0.00" << "-1234567.891" << "-1,234,567.89";
        QTest::newRow("optional decimals") << "0.##" << "3.1" << "3.1";
        // A format made only of asterisks hides the value entirely.
        QTest::newRow("hidden price") << "****" << "99" << "****";
        // Characters around the digit pattern are kept as they are.
        QTest::newRow("literal around") << "￥0.00元" << "5" << "￥5.00元";
    }
    void displayFormats()
    {
        QFETCH(QString, format);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        ExecTmpQuery(CurAdo, QStringLiteral("create table p (price money)"));
        // The value is bound as a parameter, so each row's text goes in as given.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p values (?)"), {value});
        m_set->setSql(QStringLiteral("select price from p"));
        m_set->open();
        f(QStringLiteral("price"))->setDisplayFormat(format);
        QCOMPARE(f(QStringLiteral("price"))->displayText(), shown);
    }

    void handlerWritesOfOtherFieldsAreToldAgain()
    {
        openCash();
        QStringList told;
        // A write made inside a fieldChanged handler raises fieldChanged for its own field, so one
        // write of 3 runs the chain 3, then 300, then a total of 300.
        connect(m_set.get(), &DataSet::fieldChanged, this, [&](DataField *field) {
            told.append(field->name());
            // count -> amount of that denomination -> total, each through its own change
            if (field->name() == QStringLiteral("数量100"))
                f(QStringLiteral("金额100"))->setValue(field->asInteger() * 100);
            else if (field->name() == QStringLiteral("金额100"))
                f(QStringLiteral("金额"))->setValue(QVariant::fromValue(field->asCurrency()));
        });
        f(QStringLiteral("数量100"))->setValue(3);
        // Each field is told once, in the order the chain reached it.
        QCOMPARE(told, (QStringList{"数量100", "金额100", "金额"}));
        QCOMPARE(f(QStringLiteral("金额"))->asCurrency(), Currency::fromInteger(300));
    }

    void sameFieldWritesDoNotLoop()
    {
        openCash();
        int rounds = 0;
        QStringList shown;
        // The handler rewrites its own field: "abc" becomes "ABC", the second write runs the
        // handler again, and the third, equal to the value held, does not, so rounds is 2.
        connect(f(QStringLiteral("note")), &DataField::changed, this, [&] {
            ++rounds;
            f(QStringLiteral("note"))->setValue(f(QStringLiteral("note"))->asString().toUpper());
        });
        // A listener behind the handler sees every settled value.
        connect(m_set.get(), &DataSet::dataChanged, this, [&](DataField *field) {
            if (field)
                shown.append(field->asString());
        });
        f(QStringLiteral("note"))->setValue(QStringLiteral("abc"));
        QCOMPARE(f(QStringLiteral("note"))->asString(), QStringLiteral("ABC"));
        QCOMPARE(rounds, 2);
        QCOMPARE(shown.last(), QStringLiteral("ABC"));
    }

    void endlessSelfRewriteIsStopped()
    {
        openCash();
        // Each run adds one, so the value never settles; the set ends the chain by throwing
        // CorvaneError.
        connect(f(QStringLiteral("数量100")), &DataField::changed, this,
                [&] { f(QStringLiteral("数量100"))->setValue(f(QStringLiteral("数量100"))->asInteger() + 1); });
        QVERIFY_THROWS_EXCEPTION(CorvaneError, f(QStringLiteral("数量100"))->setValue(1));
        // The guard is released: the field can be told again.
        disconnect(f(QStringLiteral("数量100")), nullptr, this, nullptr);
        int told = 0;
        connect(f(QStringLiteral("数量100")), &DataField::changed, this, [&] { ++told; });
        // After the throw, one write runs the new handler exactly once.
        f(QStringLiteral("数量100"))->setValue(5);
        QCOMPARE(told, 1);
    }

    void recordMovesTellControlsWithoutField()
    {
        openCash();
        // openCash left the set in Edit; cancel returns it to browsing before the append.
        m_set->cancel();
        QList<DataField *> told;
        connect(m_set.get(), &DataSet::dataChanged, this, [&](DataField *field) { told.append(field); });
        // While controls are disabled, neither the append nor the field write raises dataChanged.
        m_set->disableControls();
        QVERIFY(m_set->append());
        f(QStringLiteral("note"))->setValue(QStringLiteral("quiet"));
        QVERIFY(told.isEmpty());
        m_set->enableControls();
        // Moving away from the appended row posts it first.
        m_set->first();
        QCOMPARE(told, (QList<DataField *>{nullptr, nullptr, nullptr}));  // enabled, posted, moved
    }

    // The key is kept with the table's definition; a table changed after a data set was opened
    // over it is read again, whoever changed it.
    void keyFollowsTheTableChanged_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("byAnotherProgram");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("key moved here") << "create table t (a text primary key, b text)"
                                        << "drop table t; create table t (a text, b text primary key)" << false << QStringList{"b"};
        QTest::newRow("key moved by another program") << "create table t (a text primary key, b text)"
                                                      << "drop table t; create table t (a text, b text primary key)" << true
                                                      << QStringList{"b"};
        // Dropping an integer primary key leaves no key field at all.
        QTest::newRow("key dropped") << "create table t (a integer primary key, b text)"
                                     << "drop table t; create table t (a int, b text)" << true << QStringList{};
        // A temp table of the same name shadows the main one, so its key b is found; it is dropped
        // at the end of the test.
        QTest::newRow("temporary table hides it") << "create table t (a text primary key, b text)"
                                                  << "create temp table t (a text, b text primary key)" << false << QStringList{"b"};
    }

    void keyFollowsTheTableChanged()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, byAnotherProgram);
        QFETCH(QStringList, keys);
        // Opens the set on t, lists which of a and b are key fields, then closes the set again.
        const auto keysOpened = [this] {
            m_set->setSql(QStringLiteral("select * from t"));
            m_set->open();
            QStringList found;
            for (const QString &name : {QStringLiteral("a"), QStringLiteral("b")})
                if (f(name)->isKey())
                    found.append(name);
            m_set->close();
            return found;
        };
        ExecTmpQuery(CurAdo, before);
        QCOMPARE(keysOpened(), QStringList{QStringLiteral("a")});
        if (byAnotherProgram) {
            // The change goes through SqliteShellRows on the database file rather than through
            // ExecTmpQuery.
            SqliteShellRows(m_folder->databasePath(), after);
        } else {
            // Run statement by statement, split at the semicolons.
            for (const QString &statement : after.split(QLatin1Char(';')))
                ExecTmpQuery(CurAdo, statement);
        }
        QCOMPARE(keysOpened(), keys);
        // The temporary table is dropped through the temp schema name.
        if (after.startsWith(QLatin1String("create temp")))
            ExecTmpQuery(CurAdo, QStringLiteral("drop table temp.t"));
    }

    void apostropheRoundTripsThroughPostAndLocate()
    {
        ExecTmpQuery(CurAdo, QStringLiteral("create table c (name text, city text)"));  // no key
        m_set->setSql(QStringLiteral("select * from c"));
        m_set->open();
        // Single quotes, double quotes and non-ASCII text in one value.
        const QString name = QStringLiteral("O'Brien's \"公司\"");
        QVERIFY(m_set->append());
        f(QStringLiteral("name"))->setValue(name);
        QVERIFY(m_set->post());
        // The table has no key; this edit, the case-only change and the delete below all reach the
        // one stored row, as the reads from the file show.
        QVERIFY(m_set->edit());
        f(QStringLiteral("city"))->setValue(QStringLiteral("Xi'an"));
        QVERIFY(m_set->post());
        QCOMPARE(stored(QStringLiteral("select name || '|' || city from c")), name + QStringLiteral("|Xi'an"));
        m_set->requery();
        QVERIFY(m_set->locate(QStringLiteral("NAME"), name));
        // Two fields at once with CaseInsensitive: xi'AN matches Xi'an.
        QVERIFY(m_set->locate({QStringLiteral("name"), QStringLiteral("city")}, {name, QStringLiteral("xi'AN")}, DataSet::CaseInsensitive));
        // PartialKey matches a prefix; without it, the same prefix finds nothing.
        QVERIFY(m_set->locate(QStringLiteral("name"), QStringLiteral("O'Bri"), DataSet::PartialKey));
        QVERIFY(!m_set->locate(QStringLiteral("name"), QStringLiteral("O'Bri")));
        QVERIFY(m_set->edit());
        f(QStringLiteral("city"))->setValue(QStringLiteral("XI'AN"));  // a change of case only
        QVERIFY(m_set->post());
        QCOMPARE(stored(QStringLiteral("select city from c")), QStringLiteral("XI'AN"));
        m_set->deleteRecord();
        QCOMPARE(stored(QStringLiteral("select count(*) from c")), QStringLiteral("0"));
    }

    void identitiesAreNeverReused()
    {
        ExecTmpQuery(CurAdo, QStringLiteral("create table g (id integer primary key autoincrement, name text)"));
        m_set->setSql(QStringLiteral("select * from g order by id"));
        m_set->open();
        for (const char *name : {"a", "b", "c"}) {
            QVERIFY(m_set->append());
            f(QStringLiteral("name"))->setValue(QString::fromLatin1(name));
            QVERIFY(m_set->post());
        }
        QCOMPARE(f(QStringLiteral("id"))->asInteger(), 3);
        // Deleting the current row, id 3, does not free its number: autoincrement gives the next
        // append 4.
        m_set->deleteRecord();
        QVERIFY(m_set->append());
        f(QStringLiteral("name"))->setValue(QStringLiteral("d"));
        QVERIFY(m_set->post());
        QCOMPARE(f(QStringLiteral("id"))->asInteger(), 4);
        QCOMPARE(stored(QStringLiteral("select group_concat(id) from g")), QStringLiteral("1,2,4"));
    }

    void sortTextReadsTheDirectionFromTheLastWord_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("order");
        // By id the rows are b/2, A/1 and c/2; the check lowercases descr, and the text DESCR is
        // the field name, not a direction.
        QTest::newRow("name containing DESC") << "DESCR" << "a,b,c";
        QTest::newRow("descending") << "descr DESC" << "c,b,a";
        // grp desc puts the grp 2 rows first, b before c by descr, and then A.
        QTest::newRow("two items") << "grp desc, descr" << "b,c,a";
        QTest::newRow("bracketed") << "[grp] ASC,descr DESC" << "a,c,b";
        // An empty sort leaves the query's id order.
        QTest::newRow("none") << "" << "b,a,c";
    }
    void sortTextReadsTheDirectionFromTheLastWord()
    {
        QFETCH(QString, sort);
        QFETCH(QString, order);
        ExecTmpQuery(CurAdo, QStringLiteral("create table s (id integer primary key, descr text, grp int)"));
        ExecTmpQuery(CurAdo, QStringLiteral("insert into s (descr, grp) values ('b', 2), ('A', 1), ('c', 2)"));
        m_set->setSql(QStringLiteral("select * from s order by id"));
        m_set->open();
        m_set->last();
        m_set->setSort(sort);
        QCOMPARE(f(QStringLiteral("descr"))->asString(), QStringLiteral("c"));  // the current row stays
        QStringList seen;
        for (int row = 0; row < m_set->recordCount(); ++row)
            seen.append(m_set->value(row, f(QStringLiteral("descr"))).toString().toLower());
        QCOMPARE(seen.join(u','), order);
    }

    void unknownSortFieldIsRefused()
    {
        m_set->setSql(QStringLiteral("select 1 as a"));
        m_set->open();
        // A field the set lacks throws and leaves the sort as it was, empty.
        QVERIFY_THROWS_EXCEPTION(CorvaneError, m_set->setSort(QStringLiteral("b DESC")));
        QCOMPARE(m_set->sort(), QString());
    }

    void bookmarkSurvivesRequeryByKey()
    {
        ExecTmpQuery(CurAdo, QStringLiteral("create table b (id integer primary key autoincrement, name text)"));
        ExecTmpQuery(CurAdo, QStringLiteral("insert into b (name) values ('a'), ('b'), ('c')"));
        // Descending by id the rows are c, b and a, so record 2 is b.
        m_set->setSql(QStringLiteral("select * from b order by id desc"));
        m_set->open();
        m_set->setRecNo(2);
        const Bookmark mark = m_set->bookmark();
        ExecTmpQuery(CurAdo, QStringLiteral("insert into b (name) values ('d')"));
        m_set->requery();
        QCOMPARE(f(QStringLiteral("name"))->asString(), QStringLiteral("b"));  // requery stays on the row
        m_set->first();
        // gotoBookmark finds b even though the new row d has moved it to record 3.
        QVERIFY(m_set->gotoBookmark(mark));
        QCOMPARE(f(QStringLiteral("name"))->asString(), QStringLiteral("b"));
        ExecTmpQuery(CurAdo, QStringLiteral("delete from b where name = 'b'"));
        m_set->requery();
        // Once b is deleted, the bookmark finds nothing and returns false.
        QVERIFY(!m_set->gotoBookmark(mark));
    }

    void fieldsAreKeptAcrossAReopen()
    {
        m_set->setSql(QStringLiteral("select 1 as a, 2 as b"));
        m_set->open();
        DataField *a = f(QStringLiteral("a"));
        a->setDisplayLabel(QStringLiteral("甲"));
        a->setTag(1001);
        m_set->close();
        m_set->setSql(QStringLiteral("select 3 as A"));
        m_set->open();
        // The same DataField object serves A, matched to a without regard to case; it keeps its
        // label and tag and takes the new value, while b, absent now, is not found.
        QCOMPARE(f(QStringLiteral("a")), a);
        QCOMPARE(a->displayLabel(), QStringLiteral("甲"));
        QCOMPARE(a->tag(), 1001);
        QCOMPARE(a->asInteger(), 3);
        QVERIFY(!m_set->findField(QStringLiteral("b")));
    }

    void parseSortTextItems()
    {
        // Spaces are trimmed, the empty item between two commas is dropped, asc is ascending, and
        // brackets come off a name that contains a space.
        const QList<SortItem> items = parseSortText(QStringLiteral(" 金额 DESC ,, name asc,[unit price]"));
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].field, QStringLiteral("金额"));
        QVERIFY(items[0].descending);
        QCOMPARE(items[1].field, QStringLiteral("name"));
        QVERIFY(!items[1].descending);
        QCOMPARE(items[2].field, QStringLiteral("unit price"));
    }
};

QTEST_MAIN(TestDataSetFields)
#include "tst_dataset_fields.moc"
