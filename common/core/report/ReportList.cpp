/*
 * Keeps the list of reports that belong to one form, together with the report files it names. The
 * list is a JSON file named after the form in the reports folder. ReportList loads it on
 * construction, creating it from a template or empty when it is absent, and holds m_entries as the
 * in-memory copy. Each change builds a changed copy, writes it with WriteReportList and only then
 * replaces m_entries, so a failed write throws and leaves the object as it was. Input faults are
 * returned as message strings, where an empty string means success; file and format faults throw
 * ReportFileError.
 */
#include "core/report/ReportList.h"

#include "core/files/WholeFile.h"
#include "core/report/ReportFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QString kListFormat = QStringLiteral("QuilletReportList");
// Reading requires exactly this version; older and newer lists are both refused.
constexpr int kListVersion = 1;

[[noreturn]] void refuseList(const QString &path)
{
    throw ReportFileError(QStringLiteral("报表列表文件格式错误：%1").arg(path));
}

// A short write counts as failure as well. commit replaces the target only after all bytes are
// written.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportFileError(QStringLiteral("不能保存文件%1：%2").arg(path, file.errorString()));
}

// Example: " Report.rep" and "report.REP" match.
bool sameFileName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// A parse failure yields a non-object document, which is reported as a format fault for the path.
QList<ReportListEntry> ReadReportList(const QString &path)
{
    const WholeFile read = ReadWholeFile(path);
    if (!read)
        throw ReportFileError(QStringLiteral("不能读取报表列表%1：%2").arg(path, read.reason));
    const QJsonDocument document = QJsonDocument::fromJson(read.bytes);
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != kListFormat)
        refuseList(path);
    if (root.value(QStringLiteral("version")).toInt() != kListVersion)
        throw ReportFileError(QStringLiteral("报表列表的版本%1不能读取").arg(root.value(QStringLiteral("version")).toInt()));
    QList<ReportListEntry> entries;
    // Each row must be a four-element array holding a number and then three strings. One bad row
    // rejects the whole list.
    for (const QJsonValue &rowValue : root.value(QStringLiteral("rows")).toArray()) {
        const QJsonArray row = rowValue.toArray();
        if (row.size() != 4 || !row.at(0).isDouble() || !row.at(1).isString() || !row.at(2).isString()
            || !row.at(3).isString())
            refuseList(path);
        entries.append({row.at(0).toInt(), row.at(1).toString(), row.at(2).toString(), row.at(3).toString()});
    }
    return entries;
}

void WriteReportList(const QString &path, const QList<ReportListEntry> &entries)
{
    QJsonArray rows;
    for (const ReportListEntry &entry : entries)
        rows.append(QJsonArray{entry.seqNo, entry.reportName, entry.repFileName, entry.remark});
    QJsonObject root;
    root.insert(QStringLiteral("format"), kListFormat);
    root.insert(QStringLiteral("version"), kListVersion);
    root.insert(QStringLiteral("columns"), QJsonArray{QStringLiteral("SeqNo"), QStringLiteral("ReportName"),
                                                     QStringLiteral("RepFileName"), QStringLiteral("remark")});
    root.insert(QStringLiteral("rows"), rows);
    writeBytes(path, QJsonDocument(root).toJson(QJsonDocument::Indented));
}

// The template list that the constructor copies when a form has no list yet.
QString EmptyReportListFileName()
{
    return QStringLiteral("EmptyRepFile.Dat");
}

// If the list is missing, the folder is created. Then the template in that folder is copied byte
// for byte if present; otherwise an empty list is written. Either way the result is read back
// through ReadReportList, so a malformed template throws here.
ReportList::ReportList(const QString &reportsFolder, const QString &formName)
    : m_folder(QDir(reportsFolder).absolutePath()), m_path(QDir(m_folder).filePath(formName + QStringLiteral(".dat")))
{
    if (!QFileInfo::exists(m_path)) {
        QDir().mkpath(m_folder);
        const QString empty = QDir(m_folder).filePath(EmptyReportListFileName());
        if (QFileInfo::exists(empty)) {
            const WholeFile shipped = ReadWholeFile(empty);
            if (!shipped)
                throw ReportFileError(shipped.reason);
            writeBytes(m_path, shipped.bytes);
        } else {
            WriteReportList(m_path, {});
        }
    }
    m_entries = ReadReportList(m_path);
}

// index must be valid for m_entries. An empty name, or a name that exists as written, is used
// directly. Otherwise the first folder file that matches ignoring case and surrounding spaces is
// taken. If nothing matches, the path still points at the name as written, even though no such
// file exists.
QString ReportList::definitionPath(int index) const
{
    // A list file edited by hand never reaches outside the folder.
    const QString name = QFileInfo(m_entries.at(index).repFileName.trimmed()).fileName();
    const QDir folder(m_folder);
    if (name.isEmpty() || folder.exists(name))
        return folder.filePath(name);
    // Lists made where file names ignore letter case may name an existing file in another case.
    for (const QString &existing : folder.entryList(QDir::Files))
        if (sameFileName(existing, name))
            return folder.filePath(existing);
    return folder.filePath(name);
}

// Checks in order: report name present, file name present, file name without any directory part,
// and finally a report name unique ignoring case and surrounding spaces. The first fault found is
// returned. Only report names are compared, so two entries may share a file. duplicateText lets
// each caller word the duplicate message.
QString ReportList::nameFault(const NewReportEntry &entry, const QString &duplicateText) const
{
    if (entry.reportName.trimmed().isEmpty())
        return QStringLiteral("报表名称不能为空");
    if (entry.repFileName.trimmed().isEmpty())
        return QStringLiteral("报表文件名不能为空");
    if (QFileInfo(entry.repFileName).fileName() != entry.repFileName)
        return QStringLiteral("报表文件名不正确");
    for (const ReportListEntry &existing : m_entries)
        if (existing.reportName.trimmed().compare(entry.reportName.trimmed(), Qt::CaseInsensitive) == 0)
            return duplicateText;
    return {};
}

// The new entry's number is the current count plus one; with three entries it gets 4.
void ReportList::append(const NewReportEntry &entry)
{
    QList<ReportListEntry> changed = m_entries;
    changed.append({int(m_entries.size()) + 1, entry.reportName, entry.repFileName, entry.remark});
    WriteReportList(m_path, changed);
    m_entries = changed;
}

QString ReportList::add(const NewReportEntry &entry)
{
    const QString fault = nameFault(entry, QStringLiteral("文件名称不能相同"));
    if (fault.isEmpty())
        append(entry);
    return fault;
}

// The source definition is copied to the new file name inside the folder before the entry is
// added. Copy faults come back as a message and leave the list unchanged, but writing the list
// itself can still throw.
QString ReportList::copy(int index, const NewReportEntry &entry)
{
    const QString fault = nameFault(entry, QStringLiteral("报表名称不能相同"));
    if (!fault.isEmpty())
        return fault;
    const QString source = definitionPath(index);
    const QString target = QDir(m_folder).filePath(entry.repFileName);
    // Copying a file onto itself would only risk it; both entries then share the file.
    if (QFileInfo(source).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        // A missing source file counts as a copy failure rather than yielding an empty report.
        if (!QFileInfo(source).isFile())
            return QStringLiteral("文件拷贝失败");
        const WholeFile in = ReadWholeFile(source);
        if (!in)
            return QStringLiteral("文件拷贝失败：") + in.reason;
        try {
            writeBytes(target, in.bytes);
        } catch (const ReportFileError &) {
            return QStringLiteral("文件拷贝失败");
        }
    }
    append(entry);
    return {};
}

// The path is resolved before the entry is dropped, because definitionPath works by index. The
// list is written first. The file is deleted only when no remaining entry names it, compared
// ignoring case and spaces, so a file shared by two entries survives.
void ReportList::remove(int index)
{
    const QString file = m_entries.at(index).repFileName;
    const QString path = definitionPath(index);
    QList<ReportListEntry> changed = m_entries;
    changed.removeAt(index);
    WriteReportList(m_path, changed);
    m_entries = changed;
    for (const ReportListEntry &other : m_entries)
        if (sameFileName(other.repFileName, file))
            return;
    if (QFileInfo(path).isFile())
        QFile::remove(path);
}

// The chosen file must sit directly in the reports folder, not in a subfolder; both paths are
// cleaned and compared ignoring case. Its suffix must be REP in any letter case.
QString BrowsedReportFileFault(const QString &chosenFile, const QString &reportsFolder)
{
    const QFileInfo chosen(chosenFile);
    const QString folder = QDir::cleanPath(QDir(reportsFolder).absolutePath());
    if (QDir::cleanPath(chosen.absolutePath()).compare(folder, Qt::CaseInsensitive) != 0)
        return QStringLiteral("选择的文件应该是在\\REPORTS目录下");
    if (chosen.suffix().compare(QLatin1String("REP"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("选择的文件应该是.REP类型");
    return {};
}

// Example: form "Orders" and report "Monthly" give "Orders_Monthly.Rep".
QString DefaultReportFileName(const QString &formName, const QString &reportName)
{
    return QStringLiteral("%1_%2.Rep").arg(formName, reportName);
}
