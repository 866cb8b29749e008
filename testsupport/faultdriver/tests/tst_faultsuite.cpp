// Runs each piece of work at every numbered file call with a fault injected there (the process
// killed before the call, a full disk from the call on, or an I/O error at the call alone), and
// at every numbered read (a failing read, or a short read after which the file fails), and
// checks what the next start finds.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// Scenario names passed to the driver. Each gets its own prepared folder and refs folder, and
// everyCallPoint_data pairs each with every mode: 11 × 5 = 55 rows.
const char *const kScenarios[] = {"billsave",  "sheetimport", "purge",       "backup",     "restore",   "upgrade",
                                  "pkgimport", "pkgexport",   "sheetexport", "designsave", "shopimport"};
// The first three modes are bounded by the count of file-changing calls, and the two read modes by
// the count of reads (see readMode).
const char *const kModes[] = {"kill", "enospc", "eio", "readeio", "readshort"};

// Decides whether m_reads or m_calls bounds the fault points for a mode.
bool readMode(const QString &mode)
{
    return mode.startsWith(QLatin1String("read"));
}
// Folders copied from the shipped program directory into every prepared folder.
const char *const kProgramParts[] = {"data", "images", "icons", "xml"};
// Folders created empty in every prepared folder.
const char *const kEmptyFolders[] = {"tmp", "backup", "download", "upload", "ui"};

// Copies a tree recursively and keeps each file's permissions. A failed copy aborts the whole test
// process through qFatal. QFile::copy refuses an existing target, so the destination must be
// fresh, which is why runCase removes its folder after each case.
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (!QFile::copy(path, target))
            qFatal("cannot copy %s", qPrintable(path));
        else
            QFile::setPermissions(target, it.fileInfo().permissions());
    }
}

struct Outcome
{
    QString reported; // empty after a kill
    QString verdict;  // "CONSISTENT" or what is wrong
};

// Runs the driver and returns the last line of its trimmed output, so earlier output does not
// matter. After 120 s it kills the driver and returns "TIMEOUT". A process that did not exit
// normally, such as one killed by the kill mode, yields an empty string.
QString runDriver(const QStringList &args, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(FAULT_DRIVER), args);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("TIMEOUT");
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), -1);
}

// Prepares every scenario once, then drives each through every fault point and checks the
// resulting folder with a second, undisturbed driver process.
class FaultSuite : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;
    QMap<QString, long> m_calls; // per scenario: numbered calls of an undisturbed run
    QMap<QString, long> m_reads; // per scenario: numbered reads of an undisturbed run

    // Pristine folder for a scenario, copied afresh for every case.
    QString prepared(const QString &scenario) const { return m_work.filePath(scenario + QStringLiteral(".prepared")); }
    // Reference data written by "prepare" and read again by "run" and "check".
    QString refs(const QString &scenario) const { return m_work.filePath(scenario + QStringLiteral(".refs")); }

    // Environment that preloads the injection library with the fault root, mode, call number and
    // report path. The report file receives "<calls> <fired> <reads>".
    QProcessEnvironment faultEnvironment(const QString &folder, const QString &mode, long at, const QString &report) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FAULT_LIBRARY));
        env.insert(QStringLiteral("QUILLET_FAULT_ROOT"), folder);
        env.insert(QStringLiteral("QUILLET_FAULT_MODE"), mode);
        env.insert(QStringLiteral("QUILLET_FAULT_AT"), QString::number(at));
        env.insert(QStringLiteral("QUILLET_FAULT_REPORT"), report);
        return env;
    }

    // Runs one case: a fresh copy of the prepared folder, the work under the fault, then "check"
    // in the plain environment so the check itself is never disturbed. The folder and its calls
    // file are removed afterwards, so each worker can reuse the same folder name.
    Outcome runCase(const QString &scenario, const QString &mode, long at, const QString &folder,
                    const QString &readFile = QString())
    {
        copyTree(prepared(scenario), folder);
        QProcessEnvironment environment = faultEnvironment(folder, mode, at, folder + QStringLiteral(".calls"));
        if (!readFile.isEmpty())
            environment.insert(QStringLiteral("QUILLET_FAULT_READ_FILE"), readFile);
        const QString ran = runDriver({QStringLiteral("run"), scenario, folder, refs(scenario)}, environment);
        Outcome outcome;
        // mid(7) strips "REPORT ". An empty result (a kill) leaves reported empty and still runs
        // the check. Any other text, TIMEOUT included, becomes the verdict and skips the check.
        if (ran.startsWith(QLatin1String("REPORT ")))
            outcome.reported = ran.mid(7);
        else if (!ran.isEmpty())
            outcome.verdict = QStringLiteral("the work itself broke: ") + ran;
        if (outcome.verdict.isEmpty())
            outcome.verdict = runDriver({QStringLiteral("check"), scenario, folder, refs(scenario), outcome.reported},
                                        QProcessEnvironment::systemEnvironment());
        QDir(folder).removeRecursively();
        QFile::remove(folder + QStringLiteral(".calls"));
        return outcome;
    }

private slots:
    // For each scenario this builds the prepared folder and runs "prepare". A copy then gets an
    // undisturbed run in count mode, which must report "ok", number at least one call, and check
    // CONSISTENT.
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        for (const char *name : kScenarios) {
            const QString scenario = QLatin1String(name);
            const QString folder = prepared(scenario);
            for (const char *part : kProgramParts)
                copyTree(QDir(QStringLiteral(QUILLET_SHIPPED_DIR)).filePath(QLatin1String(part)), QDir(folder).filePath(QLatin1String(part)));
            for (const char *empty : kEmptyFolders)
                QDir().mkpath(QDir(folder).filePath(QLatin1String(empty)));
            const QString made = runDriver({QStringLiteral("prepare"), scenario, folder, refs(scenario)},
                                           QProcessEnvironment::systemEnvironment());
            QVERIFY2(made == QLatin1String("prepared"), qPrintable(scenario + QStringLiteral(": ") + made));

            // An undisturbed run numbers the calls, succeeds and leaves a consistent folder.
            const QString counted = m_work.filePath(scenario + QStringLiteral(".count"));
            copyTree(folder, counted);
            const QString ran = runDriver({QStringLiteral("run"), scenario, counted, refs(scenario)},
                                          faultEnvironment(counted, QStringLiteral("count"), 0, counted + QStringLiteral(".calls")));
            QVERIFY2(ran.startsWith(QLatin1String("REPORT ok")), qPrintable(scenario + QStringLiteral(": ") + ran));
            QFile calls(counted + QStringLiteral(".calls"));
            QVERIFY(calls.open(QIODevice::ReadOnly));
            const QString counts = QString::fromLatin1(calls.readAll()).trimmed();
            // The report has the form "<calls> <fired> <reads>", so fields 0 and 2 are taken. For
            // example, "42 0 7" gives 42 calls and 7 reads.
            m_calls[scenario] = counts.section(QLatin1Char(' '), 0, 0).toLong();
            m_reads[scenario] = counts.section(QLatin1Char(' '), 2, 2).toLong();
            // Only calls must be positive. A scenario with zero reads gets no read cases: its read
            // rows try nothing and pass.
            QVERIFY2(m_calls[scenario] > 0, qPrintable(scenario));
            const QString verdict = runDriver({QStringLiteral("check"), scenario, counted, refs(scenario), ran.mid(7)},
                                              QProcessEnvironment::systemEnvironment());
            QVERIFY2(verdict == QLatin1String("CONSISTENT"), qPrintable(scenario + QStringLiteral(": ") + verdict));
        }
    }

    void everyCallPoint_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("mode");
        for (const char *scenario : kScenarios)
            for (const char *mode : kModes)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(scenario), QLatin1String(mode))))
                    << QString::fromLatin1(scenario) << QString::fromLatin1(mode);
    }

    void everyCallPoint()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, mode);
        // Fault points run from 1 up to this count.
        const long points = readMode(mode) ? m_reads.value(scenario) : m_calls.value(scenario);
        std::atomic<long> next{1};
        QMutex lock;
        QStringList faults;
        long consistent = 0;
        // Uses half the hardware threads, clamped to between 1 and 4. For example, 16 gives 4, 2
        // gives 1, and an unknown count (0) gives 1.
        const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency() / 2));
        std::vector<std::thread> threads;
        for (unsigned w = 0; w < workers; ++w) {
            threads.emplace_back([&, w] {
                // The atomic post-increment hands each point number to exactly one worker.
                for (long at = next++; at <= points; at = next++) {
                    // Each worker has its own folder, named by its index, so parallel runs never
                    // share files.
                    const QString folder = m_work.filePath(QStringLiteral("%1-%2-%3").arg(scenario, mode).arg(w));
                    const Outcome outcome = runCase(scenario, mode, at, folder);
                    // The lock guards faults and consistent, which all workers update.
                    QMutexLocker locked(&lock);
                    if (outcome.verdict == QLatin1String("CONSISTENT"))
                        ++consistent;
                    else
                        faults.append(QStringLiteral("call %1 (%2): %3").arg(at).arg(outcome.reported, outcome.verdict));
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        // Workers finish out of order, so sorting keeps the message stable. Only the first eight
        // faults are shown.
        faults.sort();
        qInfo("%s %s: %ld tried, %ld consistent", qPrintable(scenario), qPrintable(mode), points, consistent);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 8).join(QLatin1Char('\n'))));
    }

    // A file the work reads that fails at its first read, or gives part of itself and then fails
    // (a bad spot on the disk): the work is refused with the reason said, and nothing is
    // imported or replaced (the check finds the old state).
    void unreadableInputIsRefused_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mode");
        // Each path is matched as the ending of the file's full path by the injection library. The
        // leading slash keeps it from matching a longer name that merely ends the same way.
        const QList<QPair<QString, QString>> inputs = {
            {QStringLiteral("shopimport"), QStringLiteral("/upload/orders.csv")},
            {QStringLiteral("pkgexport"), QStringLiteral("/xml/main.txt")},
            {QStringLiteral("pkgexport"), QStringLiteral("/xml/FieldDef.txt")},
            {QStringLiteral("pkgexport"), QStringLiteral("/images/cheque.jpg")},
        };
        for (const auto &[scenario, file] : inputs)
            for (const QString &mode : {QStringLiteral("readeio"), QStringLiteral("readshort")})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(scenario, file, mode))) << scenario << file << mode;
    }

    void unreadableInputIsRefused()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, file);
        QFETCH(QString, mode);
        // Point 1 is the first watched read of that file after the program armed reads.
        const Outcome outcome = runCase(scenario, mode, 1, m_work.filePath(scenario + QStringLiteral("-unreadable")), file);
        // The work must fail with the stated reason and must name the file by its last path part.
        QVERIFY2(outcome.reported.startsWith(QLatin1String("failed: ")) && outcome.reported.contains(QStringLiteral("无法完整读取文件"))
                     && outcome.reported.contains(file.section(QLatin1Char('/'), -1)),
                 qPrintable(outcome.reported));
        QCOMPARE(outcome.verdict, QStringLiteral("CONSISTENT"));
    }

    // Work that writes a new file for the user flushes the folder after the rename: when that
    // fails the new file is there, but the work must not say it succeeded. The flush is the last
    // file call (the backup streams the database into the archive, with no work folder), or
    // comes just before the removal of the work folder's one file.
    void unflushedExportIsNoSuccess_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<long>("callsAfter");
        QTest::newRow("sheet export") << QStringLiteral("sheetexport") << 0L;
        QTest::newRow("database backup") << QStringLiteral("backup") << 0L;
        QTest::newRow("package export") << QStringLiteral("pkgexport") << 1L;
    }

    void unflushedExportIsNoSuccess()
    {
        QFETCH(QString, scenario);
        QFETCH(long, callsAfter);
        // The point is the last numbered call (callsAfter 0) or the one before it. For example, a
        // package export of 30 calls gets EIO at call 29.
        const Outcome outcome = runCase(scenario, QStringLiteral("eio"), m_calls.value(scenario) - callsAfter,
                                        m_work.filePath(scenario + QStringLiteral("-unflushed")));
        QVERIFY2(outcome.reported.startsWith(QLatin1String("failed: "))
                     && outcome.reported.contains(QStringLiteral("已写入，但未能确认保存到磁盘")),
                 qPrintable(outcome.reported));
        QCOMPARE(outcome.verdict, QStringLiteral("CONSISTENT"));
    }
};

} // namespace

// Runs the suite without a GUI application. The moc include is needed because the Q_OBJECT class
// lives in this .cpp.
QTEST_GUILESS_MAIN(FaultSuite)
#include "tst_faultsuite.moc"
