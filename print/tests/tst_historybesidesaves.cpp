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
#include "core/globals/PubDm.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/dialogs/FileDialogSeam.h"
#include "gui/grid/DataGrid.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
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
        FileDialogSeam::setHandler({});
        DesktopOpener::setHandler({});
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
