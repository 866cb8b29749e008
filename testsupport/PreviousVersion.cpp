/*
 * Rebuilds a database at path by feeding the previous-version SQL fixture to the sqlite3 shell and
 * ends the test run if the shell fails.
 */
#include "PreviousVersion.h"

#include "ExternalTool.h"

#include <QFile>
#include <QtGlobal>

void WritePreviousVersionDatabase(const QString &path)
{
    // Removed first so the script starts from an empty file rather than adding to an old one.
    QFile::remove(path);
    const ToolRun made = runTool(QStringLiteral("sqlite3"),
                                 {QStringLiteral("-bail"), path, QStringLiteral(".read '%1'").arg(QStringLiteral(QUILLET_PREVIOUS_VERSION_SQL))});
    if (made.exitCode != 0)
        qFatal("cannot make the previous version's database: %s", made.errors.constData());
    // The file is left readable and writable only by its owner.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}
