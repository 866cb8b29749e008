/*
 * Reads files to their end and reports a failed or short read as an error, with a Chinese message
 * naming the file, rather than returning fewer bytes. ReadWholeFile opens the file and hands it to
 * ReadRestOfFile. ReadWholeFileOrThrow turns a failure into a CorvaneError.
 */
#include "core/files/WholeFile.h"

#include "core/errors/CorvaneError.h"

#include <QDir>
#include <QFile>

QString FileReadFailureText(const QString &path, const QString &detail)
{
    QString text = QStringLiteral("无法完整读取文件%1，文件可能已损坏，或所在的磁盘出错。请检查文件或磁盘后重试").arg(QDir::toNativeSeparators(path));
    if (!detail.isEmpty())
        text += QStringLiteral("（%1）").arg(detail);
    return text;
}

WholeFile ReadRestOfFile(QFile &file)
{
    WholeFile read;
    // Reading starts at the current position, so the expected total is start plus the bytes read.
    const qint64 start = file.pos();
    read.bytes = file.readAll();
    // A regular file's size says how much there is; a failing read may also just end early.
    const bool shortOfSize = !file.isSequential() && start + read.bytes.size() != file.size();
    if (file.error() != QFileDevice::NoError || shortOfSize) {
        read.reason = FileReadFailureText(file.fileName(), file.error() != QFileDevice::NoError ? file.errorString()
                                                                                                 : QStringLiteral("读到的内容比文件短"));
        // Cleared so that a failure never hands on partial content.
        read.bytes.clear();
        return read;
    }
    read.ok = true;
    return read;
}

WholeFile ReadWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        WholeFile read;
        read.reason = FileReadFailureText(path, file.errorString());
        return read;
    }
    return ReadRestOfFile(file);
}

QByteArray ReadWholeFileOrThrow(const QString &path)
{
    WholeFile read = ReadWholeFile(path);
    if (!read)
        throw CorvaneError(read.reason);
    return std::move(read.bytes);
}
