/*
 * Writes and copies files so that the target holds either the old content or the whole new
 * content: the content goes into a fresh owner-only file beside the target, gets its mode, is
 * flushed and closed, then is renamed over the target, after which the folder is flushed. Every
 * failure comes back as text for the user, empty meaning success; a folder flush that fails after
 * a successful rename is reported separately through `unflushed`. Staging names carry the writing
 * process's id, so RemoveStaleStagingFiles can delete the leftovers of processes that no longer
 * run.
 */
#include "core/files/DurableFile.h"

#include "core/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <limits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// A free name beside `path`, created empty and owner-only (StagingPrefixBeside).
int createBeside(const QString &path, QByteArray &created)
{
    // O_EXCL makes creation fail on a name that exists; up to 100 random names are tried, and any
    // error other than EEXIST stops at once with errno left for the caller.
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = native(StagingPrefixBeside(path) + QString::number(QRandomGenerator::global()->generate(), 36));
        const int fd = ::open(created.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

QString syncPath(const QString &path, int flags, const QString &shownPath)
{
    const QString named = shownPath.isEmpty() ? path : shownPath;
    const int fd = ::open(native(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return FileWriteFailure(named, errno);
    // errno is kept before close can overwrite it, so a failed fsync reports its own cause.
    const int result = ::fsync(fd);
    const int error = errno;
    // A close error is reported only when fsync succeeded.
    if (::close(fd) != 0 && result == 0)
        return FileWriteFailure(named, errno);
    return result == 0 ? QString() : FileWriteFailure(named, error);
}

} // namespace

QString FileWriteFailure(const QString &path, int errorNumber)
{
    const QString where = QDir::toNativeSeparators(path);
    // A full disk or an exceeded quota gets its own wording; other errors quote strerror.
    if (errorNumber == ENOSPC || errorNumber == EDQUOT)
        return QStringLiteral("磁盘空间不足，无法写入文件%1").arg(where);
    return QStringLiteral("无法写入文件%1（%2）").arg(where, QString::fromLocal8Bit(std::strerror(errorNumber)));
}

QString SyncFile(const QString &path, const QString &shownPath)
{
    return syncPath(path, O_RDONLY, shownPath);
}

QString SyncFolder(const QString &path)
{
    return syncPath(path, O_RDONLY | O_DIRECTORY, {});
}

// Fails only if the rename itself fails; a folder flush error goes to `unflushed` when it is given
// and is otherwise dropped.
QString RenameDurably(const QString &from, const QString &to, QString *unflushed)
{
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        return FileWriteFailure(to, errno);
    // The rename is the moment the new file counts; flushing the folder only makes it last.
    const QString flushed = SyncFolder(QFileInfo(to).absolutePath());
    if (unflushed)
        *unflushed = flushed;
    return {};
}

QString UnconfirmedWriteFailure(const QString &shownPath, const QString &unflushed, const QString &again)
{
    return QStringLiteral("文件%1已写入，但未能确认保存到磁盘：%2。%3").arg(shownPath, unflushed, again);
}

namespace {

int writeAll(int fd, const char *data, qsizetype left)
{
    // Loops over short writes and retries on EINTR; returns 0, or the errno that stopped it.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno != EINTR)
            return errno;
        if (n > 0) {
            data += n;
            left -= n;
        }
    }
    return 0;
}

// Fills a fresh file beside `path` through `fill` (returns an error number), flushes it and
// renames it over `path`.
template <typename Fill>
QString placeDurably(const QString &path, unsigned mode, Fill fill)
{
    QByteArray staging;
    const int fd = createBeside(path, staging);
    if (fd < 0)
        return FileWriteFailure(path, errno);
    // Each step runs only when all before it succeeded; close always runs, and its error counts
    // only when nothing failed earlier.
    int error = fill(fd);
    if (error == 0 && ::fchmod(fd, mode_t(mode)) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // On any failure, including a failed rename, the staging file is removed so nothing is left
    // beside the target.
    QString problem = error ? FileWriteFailure(path, error) : RenameDurably(QFile::decodeName(staging), path);
    if (!problem.isEmpty())
        ::unlink(staging.constData());
    return problem;
}

} // namespace

QString WriteFileDurably(const QString &path, const QByteArray &content, unsigned mode)
{
    // `mode` is set by fchmod after the write, so the owner-only mode of creation is not the mode
    // placed at the target.
    return placeDurably(path, mode, [&](int fd) { return writeAll(fd, content.constData(), content.size()); });
}

QString CopyFileDurably(const QString &from, const QString &to, unsigned mode)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取文件%1").arg(QDir::toNativeSeparators(from));
    const qint64 size = source.size();
    qint64 copied = 0;
    const QString problem = placeDurably(to, mode, [&](int fd) {
        for (;;) {
            // The source is read in 1 MiB chunks.
            const QByteArray chunk = source.read(1 << 20);
            if (chunk.isEmpty())
                return source.error() == QFile::NoError && copied == size ? 0 : EIO;
            if (const int error = writeAll(fd, chunk.constData(), chunk.size()))
                return error;
            copied += chunk.size();
        }
    });
    // The copy is not placed then; the message names the source that could not be read.
    if (!problem.isEmpty() && (source.error() != QFile::NoError || copied != size))
        return FileReadFailureText(from, source.error() != QFile::NoError ? source.errorString() : QString());
    return problem;
}

QString StagingPrefixBeside(const QString &target)
{
    const QFileInfo info(target);
    // The hidden prefix holds the target's file name and the process id, which
    // RemoveStaleStagingFiles reads back.
    return info.absoluteDir().filePath(
        QStringLiteral(".%1.quillet-%2-").arg(info.fileName()).arg(qint64(::getpid())));
}

void RemoveStaleStagingFiles(const QString &folder)
{
    // Captures the process id; a trailing extension after the random part is also accepted.
    static const QRegularExpression staging(QStringLiteral("^\\..+\\.quillet-(\\d+)-[0-9A-Za-z]+(\\.[0-9A-Za-z]+)?$"));
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = staging.match(entry.fileName());
        if (!match.hasMatch())
            continue;
        bool number = false;
        const qint64 pid = match.captured(1).toLongLong(&number);
        // Ids that are not numbers, are not positive or do not fit pid_t are skipped.
        if (!number || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
            continue;
        // Files of this very process count as stale, as do files whose process kill(pid, 0)
        // reports as gone; any other error, such as EPERM, leaves the file in place.
        const bool gone = pid == ::getpid() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
        if (gone)
            ::unlink(native(entry.filePath()).constData());
    }
}
