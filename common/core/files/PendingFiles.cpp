/*
 * Keeps a list in tmp/pending-files.txt of program-relative paths of files placed before any
 * database row names them. note adds a path and writes the list durably. At start, settle removes
 * each listed file that no p_NoteList row names, and deletes the list once every entry is settled.
 */
#include "core/files/PendingFiles.h"

#include "core/db/AdoFunc.h"
#include "core/files/DurableFile.h"
#include "core/files/WholeFile.h"
#include "core/globals/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

QString listFile()
{
    return ProgramFile(QStringLiteral("tmp/pending-files.txt"));
}

// The noted names; nothing when the list cannot be read whole (a list that is not there is empty).
std::optional<QStringList> noted()
{
    if (!QFileInfo::exists(listFile()))
        return QStringList();
    const WholeFile read = ReadWholeFile(listFile());
    if (!read)
        return std::nullopt;
    return QString::fromUtf8(read.bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

namespace PendingFiles {

QString note(const QString &relativePath)
{
    const std::optional<QStringList> read = noted();
    // Returns the read failure's reason instead of writing, so an unreadable list is never
    // replaced by one holding only this path.
    if (!read)
        return ReadWholeFile(listFile()).reason;
    QStringList names = *read;
    if (names.contains(relativePath))
        return {};
    names.append(relativePath);
    // The tmp folder may not exist yet.
    QDir().mkpath(QFileInfo(listFile()).absolutePath());
    return WriteFileDurably(listFile(), names.join(QLatin1Char('\n')).toUtf8() + '\n');
}

bool isNamed(const QSqlDatabase &db, const QString &relativePath)
{
    // For "icons/a.png" the name "a.png" is looked up in smallpic; a path in any other folder is
    // looked up in ImgFile.
    const QString folder = relativePath.section(QLatin1Char('/'), 0, 0);
    const QString name = relativePath.section(QLatin1Char('/'), 1);
    const QString column = folder == QLatin1String("icons") ? QStringLiteral("smallpic") : QStringLiteral("ImgFile");
    return !SqlTableIsEmpty(db, QStringLiteral("select 1 from p_NoteList where %1 = ?").arg(column), {name});
}

void settle(const QSqlDatabase &db)
{
    const std::optional<QStringList> names = noted();
    if (!names)
        return;  // kept for the next start
    bool allSettled = true;
    for (const QString &name : *names) {
        const QString path = ProgramFile(name);
        // A file already gone counts as settled, and so does one a row still names.
        if (QFileInfo::exists(path) && !isNamed(db, name) && !QFile::remove(path))
            allSettled = false;
    }
    // If any remove failed, the list stays so that the next start tries again.
    if (allSettled)
        QFile::remove(listFile());
}

}
