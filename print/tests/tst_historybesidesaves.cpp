// A history list left open in one program never holds the database: another program on the
// same file saves bills meanwhile without waiting for it, and the list, read on afterwards,
// still shows every bill once.
#include "BuiltFolders.h"
#include "SqliteShell.h"
#include "TemporaryHome.h"
#include "helpers/HistoryQueryFixture.h"

#include "bills/history/HistoryKind.h"
#include "bills/history/TDbQueryForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/db/MainDatabase.h"
#include "core/globals/PubDm.h"
#include "gui/grid/DataGrid.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kListedBills = 10000;
constexpr int kSavedBills = 100;
// The program waits this long for a lock before it gives up a save ("请稍后再试").
constexpr int kBusyWaitMs = 5000;

const char kOwnConnection[] = "history-beside-saves";

} // namespace

class TestHistoryBesideSaves : public QObject
{
    Q_OBJECT

    TemporaryHome m_home;
    std::unique_ptr<HistoryQueryFixture> m_screen;

private Q_SLOTS:
    void init()
    {
        m_screen = std::make_unique<HistoryQueryFixture>(HistoryQueryFixture::Formats::Shipped);
        // This program opens its database as the real one does (waiting for locks as it does).
        const QString fixtureConnection = CurAdo.connectionName();
        CurAdo.close();
        CurAdo = QSqlDatabase();
        QSqlDatabase::removeDatabase(fixtureConnection);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kOwnConnection));
        QVERIFY(OpenDatabaseFile(db, m_screen->folder.databasePath()));
        CurAdo = db;
        ExecTmpQuery(CurAdo, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?)"
                                            " insert into 出货单 (NoteName, NoteTypeName, Refno, Flag, 收货单位, 合计金额)"
                                            " select '送货单', '送货单', 'L' || i, -1, '列表' || i, i from n"),
                     {kListedBills});
    }

    void cleanup()
    {
        m_screen.reset();
        CurAdo = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kOwnConnection));
    }

    // The other program saves while this one's list stands on its first screen, then while it
    // is scrolled page by page.
    void savesNeverWaitForAnOpenList_data()
    {
        QTest::addColumn<bool>("scrolling");
        QTest::newRow("list left open") << false;
        QTest::newRow("list scrolled meanwhile") << true;
    }

    void savesNeverWaitForAnOpenList()
    {
        QFETCH(bool, scrolling);
        auto form = m_screen->shownForm();
        form->runKind(HistoryKindOfWord(HistoryKinds(), QStringLiteral("送货单")));
        QTest::qWait(200);  // the screen's figures are worked out between events
        DataGrid *grid = form->grid();
        QCOMPARE(grid->model()->rowCount(), kListedBills);  // counted, not all read
        QVERIFY(form->dataSet()->fetchedCount() < kListedBills);

        QTimer scroller;
        QObject::connect(&scroller, &QTimer::timeout, grid,
                         [grid] { grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum()); });
        if (scrolling)
            scroller.start(20);

        QProcess saver;
        saver.start(BuildFolder() + QStringLiteral("/tests/faultdriver"),
                    {QStringLiteral("savebills"), m_screen->folder.path(), QString::number(kSavedBills), QStringLiteral("另一程序")});
        QVERIFY(saver.waitForStarted());
        // This program goes on handling events as a clerk's would.
        QTRY_VERIFY_WITH_TIMEOUT(saver.state() == QProcess::NotRunning, 240000);
        scroller.stop();
        QCOMPARE(QString::fromUtf8(saver.readAllStandardOutput()).trimmed(), QStringLiteral("SAVED %1 FAILED 0").arg(kSavedBills));
        const QRegularExpressionMatch longest =
            QRegularExpression(QStringLiteral("LONGEST (\\d+)")).match(QString::fromUtf8(saver.readAllStandardError()));
        QVERIFY(longest.hasMatch());
        // Far below the wait for a lock: no save met one held by the list.
        QVERIFY2(longest.captured(1).toInt() < kBusyWaitMs / 2, qPrintable(longest.captured(0)));

        // Read to the end: every bill listed before is there once.
        DataSet *rows = form->dataSet();
        rows->fetchAll();
        const DataField *refNo = rows->fieldByName(QStringLiteral("Refno"));
        QSet<QString> seen;
        for (int row = 0; row < rows->recordCount(); ++row) {
            const QString value = rows->value(row, refNo).toString();
            QVERIFY2(!seen.contains(value), qPrintable(value));
            seen.insert(value);
        }
        for (int i = 1; i <= kListedBills; ++i)
            QVERIFY2(seen.contains(QStringLiteral("L%1").arg(i)), qPrintable(QString::number(i)));
        QCOMPARE(SqliteShellRows(m_screen->folder.databasePath(), QStringLiteral("select count(*) from 出货单")).value(0),
                 QString::number(kListedBills + kSavedBills));
    }
};

QTEST_MAIN(TestHistoryBesideSaves)
#include "tst_historybesidesaves.moc"
