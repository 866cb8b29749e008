/*
 * Plans and performs bringing a chosen file into a template folder, then turns an imported picture
 * into header column values. The planner walks candidate names in order and stops at the first one
 * that is the chosen file itself, free, byte-identical, or named by no other template.
 * CarryOutFileImport acts on that plan. ImportedPictureColumns builds a TemplateNote and reads the
 * stored form of each column from it.
 */
#include "designer/screen/TemplateFileImport.h"

#include "core/errors/CorvaneError.h"
#include "core/files/DurableFile.h"
#include "core/picture/PaperSizeDoubt.h"
#include "core/template/PictureSize.h"
#include "core/template/TemplateColumns.h"
#include "core/template/TemplateNote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace {

// The sizes are compared first. A file that cannot be opened counts as different, and matching
// sizes lead to comparing the whole contents in memory.
bool sameBytes(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    return first.readAll() == second.readAll();
}

// canonicalFilePath resolves links and is empty for a missing file, so two missing paths never
// count as the same place.
bool samePlace(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

TemplateFileImport PlanTemplateFileImport(const QSqlDatabase &db, TemplateFileKind kind, const QString &chosenPath,
                                          const QString &refNo)
{
    TemplateFileImport plan;
    plan.source = chosenPath;
    const QFileInfo chosen(chosenPath);
    const QString folder = TemplateFileFolder(kind);
    // Candidates n = 1, 2, … are tried in order. The loop ends only when one of the four cases
    // below returns.
    for (int n = 1;; ++n) {
        const QString name = TemplateFileCandidateName(chosen.fileName(), n);
        const QString target = folder + name;
        plan.fileName = name;
        plan.target = target;
        if (samePlace(chosenPath, target)) {
            plan.copy = false;
            return plan;
        }
        if (!QFileInfo::exists(target)) {
            plan.copy = true;
            return plan;
        }
        if (sameBytes(chosenPath, target)) {
            plan.copy = false;
            return plan;
        }
        // A name that another template uses moves on to the next n, so that file is never
        // overwritten.
        if (!TemplateFileInUse(db, kind, name, refNo)) {
            plan.copy = true;  // nobody else's: the new picture replaces it
            return plan;
        }
    }
}

void CarryOutFileImport(const TemplateFileImport &plan)
{
    if (!plan.copy)
        return;
    // The folder is created first. A non-empty result from CopyFileDurably means the copy failed.
    QDir().mkpath(QFileInfo(plan.target).absolutePath());
    if (!CopyFileDurably(plan.source, plan.target).isEmpty())
        throw CorvaneError(QStringLiteral("文件%1不能复制到%2").arg(plan.source, plan.target));
}

QVariantMap ImportedPictureColumns(const QString &fileName, const CheckedPicture &picture, const std::optional<QSizeF> &paperMm)
{
    TemplateNote note;
    // A stated paper size replaces the picture's own resolution with the one its pixels have on
    // that paper.
    ApplyPictureImport(note, fileName, paperMm ? ResolutionForPaper(picture, *paperMm) : picture.resolution, picture.size);
    if (paperMm)
        SetStoredPaperInches(note, paperMm->width() / 25.4, paperMm->height() / 25.4);
    QVariantMap columns;
    for (const char *name : {"ImgFile", "xDpi", "yDpi", "DpiUnit", "ImgEnc", "ConvertRate1", "ConvertRate2", "tWidth", "tHeight"}) {
        const QString column = QString::fromLatin1(name);
        columns.insert(column, NoteColumn(column).stored(note));
    }
    // Without a size the old picture's paper size must not stay: printing then refuses.
    for (const char *name : {"tWidth", "tHeight"})
        if (columns.value(QString::fromLatin1(name)).isNull())
            columns.insert(QString::fromLatin1(name), QString());
    return columns;
}
