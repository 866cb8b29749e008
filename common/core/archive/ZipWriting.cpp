/*
 * Packs files into a ZIP archive, creating it or updating one already there. ZipFiles turns a
 * folder or a wildcard pattern into a file list and hands it to ZipFileLists. ZipFileLists checks
 * the list, opens the archive with ZIP_CREATE and records each existing entry's name and UTF-8
 * marking. It then adds or replaces each file with deflate at level 9 and, given a password,
 * traditional PKWARE encryption. After the commit, setEntryNameFlags rewrites the UTF-8 flag of
 * every entry: existing entries keep theirs, new ones are marked UTF-8.
 */
#include "core/archive/PasswordArchive.h"

#include "core/archive/ZipHandle.h"
#include "core/archive/ZipNameFlags.h"
#include "core/files/FileFilter.h"
#include "core/text/GbkCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

namespace {
// Checks the files before the archive is touched: each must exist, and the stored names
// (file names alone) must be distinct and have a GBK form.
QString checkFiles(const QStringList &files)
{
    if (files.isEmpty())
        return QStringLiteral("没有要压缩的文件");
    QSet<QString> names;
    for (const QString &path : files) {
        const QFileInfo info(path);
        if (!info.isFile())
            return QStringLiteral("文件不存在：%1").arg(path);
        // A name with no GBK form is refused before the archive is opened.
        if (!fitsGbk(info.fileName()))
            return QStringLiteral("文件名含有无法保存的字符：%1").arg(info.fileName());
        // Names compare exactly, so two paths ending in the same file name clash even when they
        // come from different folders.
        if (names.contains(info.fileName()))
            return QStringLiteral("文件重名：%1").arg(info.fileName());
        names.insert(info.fileName());
    }
    return {};
}

// Adds the file, or replaces the entry that already has its name (keeping that entry's name).
QString putFile(zip_t *zip, const QString &path, zip_int64_t existing, const QByteArray &password)
{
    // Start 0 and length -1 take the whole file; libzip reads it only when the archive is closed,
    // so the file must still be there at commit.
    zip_source_t *source = zip_source_file(zip, QFile::encodeName(path).constData(), 0, -1);
    if (!source)
        return QStringLiteral("无法读取文件：%1").arg(path);
    zip_int64_t index = existing;
    if (existing >= 0) {
        // A replaced entry keeps its index and stored name; a failure sets index to -1 so that the
        // source is freed below.
        if (zip_file_replace(zip, zip_uint64_t(existing), source, 0) != 0)
            index = -1;
    } else {
        // The name is stored as UTF-8; the flag for it is written after commit by
        // setEntryNameFlags.
        index = zip_file_add(zip, QFileInfo(path).fileName().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    if (index < 0) {
        // Only a source libzip did not take is freed; once added, the archive owns it, so the
        // later early returns free nothing.
        zip_source_free(source);
        return QStringLiteral("无法加入文件：%1").arg(path);
    }
    if (zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0)
        return QStringLiteral("无法设置压缩方式");
    if (!password.isEmpty()
        && zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, password.constData()) != 0)
        return QStringLiteral("无法设置密码");
    return {};
}
}

ArchiveResult ZipFileLists(const QStringList &files, const QString &archive, const QString &password)
{
    if (const QString problem = checkFiles(files); !problem.isEmpty())
        return ArchiveResult::failure(problem);
    ZipHandle zip(archive, ZIP_CREATE);
    if (!zip.isOpen())
        return ArchiveResult::failure(zip.openError());
    QStringList stored;
    std::vector<bool> utf8; // per entry: its name is UTF-8 (only entries already there)
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip.get(), 0); ++i) {
        stored.append(zip.entryName(quint64(i)));
        utf8.push_back(zip.entryNameIsUtf8(quint64(i)));
    }
    // The password reaches libzip as GBK bytes.
    const QByteArray gbkPassword = toGbk(password);
    ArchiveResult result;
    for (const QString &path : files) {
        const QString name = QFileInfo(path).fileName();
        // Compared with the decoded stored names; -1 means the file becomes a new entry.
        const qsizetype existing = stored.indexOf(name);
        if (const QString problem = putFile(zip.get(), path, existing, gbkPassword); !problem.isEmpty())
            return ArchiveResult::failure(problem);
        // Replaced entries keep the flag read above; utf8 gains one value per new entry, in the
        // order they were added.
        if (existing < 0)
            utf8.push_back(true); // new names go as UTF-8 with the flag, which every archive tool reads
        result.names.append(name);
    }
    QString reason;
    if (!zip.commit(reason))
        return ArchiveResult::failure(reason);
    // Runs after the commit because it edits the written file; a failure here reports failure even
    // though the archive was written.
    if (!setEntryNameFlags(archive, utf8))
        return ArchiveResult::failure(QStringLiteral("无法写入文件名编码：%1").arg(archive));
    result.ok = true;
    return result;
}

ArchiveResult ZipFiles(const QString &filePattern, const QString &archive, const QString &password)
{
    const QFileInfo given(filePattern);
    // A folder packs all of its files; otherwise the last part of the path is the pattern and its
    // folder is searched.
    const QDir folder = given.isDir() ? QDir(given.filePath()) : given.dir();
    const QString pattern = given.isDir() ? QStringLiteral("*") : given.fileName();
    const QString archivePath = QFileInfo(archive).absoluteFilePath();
    QStringList files;
    // The converted pattern is split on spaces into several name filters; hidden files are
    // included and folders are not.
    const QStringList names = folder.entryList(filePatternToQt(pattern).split(QLatin1Char(' ')),
                                               QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        const QString path = folder.absoluteFilePath(name);
        if (path != archivePath) // the archive may lie in the folder it packs
            files.append(path);
    }
    return ZipFileLists(files, archive, password);
}
