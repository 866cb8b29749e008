/*
 * Resolves the picture and icon files that templates name, checks whether they are in use, and
 * picks free names for them. A path is built only for a name that passes IsPlainFileName; any
 * other name yields no path. RemoveTemplateFileWhenUnused combines that path with a usage query
 * over p_NoteList and deletes the file only when no other template names it.
 */
#include "core/template/TemplateFiles.h"

#include "core/db/AdoFunc.h"
#include "core/globals/ProgramFolder.h"
#include "core/package/PackageFileNames.h"

#include <QFile>
#include <QFileInfo>

QString TemplateFileFolder(TemplateFileKind kind)
{
    return ProgramFile(kind == TemplateFileKind::Picture ? QStringLiteral("images/") : QStringLiteral("icons/"));
}

QString TemplateFilePath(TemplateFileKind kind, const QString &storedName)
{
    // The name is trimmed, so " a.jpg " resolves like "a.jpg", matching the trim() in the usage
    // query.
    const QString name = storedName.trimmed();
    if (!IsPlainFileName(name))
        return {};
    return TemplateFileFolder(kind) + name;
}

bool TemplateFileInUse(const QSqlDatabase &db, TemplateFileKind kind, const QString &fileName,
                       const QString &exceptRefNo)
{
    const QString column = kind == TemplateFileKind::Picture ? QStringLiteral("ImgFile") : QStringLiteral("smallpic");
    // An empty RefNo must still be bound as text: "RefNo <> NULL" would match no row at all.
    return !SqlTableIsEmpty(db, QStringLiteral("select 1 from p_NoteList where trim(%1) = ? and RefNo <> ?").arg(column),
                            {fileName.trimmed(), exceptRefNo.isNull() ? QStringLiteral("") : exceptRefNo});
}

void RemoveTemplateFileWhenUnused(const QSqlDatabase &db, TemplateFileKind kind, const QString &storedName,
                                  const QString &exceptRefNo)
{
    const QString path = TemplateFilePath(kind, storedName);
    // An unresolvable name deletes nothing. The result of QFile::remove is ignored, so an already
    // missing file raises no error.
    if (!path.isEmpty() && !TemplateFileInUse(db, kind, storedName, exceptRefNo))
        QFile::remove(path);
}

QString TemplateFileCandidateName(const QString &wanted, int n)
{
    // An n of 1 or less returns the wanted name unchanged.
    if (n <= 1)
        return wanted;
    const QFileInfo info(wanted);
    // Example: "scan.tar.jpg" with n 3 gives base "scan.tar" and suffix ".jpg", so
    // "scan.tar_3.jpg"; "readme" gives "readme_3".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return QStringLiteral("%1_%2%3").arg(info.completeBaseName()).arg(n).arg(suffix);
}
