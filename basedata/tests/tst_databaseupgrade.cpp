// A database of the previous version is upgraded in place at the start (a copy of it kept), so
// what this version backs up it restores; a backup of the previous version is upgraded before
// it replaces the database; a database of a newer version is opened read-only, never written.
#include "MessageScript.h"
#include "PreviousVersion.h"
#include "SqliteShell.h"
#include "TemporaryHome.h"
#include "TestProgramFolder.h"

#include "backup/DatabaseBackup.h"
#include "backup/DatabaseRestore.h"
#include "core/db/AdoFunc.h"
#include "core/db/MainDatabase.h"
#include "core/db/upgrade/SchemaUpgrade.h"
#include "core/db/upgrade/SchemaUpgradeSteps.h"
#include "core/globals/PubDm.h"
#include "login/TLoginForm.h"
#include "mainwindow/TM1Form.h"
#include "startup/Startup.h"
#include "startup/TMainDMForm.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kTicks = QStringLiteral("委托收款邮划,委托收款电划,托收承付邮划,托收承付电划");

QByteArray digestOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

QString one(const QString &database, const QString &sql)
{
    return SqliteShellRows(database, sql).join(QLatin1Char('\n'));
}

// What the previous version lacked, read by the sqlite3 shell: the version, the column, its
// definition row and the 托收凭证's tick fields.
QString upgradeMarks(const QString &database)
{
    return one(database, QStringLiteral("select (select user_version from pragma_user_version) || ';'"
                                        " || (select count(*) from pragma_table_info('银行转帐单') where name = '业务类型' and type = 'varchar(20)') || ';'"
                                        " || (select count(*) from p_TableFields where RefNo = '101' and FieldName = '业务类型' and FieldType = '字符型'"
                                        "     and LEN = 20 and readonly = 1) || ';'"
                                        " || coalesce((select group_concat(CtlCName) from (select CtlCName from p_NoteCntlList"
                                        "     where RefNo = '1005' and DbFieldName = '业务类型' and FieldEditType = '多项勾选' and Tag >= 1000 order by Ctlx)), '') || ';'"
                                        " || (select count(*) from pragma_table_info('银行转帐单') where (name, lower(type)) in"
                                        "     (values ('托收凭据名称', 'varchar(60)'), ('附寄单证张数', 'int'), ('备注', 'varchar(200)'))) || ';'"
                                        " || (select count(*) from p_TableFields where RefNo = '101' and readonly = 1 and (FieldName, FieldType, LEN) in"
                                        "     (values ('托收凭据名称', '字符型', 60), ('附寄单证张数', '整数', 0), ('备注', '字符型', 200))) || ';'"
                                        " || (select group_concat(seqno) from (select seqno from p_TableFields where RefNo = '101' order by seqno))"));
}

QString previousMarks()
{
    return QStringLiteral("0;0;0;;0;0;1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
}

QString upgradedMarks()
{
    return QStringLiteral("%1;1;1;%2;3;3;1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20").arg(ProgramSchemaVersion()).arg(kTicks);
}

} // namespace

class DatabaseUpgrade : public QObject
{
    Q_OBJECT

    TemporaryHome m_home; // the main window writes shortcuts: never into the real home
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageScript> m_messages;
    std::unique_ptr<TM1Form> m_window;

    QString database() const { return m_folder->databasePath(); }

    // The database as the previous version left it, with a bill of the clerk's.
    void makePreviousVersionDatabase(const QString &path)
    {
        WritePreviousVersionDatabase(path);
        QCOMPARE(one(path, QStringLiteral("insert into 银行转帐单 (RefNo, NoteName, NoteTypeName, Flag, 收款人名称, 金额)"
                                          " values ('60001', '托收凭证', '托收凭证', -1, '旧公司', 88);"
                                          " insert into p_Check (NoteNo, BankName, Status) values ('00000077', '某银行', '空白');"
                                          " select count(*) from p_NoteCntlList where RefNo = '1005'")),
                 QStringLiteral("14"));
        QCOMPARE(upgradeMarks(path), previousMarks());
    }

    // The program's start through its login dialog, logged in as admin.
    void start()
    {
        StartupResult started = StartQuillet([](TLoginForm &login) {
            login.edtPassword->setText(QStringLiteral("admin"));
            login.Buttonok->click();
            return login.result();
        });
        QVERIFY2(started.loggedIn, qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
        m_window = std::move(started.mainWindow);
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_messages = std::make_unique<MessageScript>();
    }

    void cleanup()
    {
        m_window.reset();
        CurAdo = QSqlDatabase();
        qDeleteAll(qApp->findChildren<TMainDMForm *>(Qt::FindDirectChildrenOnly));
        m_messages.reset();
        m_folder.reset();
    }

    // The shipped database is of the program's version, and the steps lead up to it one by one.
    void shippedDatabaseIsOfThisVersion()
    {
        QCOMPARE(one(ShippedDatabasePath(), QStringLiteral("PRAGMA user_version")), QString::number(ProgramSchemaVersion()));
        QCOMPARE(upgradeMarks(ShippedDatabasePath()), upgradedMarks());
        int version = 0;
        for (const SchemaUpgradeStep &step : SchemaUpgradeSteps())
            QCOMPARE(step.version, ++version);
    }

    // A database built between the two versions has the schema already, without its number:
    // the steps find what is there and add nothing twice.
    void unnumberedDatabaseGetsOnlyItsNumber()
    {
        const QString before = one(database(), QStringLiteral("select count(*) from p_TableFields; select count(*) from p_NoteCntlList"));
        QCOMPARE(one(database(), QStringLiteral("PRAGMA user_version = 0; PRAGMA user_version")), QStringLiteral("0"));
        start();
        QCOMPARE(m_messages->texts(), QStringList());
        QCOMPARE(upgradeMarks(database()), upgradedMarks());
        QCOMPARE(one(database(), QStringLiteral("select count(*) from p_TableFields; select count(*) from p_NoteCntlList")), before);
        QVERIFY(QFile::exists(UpgradeCopyPath(database(), 0)));
    }

    // The start upgrades the previous version's database in place and keeps the old file beside
    // it; a bill with the new column is saved, backed up and restored.
    void startUpgradesThePreviousVersion()
    {
        makePreviousVersionDatabase(database());
        const QByteArray old = digestOf(database());
        start();
        QCOMPARE(m_messages->texts(), QStringList());
        QCOMPARE(upgradeMarks(database()), upgradedMarks());
        QCOMPARE(one(database(), QStringLiteral("select 收款人名称, 金额 from 银行转帐单; select NoteNo from p_Check")),
                 QStringLiteral("旧公司|88\n00000077"));
        QCOMPARE(one(database(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        const QString copy = UpgradeCopyPath(database(), 0);
        QCOMPARE(copy, database() + QStringLiteral(".before-upgrade-v0"));
        QCOMPARE(digestOf(copy), old);

        ExecTmpQuery(CurAdo, QStringLiteral("insert into 银行转帐单 (RefNo, NoteName, NoteTypeName, Flag, 收款人名称, 金额, 业务类型)"
                                            " values ('60002', '托收凭证', '托收凭证', -1, '新公司', 99, '委托收款电划')"));
        const QString archive = m_folder->file(QStringLiteral("backup/after-upgrade.bak"));
        const ArchiveResult backedUp = BackupDatabase(MainDatabaseFile(), archive);
        QVERIFY2(backedUp.ok, qPrintable(backedUp.reason));
        ExecTmpQuery(CurAdo, QStringLiteral("delete from 银行转帐单"));
        const RestoreResult restored = RestoreDatabase(archive, CurAdo);
        QVERIFY2(restored.outcome == RestoreResult::Restored, qPrintable(restored.reason));
        QCOMPARE(one(database(), QStringLiteral("select RefNo, 业务类型 from 银行转帐单 order by RefNo")),
                 QStringLiteral("60001|\n60002|委托收款电划"));

        // The next start finds nothing to do: the kept copy stays the previous version's.
        m_window.reset();
        CurAdo = QSqlDatabase();
        qDeleteAll(qApp->findChildren<TMainDMForm *>(Qt::FindDirectChildrenOnly));
        start();
        QCOMPARE(digestOf(copy), old);
        QCOMPARE(upgradeMarks(database()), upgradedMarks());
    }

    // While another program has the database open, an old database is neither copied nor
    // upgraded under it: the start says why, and the file stays as it was.
    void upgradeWaitsForTheOtherProgram()
    {
        makePreviousVersionDatabase(database());
        const QByteArray old = digestOf(database());
        const int other = ::open(QFile::encodeName(database() + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(other >= 0);
        QCOMPARE(::flock(other, LOCK_SH), 0);
        auto *dataModule = new TMainDMForm(qApp);
        const QString error = OpenMainDatabase(*dataModule);
        delete dataModule;
        ::close(other);
        QVERIFY2(error.contains(QStringLiteral("请先关闭其他的Quillet程序")), qPrintable(error));
        QCOMPARE(digestOf(database()), old);
        QVERIFY(!QFile::exists(UpgradeCopyPath(database(), 0)));
        QCOMPARE(upgradeMarks(database()), previousMarks());
    }

    // A backup the previous version made is upgraded before it replaces the database, and the
    // schema check then accepts it.
    void restoreUpgradesAnOldBackup()
    {
        const QString oldDatabase = m_folder->file(QStringLiteral("tmp-old.db"));
        makePreviousVersionDatabase(oldDatabase);
        const QString archive = m_folder->file(QStringLiteral("backup/previous-version.bak"));
        const ArchiveResult backedUp = BackupDatabase(oldDatabase, archive);
        QVERIFY2(backedUp.ok, qPrintable(backedUp.reason));
        start();
        const RestoreResult restored = RestoreDatabase(archive, CurAdo);
        QVERIFY2(restored.outcome == RestoreResult::Restored, qPrintable(restored.reason));
        QCOMPARE(upgradeMarks(database()), upgradedMarks());
        QCOMPARE(one(database(), QStringLiteral("select 收款人名称 from 银行转帐单")), QStringLiteral("旧公司"));
        QVERIFY(!SqlTableIsEmpty(CurAdo, QStringLiteral("select 1 from 银行转帐单 where 业务类型 is null")));
    }

    // A database of a newer version: opened read-only with the message, the file unchanged; its
    // backup is not restored over this version's database.
    void newerDatabaseIsOnlyRead()
    {
        QCOMPARE(one(database(), QStringLiteral("PRAGMA user_version = 99; PRAGMA user_version")), QStringLiteral("99"));
        const QString archive = m_folder->file(QStringLiteral("backup/newer.bak"));
        QVERIFY(BackupDatabase(database(), archive).ok);
        const QByteArray before = digestOf(database());
        start();
        QCOMPARE(m_messages->texts(), QStringList{NewerDatabaseWarning(database(), 99)});
        QVERIFY(m_messages->lastText().contains(QStringLiteral("只读打开")));
        QVERIFY(IsReadOnlyDatabase(CurAdo));
        QCOMPARE(RestoreDatabase(archive, CurAdo).outcome, RestoreResult::ArchiveRefused);
        m_window.reset();
        CurAdo = QSqlDatabase();
        qDeleteAll(qApp->findChildren<TMainDMForm *>(Qt::FindDirectChildrenOnly));
        QCOMPARE(digestOf(database()), before);
        QCOMPARE(one(database(), QStringLiteral("PRAGMA user_version")), QStringLiteral("99"));
        QVERIFY(!QFile::exists(UpgradeCopyPath(database(), 99)));
    }
};

QTEST_MAIN(DatabaseUpgrade)
#include "tst_databaseupgrade.moc"
