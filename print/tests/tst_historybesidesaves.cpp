// A history list left open in one program never holds the database: another program on the
// same file saves bills meanwhile without waiting for it, and the list, read on afterwards,
// still shows every bill once. A long export of the list holds it no longer than a piece.
#include "BuiltFolders.h"
#include "ExternalTool.h"
#include "SqliteShell.h"
#include "TemporaryHome.h"
#include "helpers/HistoryQueryFixture.h"

#include "bills/history/HistoryKind.h"
#include "bills/history/TDbQueryForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/db/MainDatabase.h"
#include "core/messages/MessageNames.h"
#include "core/messages/WindowHandles.h"
#include "core/messages/WindowMessages.h"
#include "core/globals/PubDm.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/dialogs/FileDialogSeam.h"
#include "gui/grid/DataGrid.h"
#include "gui/grid/GridFooter.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kListedBills = 10000;
constexpr int kSavedBills = 100;
// Enough for an export that takes seconds.
constexpr int kExportedBills = 150000;
constexpr int kSavedDuringExports = 20;
// The program waits this long for a lock before it gives up a save ("请稍后再试").
constexpr int kBusyWaitMs = 5000;
// Longer than three steps of the footer's figures (16 384 rows each).
constexpr int kLongListBills = 60000;

const char kOwnConnection[] = "history-beside-saves";

} // namespace

class TestHistoryBesideSaves : public QObject
{
    Q_OBJECT

    TemporaryHome m_home;
    std::unique_ptr<HistoryQueryFixture> m_screen;

    void checkFiguresAgainstTheShell(DataGrid *grid, int bills)
    {
        const QStringList figures = SqliteShellRows(m_screen->folder.databasePath(),
                                                    QStringLiteral("select count(*), printf('%.2f', total(合计金额)) from 出货单"
                                                                   " where NoteName = '送货单'"))
                                        .value(0)
                                        .split(u'|');
        QCOMPARE(figures.value(0), QString::number(bills));
        QCOMPARE(grid->model()->rowCount(), bills);
        QStringList shown;
        for (int visual = 0; visual < grid->horizontalHeader()->count() && shown.size() < 2; ++visual) {
            const int column = grid->horizontalHeader()->logicalIndex(visual);
            if (grid->isColumnVisible(column))
                shown.append(grid->footer()->textOf(column));
        }
        QCOMPARE(shown.value(1), figures.value(0));
        const QString total = grid->footer()->textOf(grid->columnOfField(QStringLiteral("合计金额")));
        QCOMPARE(QString::number(total.toDouble(), 'f', 2), figures.value(1));
    }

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
        FileDialogSeam::setHandler({});
        DesktopOpener::setHandler({});
        m_screen.reset();
        CurAdo = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kOwnConnection));
    }

    // The other program saves while this one's list stands on its first screen, while it is
    // scrolled page by page, and while the footer's figures of a list longer than one of their
    // steps are worked out again and again.
    void savesNeverWaitForAnOpenList_data()
    {
        QTest::addColumn<bool>("scrolling");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("footerWalks");
        QTest::newRow("list left open") << false << kListedBills << false;
        QTest::newRow("list scrolled meanwhile") << true << kListedBills << false;
        QTest::newRow("footer figures walked meanwhile") << false << kLongListBills << true;
    }

    void savesNeverWaitForAnOpenList()
    {
        QFETCH(bool, scrolling);
        QFETCH(int, listed);
        QFETCH(bool, footerWalks);
        if (listed > kListedBills)
            ExecTmpQuery(CurAdo, QStringLiteral("with recursive n(i) as (select ? union all select i + 1 from n where i < ?)"
                                                " insert into 出货单 (NoteName, NoteTypeName, Refno, Flag, 收货单位, 合计金额)"
                                                " select '送货单', '送货单', 'L' || i, -1, '列表' || i, i from n"),
                         {kListedBills + 1, listed});
        auto form = m_screen->shownForm();
        form->runKind(HistoryKindOfWord(HistoryKinds(), QStringLiteral("送货单")));
        DataSet *rows = form->dataSet();
        DataGrid *grid = form->grid();
        if (footerWalks) {
            // Between two steps of the walk this program holds no lock: a save could take the
            // database at once (a connection that does not wait for a lock tries).
            QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock-probe"));
            probe.setDatabaseName(m_screen->folder.databasePath());
            probe.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QVERIFY(probe.open());
            int probes = 0;
            while (!rows->knownRecordCount()) {
                QCoreApplication::processEvents();
                QSqlQuery take(probe);
                QVERIFY2(take.exec(QStringLiteral("begin exclusive")), qPrintable(take.lastError().text()));
                QVERIFY(take.exec(QStringLiteral("rollback")));
                ++probes;
            }
            QVERIFY(probes > 2);
            probe.close();
            probe = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("lock-probe"));
        } else {
            QTest::qWait(200);  // the screen's figures are worked out between events
        }
        QCOMPARE(grid->model()->rowCount(), listed);  // counted, not all read
        QVERIFY(rows->fetchedCount() < listed);

        QTimer scroller;
        QObject::connect(&scroller, &QTimer::timeout, grid,
                         [grid] { grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum()); });
        if (scrolling)
            scroller.start(20);
        // The list runs again as soon as its figures are out (as after a save in this program),
        // so a walk over it is under way all the while; how often one was seen under way.
        QMetaObject::Connection runAgain;
        QTimer watcher;
        int seenWalking = 0;
        QObject::connect(&watcher, &QTimer::timeout, rows, [rows, &seenWalking] { seenWalking += !rows->knownRecordCount(); });
        const auto refresh = [] { SendMessage(hDataQueryWindowsHandle, RegisterWindowMessage(MsgRefreshQuery), 0, 0); };
        if (footerWalks) {
            runAgain = QObject::connect(rows, &DataSet::figuresKnown, form.get(), refresh, Qt::QueuedConnection);
            refresh();
            watcher.start(10);
        }

        QProcess saver;
        saver.start(BuildFolder() + QStringLiteral("/tests/faultdriver"),
                    {QStringLiteral("savebills"), m_screen->folder.path(), QString::number(kSavedBills), QStringLiteral("另一程序")});
        QVERIFY(saver.waitForStarted());
        // This program goes on handling events as a clerk's would.
        QTRY_VERIFY_WITH_TIMEOUT(saver.state() == QProcess::NotRunning, 240000);
        scroller.stop();
        watcher.stop();
        QObject::disconnect(runAgain);
        QCOMPARE(QString::fromUtf8(saver.readAllStandardOutput()).trimmed(), QStringLiteral("SAVED %1 FAILED 0").arg(kSavedBills));
        const QRegularExpressionMatch longest =
            QRegularExpression(QStringLiteral("LONGEST (\\d+)")).match(QString::fromUtf8(saver.readAllStandardError()));
        QVERIFY(longest.hasMatch());
        // Far below the wait for a lock: no save met one held by the list.
        QVERIFY2(longest.captured(1).toInt() < kBusyWaitMs / 2, qPrintable(longest.captured(0)));

        if (footerWalks) {
            QVERIFY(seenWalking > 0);
            // The figures of the list run once more, against the sqlite3 shell's: the count in
            // the grid and the footer, the amounts' total in the footer.
            refresh();
            QTRY_VERIFY_WITH_TIMEOUT(rows->knownRecordCount().has_value(), 60000);
            checkFiguresAgainstTheShell(grid, listed + kSavedBills);
            QVERIFY(!QTest::currentTestFailed());
        }

        // Read to the end: every bill listed before is there once.
        rows->fetchAll();
        const DataField *refNo = rows->fieldByName(QStringLiteral("Refno"));
        QSet<QString> seen;
        for (int row = 0; row < rows->recordCount(); ++row) {
            const QString value = rows->value(row, refNo).toString();
            QVERIFY2(!seen.contains(value), qPrintable(value));
            seen.insert(value);
        }
        for (int i = 1; i <= listed; ++i)
            QVERIFY2(seen.contains(QStringLiteral("L%1").arg(i)), qPrintable(QString::number(i)));
        QCOMPARE(SqliteShellRows(m_screen->folder.databasePath(), QStringLiteral("select count(*) from 出货单")).value(0),
                 QString::number(listed + kSavedBills));
    }

    // Excel导出 of a long list, again and again while the other program saves: no save waits
    // for a running export, and every file lists each bill listed once.
    void savesNeverWaitForARunningExport()
    {
        ExecTmpQuery(CurAdo, QStringLiteral("with recursive n(i) as (select ? union all select i + 1 from n where i < ?)"
                                            " insert into 出货单 (NoteName, NoteTypeName, Refno, Flag, 收货单位, 合计金额)"
                                            " select '送货单', '送货单', 'L' || i, -1, '列表' || i, i from n"),
                     {kListedBills + 1, kExportedBills});
        auto form = m_screen->shownForm();
        form->runKind(HistoryKindOfWord(HistoryKinds(), QStringLiteral("送货单")));
        // The footer's figures of a list this long are worked out first (their walk holds its own read).
        QTRY_VERIFY_WITH_TIMEOUT(form->dataSet()->knownRecordCount().has_value(), 60000);
        QVERIFY(form->dataSet()->fetchedCount() < kExportedBills);
        QStringList files;
        FileDialogSeam::setHandler([&](const FileDialogRequest &) {
            files.append(m_screen->folder.file(QStringLiteral("tmp/送货单%1.xlsx").arg(files.size())));
            return files.last();
        });
        DesktopOpener::setHandler([](const QUrl &) { return true; });
        auto *exportButton = form->findChild<QPushButton *>(QStringLiteral("ExportButton"));
        QVERIFY(exportButton);

        QProcess saver;
        saver.start(BuildFolder() + QStringLiteral("/tests/faultdriver"),
                    {QStringLiteral("savebills"), m_screen->folder.path(), QString::number(kSavedDuringExports),
                     QStringLiteral("另一程序")});
        QVERIFY(saver.waitForStarted());
        QElapsedTimer longestExport;
        qint64 longestExportMs = 0;
        do {
            longestExport.start();
            exportButton->click();
            longestExportMs = qMax(longestExportMs, longestExport.elapsed());
            QCOMPARE(m_screen->messages.lastText(), QStringLiteral("数据导出完毕！"));
            QCoreApplication::processEvents();
        } while (saver.state() != QProcess::NotRunning && !saver.waitForFinished(0));
        QCOMPARE(saver.state(), QProcess::NotRunning);
        QCOMPARE(QString::fromUtf8(saver.readAllStandardOutput()).trimmed(),
                 QStringLiteral("SAVED %1 FAILED 0").arg(kSavedDuringExports));
        const QRegularExpressionMatch longest =
            QRegularExpression(QStringLiteral("LONGEST (\\d+)")).match(QString::fromUtf8(saver.readAllStandardError()));
        QVERIFY(longest.hasMatch());
        // An export held the database for seconds before; a save now waits for a piece at most.
        QVERIFY2(longest.captured(1).toInt() < kBusyWaitMs / 2, qPrintable(longest.captured(0)));
        qInfo("%lld exports, the longest %lld ms; %s", qint64(files.size()), longestExportMs, qPrintable(longest.captured(0)));

        // Each file as openpyxl reads it: every bill listed before, once.
        const ToolRun read = runPython(QStringLiteral(
            "import openpyxl, sys\n"
            "for path in sys.argv[2:]:\n"
            "    rows = openpyxl.load_workbook(path, read_only=True).active.iter_rows(values_only=True)\n"
            "    column = next(rows).index(sys.argv[1])\n"
            "    listed = [row[column] for row in rows if str(row[column]).startswith('L')]\n"
            "    print(len(listed), len(set(listed)), min(int(r[1:]) for r in listed), max(int(r[1:]) for r in listed))\n"),
            QStringList{form->dataSet()->fieldByName(QStringLiteral("Refno"))->displayLabel()} + files);
        QVERIFY2(read.exitCode == 0, read.errors.constData());
        const QStringList counts = QString::fromUtf8(read.output).trimmed().split(u'\n');
        QCOMPARE(counts.size(), files.size());
        for (const QString &count : counts)
            QCOMPARE(count, QStringLiteral("%1 %1 1 %1").arg(kExportedBills));
    }
};

QTEST_MAIN(TestHistoryBesideSaves)
#include "tst_historybesidesaves.moc"
