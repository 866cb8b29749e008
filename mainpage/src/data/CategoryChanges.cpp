/*
 * Works on groups of bill formats in p_NoteList. Formats that share a NoteNameType form one
 * category. The code marks one category as the default for its NoteType, builds the deletion
 * question with counts of formats and filled bills, and deletes an icon row along with its whole
 * category. DeleteUiIcon reads the picture paths before its transaction and removes the files only
 * after commit. A DatabaseError from the delete therefore leaves the files in place and makes the
 * call return false.
 */
#include "data/CategoryChanges.h"

#include "core/db/AdoFunc.h"
#include "core/db/SqlName.h"
#include "core/db/TableCatalog.h"
#include "core/db/Transaction.h"
#include "core/errors/CorvaneError.h"
#include "core/template/TemplateFiles.h"
#include "data/TemplateFacts.h"

#include <QFileInfo>

namespace {

// RefNo is bound as text in the p_NoteList lookups; deleteFormats turns it back into a number for
// s_ui.ModId.
QString refNoText(qint64 refNo)
{
    return QString::number(refNo);
}

// The formats that go with the icon: its category, or the format alone when it has none (an
// empty category must not match every other format without one).
QStringList categoryRefNos(const QSqlDatabase &db, qint64 refNo)
{
    const QString category =
        SelTableStringValue(db, QStringLiteral("select NoteNameType from p_NoteList where RefNo = ?"), {refNoText(refNo)});
    if (category.trimmed().isEmpty())
        return {refNoText(refNo)};
    // The given format is included, since its own NoteNameType matches the category.
    QStringList refNos;
    SqlAddPickList(db, QStringLiteral("select RefNo from p_NoteList where NoteNameType = ?"), refNos, {category});
    return refNos;
}

// Runs inside the caller's transaction. The last statement drops every p_NoteCntlList row whose
// RefNo no longer has a format row, so control rows orphaned earlier go too.
void deleteFormats(const QSqlDatabase &db, const QStringList &refNos)
{
    for (const QString &refNo : refNos) {
        ExecTmpQuery(db, QStringLiteral("delete from p_NoteList where RefNo = ?"), {refNo});
        ExecTmpQuery(db, QStringLiteral("delete from s_ui where ModId = ?"), {refNo.toLongLong()});
    }
    ExecTmpQuery(db, QStringLiteral("delete from p_NoteCntlList where RefNo not in (select RefNo from p_NoteList)"));
}

} // namespace

// Clears DefNote on every format of the icon's NoteType, then sets it on each format of the icon's
// category. Both updates run in one transaction. An unknown RefNo returns before any change.
void MarkDefaultCategory(const QSqlDatabase &db, qint64 refNo)
{
    QSqlQuery query = RunStatement(db, QStringLiteral("select NoteType, NoteNameType from p_NoteList where RefNo = ?"),
                                   {refNoText(refNo)});
    if (!query.next())
        return;
    const QVariant kind = query.value(0);
    const QVariant category = query.value(1);
    Transaction tx(db);
    ExecTmpQuery(db, QStringLiteral("update p_NoteList set DefNote = 0 where NoteType = ?"), {kind});
    ExecTmpQuery(db, QStringLiteral("update p_NoteList set DefNote = 1 where NoteType = ? and NoteNameType = ?"), {kind, category});
    tx.commit();
}

// Example: a category with two formats whose data tables hold 3 and 5 rows under their names gives
// two entries in formats and bills 8. A DataTablename that is not a valid SQL name, or names no
// existing table, adds no bills but still lists the format.
CategoryDeletion CategoryDeletionOf(const QSqlDatabase &db, qint64 refNo)
{
    CategoryDeletion deletion;
    deletion.category =
        SelTableStringValue(db, QStringLiteral("select NoteNameType from p_NoteList where RefNo = ?"), {refNoText(refNo)});
    for (const QString &format : categoryRefNos(db, refNo)) {
        QSqlQuery row = RunStatement(db, QStringLiteral("select NoteName, DataTablename from p_NoteList where RefNo = ?"), {format});
        // A RefNo whose row is gone by the second read is skipped.
        if (!row.next())
            continue;
        const QString name = row.value(0).toString();
        const QString table = row.value(1).toString().trimmed();
        deletion.formats.append(name);
        if (IsValidSqlName(table) && IsTableExists(db, table))
            deletion.bills += SelTableIntValue(
                db, QStringLiteral("select count(*) from %1 where NoteName = ?").arg(SqlName(table)), {name});
    }
    return deletion;
}

// Tab 0, or an icon without a template, gets the short question. Otherwise the question names the
// category, or the first format's name when the category is blank. It also gives the format count
// and names, plus a note about the bills when any exist.
QString DeleteIconQuestion(const QSqlDatabase &db, int tabNo, qint64 refNo)
{
    if (tabNo == 0 || !TemplateExists(db, refNo))
        return QStringLiteral("确认删除单据？");
    const CategoryDeletion deletion = CategoryDeletionOf(db, refNo);
    QString text = QStringLiteral("确认删除单据“%1”？\n\n将同时删除它的%2个单据格式（%3）及其字段和底图。")
                       .arg(deletion.category.trimmed().isEmpty() ? deletion.formats.value(0) : deletion.category)
                       .arg(deletion.formats.size())
                       .arg(deletion.formats.join(QStringLiteral("、")));
    if (deletion.bills > 0)
        text += QStringLiteral("\n用这些格式填写的%1张单据不会删除，仍会列在数据查询中，但不能再打开或打印。").arg(deletion.bills);
    return text;
}

// Picture paths are collected first because the format rows that give them are deleted in the
// transaction. Each path is later removed through RemoveTemplateFileWhenUnused, which takes the
// file name alone.
bool DeleteUiIcon(const QSqlDatabase &db, int tabNo, qint64 rowId, qint64 refNo)
{
    // The pictures of every format that goes; each is removed once no template names it.
    QStringList pictures;
    if (tabNo != 0)
        for (const QString &format : categoryRefNos(db, refNo))
            pictures.append(TemplatePictureFile(db, format.toLongLong()));
    try {
        Transaction tx(db);
        ExecTmpQuery(db, QStringLiteral("delete from s_ui where rowid = ?"), {rowId});
        // On tab 0 only the icon row is deleted and the formats stay.
        if (tabNo != 0 && TemplateExists(db, refNo))
            deleteFormats(db, categoryRefNos(db, refNo));
        tx.commit();
    } catch (const DatabaseError &) {
        return false;
    }
    for (const QString &picture : std::as_const(pictures))
        if (!picture.isEmpty())
            RemoveTemplateFileWhenUnused(db, TemplateFileKind::Picture, QFileInfo(picture).fileName());
    return true;
}
