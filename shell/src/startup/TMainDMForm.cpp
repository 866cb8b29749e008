/*
 * Sets up the process's SQLite connection and opens the main database on it. It coordinates with
 * other running programs through DatabaseUseLock, cleans up after an interrupted run only when
 * this process is alone, then upgrades the schema. Errors come back as text; only an upgrade error
 * closes the connection here.
 */
#include "startup/TMainDMForm.h"

#include "core/db/DatabaseUseLock.h"
#include "core/db/MainDatabase.h"
#include "core/db/upgrade/MainDatabaseUpgrade.h"
#include "core/dbfun/BillNumberIndex.h"
#include "core/files/Leftovers.h"

namespace {
const QString kConnectionName = QStringLiteral("Quillet");
const QString kConnectError = QStringLiteral("不能连接数据库，请检查数据库设置");
}

TMainDMForm::TMainDMForm(QObject *owner) : QObject(owner)
{
    // Registering a second connection under the same name replaces the first one.
    conADOConn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
}

TMainDMForm::~TMainDMForm()
{
    conADOConn.close();
    // The module's own handle is dropped before removeDatabase, otherwise Qt reports the
    // connection as still in use.
    conADOConn = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnectionName);
    // Releases the shared lock taken by OpenMainDatabase.
    DatabaseUseLock::release();
}

QString RestoreNotEndedText()
{
    return QStringLiteral("另一个Quillet程序正在恢复数据，本程序没有打开数据库。请等数据恢复完成后再启动Quillet");
}

QString OpenMainDatabase(TMainDMForm &dataModule, const DatabaseUseLock::WhileRestoring &whileRestoring)
{
    // Only a program that has the database alone may put right what an interrupted run left
    // behind (a journal, staging files, tmp/): another one running may be using them.
    bool alone = false;
    // The shared lock is taken first: while a restore holds the file alone this call waits,
    // calling whileRestoring, and GaveUp means the user stopped waiting.
    if (DatabaseUseLock::holdShared(MainDatabaseFile(), &alone, whileRestoring) == DatabaseUseLock::SharedLock::GaveUp)
        return RestoreNotEndedText();
    // alone is true only when no other program holds the lock.
    if (alone)
        ResolveInterruptedRestore();
    // A missing or unreadable file gives the fixed connect error; the file is never created.
    if (!OpenDatabaseFile(dataModule.conADOConn, MainDatabaseFile()))
        return kConnectError;
    if (alone)
        RemoveLeftovers(dataModule.conADOConn);
    const MainDatabaseUpgrade upgrade = UpgradeMainDatabase(dataModule.conADOConn, alone);
    if (!upgrade.error.isEmpty()) {
        // The open connection is closed so that a half-upgraded schema is not used.
        dataModule.conADOConn.close();
        return upgrade.error;
    }
    dataModule.startNotice = upgrade.notice;
    // Runs on every successful open, after the upgrade.
    EnsureUniqueBillNumbers(dataModule.conADOConn);
    return {};
}
