/*
 * Builds a throwaway program folder for a test: a temporary directory with the program's
 * subfolders, a writable copy of the shipped database, and QUILLET_HOME and sApplicationPath
 * pointing at it. openDatabase then points the global CurAdo at that copy under a fixed connection
 * name, which the destructor closes and removes. removeShippedFormats and copyShippedFiles adjust
 * the folder's contents, and removeShippedFormats needs openDatabase to have run first.
 */
#include "TestProgramFolder.h"

#include "BuiltFolders.h"
#include "core/globals/PubDm.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {
const char *const kFolders[] = {"data", "images", "icons", "ui", "xml", "xtr", "backup",
                                "Reports", "download", "upload", "tmp"};
// The destructor tears down CurAdo only while it carries this name, so a connection opened
// elsewhere is left alone.
const char *const kTestConnection = "quillet-test";
}

QString ShippedDatabasePath()
{
    return ShippedFolder() + QStringLiteral("/data/data.db");
}

TestProgramFolder::TestProgramFolder()
{
    if (!m_dir.isValid())
        qFatal("cannot create a temporary program folder");
    QDir root(m_dir.path());
    for (const char *folder : kFolders)
        root.mkpath(QString::fromLatin1(folder));
    if (!QFile::copy(ShippedDatabasePath(), databasePath()))
        qFatal("cannot copy the shipped database %s", qPrintable(ShippedDatabasePath()));
    // Owner read and write, so tests can change the copy whatever mode the shipped file had.
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    qputenv("QUILLET_HOME", m_dir.path().toUtf8());
    sApplicationPath = path();
}

TestProgramFolder::~TestProgramFolder()
{
    if (CurAdo.isValid() && CurAdo.connectionName() == QLatin1String(kTestConnection)) {
        CurAdo.close();
        // CurAdo is reset before removeDatabase, since Qt keeps a connection in use while any
        // handle still refers to it.
        CurAdo = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kTestConnection));
    }
    qunsetenv("QUILLET_HOME");
}

QString TestProgramFolder::path() const
{
    return m_dir.path() + '/';
}

QString TestProgramFolder::file(const QString &relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

QString TestProgramFolder::databasePath() const
{
    return file(QStringLiteral("data/data.db"));
}

void TestProgramFolder::openDatabase()
{
    // Any open connection, whatever its name, is removed first, so addDatabase never meets a
    // duplicate name.
    if (CurAdo.isValid()) {
        CurAdo.close();
        const QString name = CurAdo.connectionName();
        CurAdo = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kTestConnection));
    db.setDatabaseName(databasePath());
    if (!db.open())
        qFatal("cannot open the test database");
    CurAdo = db;
}

void TestProgramFolder::removeShippedFormats()
{
    QSqlQuery query(CurAdo);
    if (!query.exec(QStringLiteral("delete from p_NoteCntlList")) || !query.exec(QStringLiteral("delete from p_NoteList"))
        || !query.exec(QStringLiteral("delete from s_ui")))
        qFatal("cannot remove the shipped formats");
}

void TestProgramFolder::copyShippedFiles(const QString &folder)
{
    // Only plain files at the top of the shipped subfolder are copied; a file already in place
    // makes the copy fail and aborts the test.
    const QDir shipped(ShippedFolder() + QLatin1Char('/') + folder);
    for (const QString &name : shipped.entryList(QDir::Files))
        if (!QFile::copy(shipped.filePath(name), file(folder + QLatin1Char('/') + name)))
            qFatal("cannot copy %s", qPrintable(shipped.filePath(name)));
}
