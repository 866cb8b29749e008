// Backups and restores that cannot be done say so and leave every earlier file as it was; what
// an interrupted one leaves behind is put right at the next start.
#include "EndedProcess.h"
#include "MessageScript.h"
#include "SqliteShell.h"
#include "TestProgramFolder.h"

#include "helpers/DatabaseFixtures.h"

#include "backup/DatabaseBackup.h"
#include "backup/DatabaseRestore.h"
#include "backup/TBackUpForm.h"
#include "core/archive/PasswordArchive.h"
#include "core/db/AdoFunc.h"
#include "core/db/MainDatabase.h"
#include "core/files/Leftovers.h"
#include "core/globals/PubDm.h"
#include "gui/dialogs/FileDialogSeam.h"

#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {

void writeFileIn(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path, bytes);
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// A small file system that can be filled: mounted while the test runs (root only).
class SmallDisk
{
public:
    // Mounts only when the effective user is root and mount returns 0. Otherwise m_mounted stays
    // false and the folder is an ordinary temporary folder, which the test checks through
    // mounted() and then skips. `size` becomes the tmpfs option; for example, "2m" gives
    // "size=2m".
    explicit SmallDisk(const QString &size)
    {
        m_mounted = geteuid() == 0
            && mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                     QStringLiteral("size=%1").arg(size).toLatin1().constData())
                == 0;
    }
    // Runs before m_dir's destructor because members are destroyed after the body, so tmpfs is
    // unmounted before the temporary folder itself is removed.
    ~SmallDisk()
    {
        if (m_mounted)
            umount(QFile::encodeName(m_dir.path()).constData());
    }
    bool mounted() const { return m_mounted; }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Leaves about `room` bytes free.
    void fill(qint64 room)
    {
        // Writes 4096-byte blocks until the reported free space is at most `room`, so with room
        // 6144 the loop stops once 6144 bytes or fewer are free. A short write or a failed flush
        // also ends the loop, so a disk that fills early cannot loop forever. QVERIFY here returns
        // from fill only, not from the test.
        QFile filler(path(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (QStorageInfo(m_dir.path()).bytesAvailable() > room)
            if (filler.write(block) != block.size() || !filler.flush())
                break;
    }

private:
    // Declared before m_mounted and so constructed first, which means its path already exists when
    // the constructor mounts over it.
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace

class HonestBackups : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageScript> m_messages;

private Q_SLOTS:
    // Each test starts from a fresh program folder with its database open, and from a new
    // MessageScript whose lastText() the tests read.
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        m_messages = std::make_unique<MessageScript>();
    }

    // The dialog handler is cleared first because a finished test's lambda captures that test's
    // locals by reference. Messages and folder are then released in reverse order of init.
    void cleanup()
    {
        FileDialogSeam::setHandler({});
        m_messages.reset();
        m_folder.reset();
    }

    // A full disk: "备份数据失败", and the earlier backup of that name is untouched.
    void fullDiskKeepsTheEarlierBackup()
    {
        SmallDisk disk(QStringLiteral("2m"));
        if (!disk.mounted())
            QSKIP("needs root to mount a small file system");
        const QString archive = disk.path(QStringLiteral("202401011200.bak"));
        // The first backup is made while the disk still has room, and its bytes are the reference
        // the later check compares against.
        QVERIFY(BackupDatabase(MainDatabaseFile(), archive).ok);
        const QByteArray earlier = fileBytes(archive);
        // Adds a user so the database differs, which means any overwrite of the archive would
        // change its bytes.
        insertUser(CurAdo, QStringLiteral("新的"));
        // Leaves at most about 6 KiB free, too little for the second backup.
        disk.fill(6 * 1024);

        // The form's file dialog answers with the same archive path, so the form tries to replace
        // the earlier backup.
        FileDialogSeam::setHandler([&](const FileDialogRequest &) { return archive; });
        TBackUpForm form;
        form.show();
        form.BtnOk->click();
        // Only the message's first line is compared; any further lines are ignored.
        QCOMPARE(m_messages->lastText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("备份数据失败"));
        QCOMPARE(fileBytes(archive), earlier);
        // Only the archive and the filler remain, proving no partial or hidden working file was
        // left beside the archive.
        QCOMPARE(QDir(disk.path(QString())).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("202401011200.bak"), QStringLiteral("filler")}));
        QCOMPARE(filesBelow(m_folder->file(QStringLiteral("tmp"))), QStringList());
    }

    // A database with the login tables only is no backup of this program: nothing is replaced.
    void loginTablesOnlyAreRefused()
    {
        // Builds a database with just Bs_User and Bs_SysSet and one admin row, so p_NoteList is
        // missing.
        QTemporaryDir source;
        const QString partial = source.filePath(QStringLiteral("data.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("partial"));
            db.setDatabaseName(partial);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("create table Bs_User (autoid integer primary key, UserId text, UserName text, Password text)")));
            QVERIFY(q.exec(QStringLiteral("create table Bs_SysSet (SysNoteId int, MenuType int, ProgId text)")));
            QVERIFY(q.exec(QStringLiteral("insert into Bs_User (UserId) values ('admin')")));
            db.close();
        }
        // Called outside the block, after db and q are destroyed, so the "partial" connection is
        // no longer in use.
        QSqlDatabase::removeDatabase(QStringLiteral("partial"));
        const QString archive = m_folder->file(QStringLiteral("backup/login-only.bak"));
        QVERIFY(ZipFileLists({partial}, archive, QStringLiteral("vorp")).ok);
        const QByteArray before = fileBytes(m_folder->databasePath());

        // The reason must name p_notelist in any letter case, or contain 缺少.
        const RestoreResult result = RestoreDatabase(archive, CurAdo);
        QCOMPARE(result.outcome, RestoreResult::ArchiveRefused);
        QVERIFY2(result.reason.contains(QStringLiteral("p_notelist"), Qt::CaseInsensitive) || result.reason.contains(QStringLiteral("缺少")),
                 qPrintable(result.reason));
        // The current database stays byte-identical, its connection stays open, and p_NoteList can
        // still be queried.
        QCOMPARE(fileBytes(m_folder->databasePath()), before);
        QVERIFY(CurAdo.isOpen());
        QVERIFY(SelTableIntValue(CurAdo, QStringLiteral("select count(*) from p_NoteList")) >= 0);
    }

    // A restore keeps the mode of the database file.
    void restoreKeepsTheFileMode()
    {
        const QString archive = m_folder->file(QStringLiteral("backup/mode.bak"));
        QVERIFY(BackupDatabase(MainDatabaseFile(), archive).ok);
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
        // The mode is set after the backup, so the restore has to carry the live file's mode over
        // to the replacing file.
        QVERIFY(QFile::setPermissions(m_folder->databasePath(), mode));
        QCOMPARE(RestoreDatabase(archive, CurAdo).outcome, RestoreResult::Restored);
        QCOMPARE(QFileInfo(m_folder->databasePath()).permissions(), mode);
        // Only data.db remains in data, with no safety copy or working file beside it.
        QCOMPARE(filesBelow(m_folder->file(QStringLiteral("data"))), QStringList{QStringLiteral("data.db")});
    }

    // What an interrupted run leaves is gone at the next start; an interrupted restore whose
    // database file was lost gets its safety copy back. A user's own hidden files stay.
    void leftoversAreRemovedAtStart_data()
    {
        QTest::addColumn<bool>("databaseLost");
        QTest::newRow("database intact") << false;
        QTest::newRow("database lost in the restore") << true;
    }

    void leftoversAreRemovedAtStart()
    {
        QFETCH(bool, databaseLost);
        // This user marks the original database, so the check after start-up can tell which
        // database survived.
        insertUser(CurAdo, QStringLiteral("原来的"));
        // Closed so the file can be copied and, in the lost row, overwritten.
        CurAdo.close();
        const QString database = m_folder->databasePath();
        // Imitates the safety copy an interrupted restore leaves beside the database.
        QVERIFY(QFile::copy(database, database + QStringLiteral(".before-restore")));
        // In the lost row the database becomes junk, so only the safety copy still holds the user.
        if (databaseLost)
            writeFileIn(database, "half a file");
        writeFileIn(m_folder->file(QStringLiteral("tmp/backup-Ab12Cd/data.db")), fileBytes(database + QStringLiteral(".before-restore")));
        // The leftover names below embed the id returned by EndedProcessId().
        const QString killed = QString::number(EndedProcessId());
        writeFileIn(m_folder->file(QStringLiteral("images/.cheque.jpg.quillet-%1-x1Y2z3").arg(killed)), "old picture");
        writeFileIn(m_folder->file(QStringLiteral("data/.data.db.quillet-%1-Q1w2E3").arg(killed)), "part of a restore");
        writeFileIn(m_folder->file(QStringLiteral("backup/.202401011200.bak.quillet-%1-k3j4h5.Ab12Cd").arg(killed)), "part of a backup");
        // Hidden files that must survive, including names with ".quillet-" followed by the number
        // 1 or by a non-number.
        const QStringList users = {QStringLiteral("data/.notes"), QStringLiteral("images/.scan.jpg"), QStringLiteral("icons/.own.bmp"),
                                   QStringLiteral("backup/.月末备份"), QStringLiteral("download/.quillet-1-x"),
                                   QStringLiteral("upload/.a.quillet-notanumber-x")};
        for (const QString &file : users)
            writeFileIn(m_folder->file(file), "the user's");

        // Order matters: the interrupted restore is resolved before the database file is opened,
        // and RemoveLeftovers then runs with an open connection.
        ResolveInterruptedRestore();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("start"));
        QVERIFY(OpenDatabaseFile(db, database));
        RemoveLeftovers(db);
        // In the lost row this passes only if the safety copy was put back.
        QVERIFY(!SqlTableIsEmpty(db, QStringLiteral("select 1 from Bs_User where UserId = ?"), {QStringLiteral("原来的")}));
        db.close();
        // The handle is dropped so removeDatabase finds the "start" connection unused.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("start"));

        const QStringList left = filesBelow(m_folder->path());
        QVERIFY2(!left.contains(QStringLiteral("data/data.db.before-restore")), qPrintable(left.join(' ')));
        // Every remaining file lies outside tmp/ and is either one of the user's files or not
        // hidden.
        for (const QString &file : left)
            QVERIFY2(!file.startsWith(QLatin1String("tmp/")) && (users.contains(file) || !QFileInfo(file).fileName().startsWith(QLatin1Char('.'))),
                     qPrintable(file));
        for (const QString &file : users)
            QVERIFY2(left.contains(file), qPrintable(file));
        QVERIFY(left.contains(QStringLiteral("data/data.db")));
        // Reopened because the test closed the shared connection while the folder remains in use
        // until cleanup.
        m_folder->openDatabase();
    }
};

// Runs each private slot as a test, with init before it and cleanup after it.
QTEST_MAIN(HonestBackups)
#include "tst_honestbackups.moc"
