/*
 * Tests a data set over a table of 10000 rows that it reads only in part. init opens the set and
 * requires that it has fetched fewer rows than its record count reports. Each test then checks
 * footer sums, grid scrolling, edits, sorting, schema changes or a paused row reader against
 * answers read straight from the database file. The set, its fields, the grid and the row reader
 * are used only through their public calls, so every check shows what a caller sees while most
 * rows are still unread. Each test gets a fresh folder and database from init, and cleanup drops
 * both.
 */
#include "LongTable.h"
#include "SqliteShell.h"
#include "TestProgramFolder.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/FieldNameRole.h"
#include "core/db/AdoFunc.h"
#include "core/db/Transaction.h"
#include "core/globals/PubDm.h"
#include "core/grid/FooterList.h"
#include "gui/grid/DataGrid.h"

#include <QtTest>

// A list longer than a page: rows are read as they are reached, and everything the list shows
// is the same as a list read whole.
class TestDataSetLazy : public QObject
{
    Q_OBJECT

private:
    // Larger than the set reads at open, so fetchedCount stays below it; init fails otherwise.
    static constexpr int kRows = 10000;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<DataSet> m_set;

    // Expected answers come from the database file through the shell, never through the set under
    // test; each output row is one string.
    QStringList shell(const QString &sql) const { return SqliteShellRows(m_folder->databasePath(), sql); }

    // Every row of the set as "id|name", read through the set.
    QStringList heldRows() const
    {
        // Reads with value(row, field) by index for rows 0 to recordCount - 1, so rows past
        // fetchedCount are covered as well as those already held.
        QStringList rows;
        DataField *id = m_set->fieldByName(QStringLiteral("id"));
        DataField *name = m_set->fieldByName(QStringLiteral("name"));
        for (int row = 0; row < m_set->recordCount(); ++row)
            rows.append(m_set->value(row, id).toString() + u'|' + m_set->value(row, name).toString());
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        CreateLongTable(kRows);
        m_set = std::make_unique<DataSet>();
        // The bound 0 keeps every row, since ids start at 1 as longListsAreSortedByTheDatabase
        // checks, while the statement still has a parameter to bind.
        m_set->setSql(QStringLiteral("select * from t where id > ? order by id"), {0});
        m_set->open();
        QCOMPARE(m_set->recordCount(), kRows);
        // Precondition for every test: right after open the set holds only part of the table.
        QVERIFY(m_set->fetchedCount() < kRows);
    }
    void cleanup()
    {
        m_set.reset();
        m_folder.reset();
    }

    void footerSumsEqualTheDatabaseSums()
    {
        // Sum for amount and pieces, Count for id. The check on the next line shows that working
        // them out does not fetch the remaining rows.
        const QString amount = FooterText(*m_set, *m_set->fieldByName(QStringLiteral("amount")), {QStringLiteral("amount"), FooterItem::Sum, {}});
        const QString pieces = FooterText(*m_set, *m_set->fieldByName(QStringLiteral("pieces")), {QStringLiteral("pieces"), FooterItem::Sum, {}});
        const QString count = FooterText(*m_set, *m_set->fieldByName(QStringLiteral("id")), {QStringLiteral("id"), FooterItem::Count, {}});
        QVERIFY(m_set->fetchedCount() < kRows);
        // The footer text must match sqlite's printf('%.2f') exactly, so amounts are compared as
        // text with two decimals.
        QCOMPARE(amount, shell(QStringLiteral("select printf('%.2f', sum(amount)) from t")).join(QString()));
        QCOMPARE(pieces, shell(QStringLiteral("select sum(pieces) from t")).join(QString()));
        QCOMPARE(count, QString::number(kRows));

        // An edit not yet fetched past counts as it stands in memory.
        QVERIFY(m_set->setRecNo(3));
        // Record number 3 is id 3, because rows are ordered by id from 1. The edit stays unposted
        // while the footer is worked out again.
        QVERIFY(m_set->edit());
        m_set->fieldByName(QStringLiteral("amount"))->setValue(QStringLiteral("1000000"));
        const QString edited = FooterText(*m_set, *m_set->fieldByName(QStringLiteral("amount")), {QStringLiteral("amount"), FooterItem::Sum, {}});
        // Example: the expected sum swaps only id 3's amount for 1000000 and keeps every other
        // stored amount.
        QCOMPARE(edited, shell(QStringLiteral("select printf('%.2f', sum(case id when 3 then 1000000 else amount end)) from t")).join(QString()));
    }

    void scrollingToTheLastRowShowsIt()
    {
        DataGrid grid;
        grid.resize(400, 300);
        grid.setDataSet(m_set.get());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.scrollToBottom();
        QCoreApplication::processEvents();
        // A point two pixels inside the bottom-left corner of the viewport lands on the last
        // visible row, which must be row kRows - 1.
        const QModelIndex bottom = grid.indexAt(QPoint(2, grid.viewport()->height() - 2));
        QCOMPARE(bottom.row(), kRows - 1);
        const QString last = shell(QStringLiteral("select name from t order by id desc limit 1")).join(QString());
        int nameColumn = 0;
        // The name column is found by FieldNameRole in the header, not by position.
        while (grid.model()->headerData(nameColumn, Qt::Horizontal, FieldNameRole).toString() != QLatin1String("name"))
            ++nameColumn;
        QCOMPARE(grid.model()->index(bottom.row(), nameColumn).data().toString(), last);

        QVERIFY(m_set->last());
        QCOMPARE(m_set->fieldByName(QStringLiteral("name"))->asString(), last);
        // recNo counts from 1, so the last record reports kRows where the grid's last index was
        // kRows - 1.
        QCOMPARE(m_set->recNo(), kRows);
    }

    // Edits, deletes, inserts and refreshes made while most rows are still to be read.
    void changesInThePartlyFetchedListKeepTheRightRows()
    {
        QVERIFY(m_set->setRecNo(100));
        QVERIFY(m_set->edit());
        m_set->fieldByName(QStringLiteral("name"))->setValue(QStringLiteral("edited"));
        QVERIFY(m_set->post());
        QVERIFY(m_set->setRecNo(50));
        // One row deleted and one inserted below keep recordCount at kRows.
        m_set->deleteRecord();
        // A new row before row 200: the table hands it the highest id, where the open
        // statement would read it again at the end.
        QVERIFY(m_set->setRecNo(200));
        QVERIFY(m_set->insert());
        m_set->fieldByName(QStringLiteral("name"))->setValue(QStringLiteral("new"));
        QVERIFY(m_set->post());
        QVERIFY(m_set->fetchedCount() < kRows);
        QCOMPARE(m_set->recordCount(), kRows);

        // Example: the table now has 10000 rows, 9999 of them without 'new'. Putting the new row
        // back at index 199, the 0-based place of record 200, gives the 10000 rows in the set's
        // order.
        QStringList expected = shell(QStringLiteral("select id || '|' || name from t where name <> 'new' order by id"));
        expected.insert(199, shell(QStringLiteral("select id || '|' || name from t where name = 'new'")).join(QString()));
        QCOMPARE(heldRows(), expected);

        // A refresh from the middle stays on its row and shows the table.
        QVERIFY(m_set->setRecNo(5000));
        const QString current = m_set->fieldByName(QStringLiteral("id"))->asString();
        m_set->requery();
        QCOMPARE(m_set->fieldByName(QStringLiteral("id"))->asString(), current);
        // After the refresh the inserted row is no longer at index 199; it sits at the end, where
        // its id puts it.
        QCOMPARE(heldRows(), shell(QStringLiteral("select id || '|' || name from t order by id")));
    }

    void longListsAreSortedByTheDatabase()
    {
        QVERIFY(m_set->setRecNo(700));
        const QString current = m_set->fieldByName(QStringLiteral("id"))->asString();
        // The trailing id makes the order total, so the set can be compared row for row with the
        // database. The current record keeps its id across the re-sort.
        m_set->setSort(QStringLiteral("amount DESC,id"));
        QCOMPARE(m_set->fieldByName(QStringLiteral("id"))->asString(), current);
        QStringList ids;
        DataField *id = m_set->fieldByName(QStringLiteral("id"));
        for (int row = 0; row < m_set->recordCount(); ++row)
            ids.append(m_set->value(row, id).toString());
        QCOMPARE(ids, shell(QStringLiteral("select id from t order by amount desc, id")));
        m_set->setSort(QString());
        // Clearing the sort returns to the statement's own order by id, whose first id is 1.
        QCOMPARE(m_set->value(0, id).toString(), QStringLiteral("1"));
    }

    void schemaChangesDoNotWaitForTheList()
    {
        // A table is created and dropped while the set still has unread rows. The test requires
        // that neither statement waits on the set.
        ExecTmpQuery(CurAdo, QStringLiteral("create table other (x)"));
        ExecTmpQuery(CurAdo, QStringLiteral("drop table other"));
        {
            // The update to the last id, kRows, is committed before that row is fetched, so last()
            // must show 'late'.
            Transaction transaction(CurAdo);
            ExecTmpQuery(CurAdo, QStringLiteral("update t set name = 'late' where id = ?"), {kRows});
            transaction.commit();
        }
        QVERIFY(m_set->last());
        QCOMPARE(m_set->fieldByName(QStringLiteral("name"))->asString(), QStringLiteral("late"));
        QCOMPARE(heldRows(), shell(QStringLiteral("select id || '|' || name from t order by id")));
    }

    // An export reads the rows not fetched in pieces; another program changes the table between
    // two of them. No row comes twice, none is left out, rows not read yet come as they now are.
    void piecesOfAnExportNeitherDoubleNorLoseRows_data()
    {
        // change is SQL run through the shell after the pause; changedName must appear among the
        // names read, or is empty when nothing is checked.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("changedName");
        QTest::newRow("nothing") << QString() << QString();
        QTest::newRow("a row added among the rows read")
            << QStringLiteral("insert into t (name, amount, pieces) values ('added', 99999, 1)") << QStringLiteral("added");
        // Offset 1000 in the export's order falls inside the 3000 rows read before the pause.
        QTest::newRow("a row read deleted")
            << QStringLiteral("delete from t where id = (select id from t order by amount desc, id limit 1 offset 1000)") << QString();
        // Offset 8000 lies past the 3000 rows read before the pause, so the new name must reach
        // the reader.
        QTest::newRow("a row not read yet changed")
            << QStringLiteral("update t set name = 'changed' where id = (select id from t order by amount desc, id limit 1 offset 8000)")
            << QStringLiteral("changed");
    }

    void piecesOfAnExportNeitherDoubleNorLoseRows()
    {
        QFETCH(QString, change);
        QFETCH(QString, changedName);
        // Reopened on a statement ordered by amount then id, the same order the change queries use
        // for their offsets.
        m_set->setSql(QStringLiteral("select * from t order by amount desc, id"));
        m_set->open();
        QVERIFY(m_set->fetchedCount() < 3000);
        const int id = m_set->fieldByName(QStringLiteral("id"))->index();
        const int name = m_set->fieldByName(QStringLiteral("name"))->index();
        // The reader hands out rows as vectors indexed by field index, which is why id and name
        // were taken as indexes.
        DataSet::RowReader reader(*m_set);
        QStringList ids;
        QStringList names;
        const auto readRows = [&](int count) {
            // count-- > 0 is tested before next(), so no row is taken past the limit. The loop
            // also ends when next() returns null.
            for (const QVector<QVariant> *row = nullptr; count-- > 0 && (row = reader.next());) {
                ids.append(row->value(id).toString());
                names.append(row->value(name).toString());
            }
        };
        readRows(3000);
        // The change is made between this piece and the next.
        reader.pause();
        const QStringList readBefore = ids;
        if (!change.isEmpty())
            shell(change);
        // kRows * 2 is more than any case can leave, so this reads to the end.
        readRows(kRows * 2);

        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
        // Expected ids are those read before the change plus every id now in the table. A row
        // deleted after being read still counts, and an added row must arrive.
        QSet<QString> expected(readBefore.cbegin(), readBefore.cend());
        for (const QString &stored : shell(QStringLiteral("select id from t")))
            expected.insert(stored);
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()), expected);
        if (!changedName.isEmpty())
            QVERIFY(names.contains(changedName));
    }
};

QTEST_MAIN(TestDataSetLazy)
#include "tst_dataset_lazy.moc"
