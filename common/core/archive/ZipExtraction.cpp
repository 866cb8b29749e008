/*
 * Unpacks zip archives in stages so that nothing reaches the destination until the whole archive
 * has been read. extract checks that the handle opened, creates the folder, and lets sizeFault
 * refuse oversized archives first. It then sets the password and stages every file entry through
 * extractEntry, and renames the staged files into place with commitEntries only after all of them
 * passed. Each failure becomes a destination, read or plain ArchiveResult. The public functions
 * differ only in where the archive comes from and whether just the first file is wanted.
 */
#include "core/archive/PasswordArchive.h"

#include "core/archive/ZipEntryName.h"
#include "core/archive/ZipHandle.h"
#include "core/files/DurableFile.h"
#include "core/text/GbkCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include <zip.h>
#include <zlib.h>

namespace {
// sizeFault returns this text, and extract compares against it to class the failure as at the
// destination, so both sides share one string.
const QString kNoRoom = QStringLiteral("磁盘空间不足，无法解压文件");

// The QTemporaryFile removes its file on destruction by default, so dropping the vector after any
// failure deletes every staged file.
struct ExtractedEntry
{
    std::unique_ptr<QTemporaryFile> file;
    QString name;
};

// Data of another length than the entry says fails the data check as a wrong CRC does: with a
// wrong password that passed the check byte it is the usual outcome, and it must read the same.
QString lengthMismatch(const QString &name)
{
    return QStringLiteral("数据校验失败：%1的长度不符，密码错误或文件已损坏").arg(name);
}

// Reads one entry into a temporary file beside its final place and checks size and CRC.
// `atDestination` tells a failure to write from one of the archive, `unreadable` a failing read
// of the archive's file.
QString extractEntry(zip_t *zip, zip_uint64_t index, const QDir &folder, ExtractedEntry &entry, bool &atDestination,
                     bool &unreadable)
{
    // The stated size and CRC checked after reading come from here; a failing stat is reported as
    // neither a destination nor a read failure.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, index, 0, &stat) != 0)
        return ZipHandle::reasonOf(zip_error_code_zip(zip_get_error(zip)), zip_strerror(zip));
    zip_file_t *in = zip_fopen_index(zip, index, 0);
    if (!in) {
        unreadable = ZipHandle::isReadFailure(zip_error_code_zip(zip_get_error(zip)));
        return ZipHandle::reasonOf(zip_error_code_zip(zip_get_error(zip)), zip_strerror(zip));
    }

    // The program's staging name, so the start's clean-up knows it from a user's hidden file.
    entry.file = std::make_unique<QTemporaryFile>(StagingPrefixBeside(folder.filePath(QFileInfo(entry.name).fileName()))
                                                  + QStringLiteral("XXXXXX"));
    // Failing to create the staging file is the destination's fault; the entry is closed before
    // returning.
    if (!entry.file->open()) {
        zip_fclose(in);
        atDestination = true;
        return QStringLiteral("无法写入目标文件夹：%1").arg(folder.path());
    }
    QString problem;
    uLong crc = crc32(0, nullptr, 0);
    zip_uint64_t total = 0;
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
        if (n < 0) {
            unreadable = ZipHandle::isReadFailure(zip_error_code_zip(zip_file_get_error(in)));
            problem = ZipHandle::reasonOf(zip_error_code_zip(zip_file_get_error(in)), zip_file_strerror(in));
            break;
        }
        if (n == 0)
            break;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer), uInt(n));
        total += zip_uint64_t(n);
        // Checked before writing, so an entry longer than it claims stops at the first chunk past
        // its size. Stated 100 bytes, first read 65536: total exceeds 100, nothing is written.
        if ((stat.valid & ZIP_STAT_SIZE) && total > stat.size) {
            problem = lengthMismatch(entry.name);
            break;
        }
        // A short write puts the fault at the destination; ResourceError is how Qt reports a full
        // disk.
        if (entry.file->write(buffer, n) != n) {
            atDestination = true;
            problem = entry.file->error() == QFileDevice::ResourceError
                ? QStringLiteral("磁盘空间不足，无法写入文件：%1").arg(entry.name)
                : QStringLiteral("无法写入文件：%1").arg(entry.name);
            break;
        }
    }
    zip_fclose(in);
    // Length is tested before CRC, so truncated data reads as a length mismatch. Either test is
    // skipped when the archive does not state that field.
    if (problem.isEmpty() && ((stat.valid & ZIP_STAT_SIZE) && total != stat.size))
        problem = lengthMismatch(entry.name);
    if (problem.isEmpty() && ((stat.valid & ZIP_STAT_CRC) && crc != stat.crc))
        problem = QStringLiteral("数据校验失败：密码错误或文件已损坏");
    // Flushing here surfaces a late write error while this entry can still be named.
    if (problem.isEmpty() && !entry.file->flush()) {
        atDestination = true;
        problem = entry.file->error() == QFileDevice::ResourceError
            ? QStringLiteral("磁盘空间不足，无法写入文件：%1").arg(entry.name)
            : QStringLiteral("无法写入文件：%1").arg(entry.name);
    }
    return problem;
}

// Moves every extracted file into place; a file of the same name is replaced as a whole.
QString commitEntries(std::vector<ExtractedEntry> &entries, const QDir &folder)
{
    // Every target is checked before any rename, so a folder in the way stops the commit with
    // nothing moved.
    for (const ExtractedEntry &entry : entries) {
        const QFileInfo target(folder.filePath(entry.name));
        if (target.isDir() && !target.isSymLink())
            return QStringLiteral("同名文件夹已存在：%1").arg(entry.name);
    }
    for (ExtractedEntry &entry : entries) {
        entry.file->close();
        // QTemporaryFile creates files readable by the owner only; this widens read access to
        // group and others.
        entry.file->setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                   | QFile::ReadGroup | QFile::ReadOther);
        std::error_code error;
        // The staging file sits in the same folder, so the rename replaces an existing file in one
        // step.
        std::filesystem::rename(QFile::encodeName(entry.file->fileName()).toStdString(),
                                QFile::encodeName(folder.filePath(entry.name)).toStdString(), error);
        if (error)
            return QStringLiteral("无法写入文件：%1").arg(entry.name);
        // The staged name no longer exists, so auto-removal is turned off and the destructor
        // leaves the placed file alone.
        entry.file->setAutoRemove(false);
    }
    return {};
}

// Refuses, before anything is written, archives that unpack to more than the limits allow or
// than the destination has room for (a small file that expands into gigabytes).
QString sizeFault(zip_t *zip, const QString &folderPath, const ArchiveLimits &limits, bool firstOnly)
{
    qint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return QStringLiteral("不是有效的压缩文件或文件已损坏");
        // Clamped to 2^62 so the signed total cannot overflow: it is checked against maxTotalSize
        // after every addition.
        const qint64 size = qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(1) << 62));
        // Without a stated compressed size, the ratio is taken as 1.
        const qint64 packed = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(stat.comp_size) : size;
        // Only entries over 1 MiB are tested. A 10 MiB entry packed into 40 KiB gives 10485760 /
        // 40960 = 256, which is over 200 and refused. max(…,1) avoids dividing by zero.
        if (size > (qint64(1) << 20) && size / std::max<qint64>(packed, 1) > limits.maxRatio)
            return QStringLiteral("压缩文件中的文件过大（压缩比异常）");
        total += size;
        if (total > limits.maxTotalSize)
            return QStringLiteral("压缩文件解压后过大");
        // With firstOnly, counting stops at the first entry that has content.
        if (firstOnly && size > 0)
            break;
    }
    const QStorageInfo disk(folderPath);
    // Keeps a 16 MiB margin: 100 MiB to unpack with 110 MiB free gives 116 > 110, so no room. An
    // invalid or unknown free space skips the test.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && total + (qint64(16) << 20) > disk.bytesAvailable())
        return kNoRoom;
    return {};
}

ArchiveResult extract(const ZipHandle &zip, const QString &folderPath, const QString &password, bool firstOnly,
                      const ArchiveLimits &limits)
{
    if (!zip.isOpen())
        return zip.openFailedReading() ? ArchiveResult::readFailure(zip.openError()) : ArchiveResult::failure(zip.openError());
    // The folder is created before the size check so QStorageInfo looks at a path that exists.
    if (!QDir().mkpath(folderPath))
        return ArchiveResult::destinationFailure(QStringLiteral("无法建立文件夹：%1").arg(folderPath));
    if (const QString problem = sizeFault(zip.get(), folderPath, limits, firstOnly); !problem.isEmpty())
        return problem == kNoRoom ? ArchiveResult::destinationFailure(problem) : ArchiveResult::failure(problem);
    const QDir folder(folderPath);
    const QByteArray gbkPassword = toGbk(password);
    // Encrypted entries are read with the password's GBK bytes; an empty password sets no default
    // password.
    zip_set_default_password(zip.get(), gbkPassword.isEmpty() ? nullptr : gbkPassword.constData());

    std::vector<ExtractedEntry> entries;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    // With firstOnly, the loop ends once one file entry has been staged.
    for (zip_int64_t i = 0; i < count && !(firstOnly && !entries.empty()); ++i) {
        const zip_uint64_t index = zip_uint64_t(i);
        const QString stored = zip.entryName(index);
        if (stored.endsWith(QLatin1Char('/')) || stored.endsWith(QLatin1Char('\\')))
            continue; // folders: no paths are kept
        ExtractedEntry entry;
        // Entries whose name yields no usable file name are skipped without failing.
        entry.name = safeEntryFileName(stored);
        if (entry.name.isEmpty())
            continue;
        bool atDestination = false;
        bool unreadable = false;
        // When both flags are set, a destination failure takes precedence over a read failure.
        if (const QString problem = extractEntry(zip.get(), index, folder, entry, atDestination, unreadable); !problem.isEmpty())
            return atDestination ? ArchiveResult::destinationFailure(problem)
                   : unreadable  ? ArchiveResult::readFailure(problem)
                                 : ArchiveResult::failure(problem);
        entries.push_back(std::move(entry));
    }
    // An archive of only folders or skipped names counts as a failure.
    if (entries.empty())
        return ArchiveResult::failure(QStringLiteral("压缩包中没有文件"));
    if (const QString problem = commitEntries(entries, folder); !problem.isEmpty())
        return ArchiveResult::destinationFailure(problem);
    ArchiveResult result;
    result.ok = true;
    for (const ExtractedEntry &entry : entries)
        result.names.append(entry.name);
    return result;
}
}

ArchiveResult UnZipFiles(const QString &archive, const QString &folder, const QString &password,
                         const ArchiveLimits &limits)
{
    return extract(ZipHandle(archive, ZIP_RDONLY), folder, password, false, limits);
}

ArchiveResult UnZipBytes(const QByteArray &archive, const QString &folder, const QString &password,
                         const ArchiveLimits &limits)
{
    return extract(ZipHandle(archive), folder, password, false, limits);
}

ArchiveResult UnZipFiles2(const QString &archive, const QString &folder, const QString &password, QString &names)
{
    ArchiveResult result = extract(ZipHandle(archive, ZIP_RDONLY), folder, password, false, {});
    // On failure, names is left empty, since the result carries no names.
    names = result.names.join(QLatin1Char(';'));
    return result;
}

ArchiveResult UnZipFirstFiles(const QString &archive, const QString &folder, const QString &password)
{
    // Uses the default ArchiveLimits, as UnZipFiles2 does.
    return extract(ZipHandle(archive, ZIP_RDONLY), folder, password, true, {});
}
