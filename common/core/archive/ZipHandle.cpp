/*
 * Wraps a libzip archive opened either from a path or from bytes held in memory, and turns libzip
 * error codes into messages for the user. A failed open keeps its message and code in m_openError
 * and m_openCode, which openError() and openFailedReading() report. A failed write is read back
 * from the archive's own error by lastError(). The destructor discards any archive still open, so
 * changes reach the file only through commit(), which clears m_zip on success. Entry names are
 * read raw and decoded as UTF-8 when libzip's strict reading of the name agrees with the raw
 * bytes.
 */
#include "core/archive/ZipHandle.h"

#include "core/archive/ZipEntryName.h"

#include <QFile>

#include <cerrno>

#include <zip.h>

ZipHandle::ZipHandle(const QString &path, int flags)
{
    int code = 0;
    // zip_open reports a failure only through code, with no archive to hold an error, so the text
    // is built from a fresh zip_error_t seeded with that code.
    m_zip = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!m_zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_openError = reasonOf(code, zip_error_strerror(&error));
        m_openCode = code;
        zip_error_fini(&error);
    }
}

ZipHandle::ZipHandle(const QByteArray &bytes) : m_bytes(bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // freep is 0, so libzip never frees the buffer and m_bytes must outlive the source, which is
    // why the bytes are a member.
    zip_source_t *source = zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    if (source) {
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        // A failed zip_open_from_source leaves the source with the caller, so it is freed here; on
        // success the archive owns it.
        if (!m_zip)
            zip_source_free(source);
    }
    if (!m_zip) {
        // A failed buffer source and a failed open both end here, with their code in the one
        // shared error.
        m_openCode = zip_error_code_zip(&error);
        m_openError = reasonOf(m_openCode, zip_error_strerror(&error));
    }
    zip_error_fini(&error);
}

ZipHandle::~ZipHandle()
{
    // zip_discard drops every pending change; commit() nulls m_zip after a successful close, so a
    // closed archive is not discarded again.
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipHandle::commit(QString &reason)
{
    // On failure zip_close leaves the archive open, so its error can still be read here and the
    // destructor later discards it.
    if (zip_close(m_zip) == 0) {
        m_zip = nullptr;
        return true;
    }
    reason = lastError();
    return false;
}

QString ZipHandle::entryName(quint64 index) const
{
    // ZIP_FL_ENC_RAW gives the name bytes exactly as stored; entryNameIsUtf8 picks how they are
    // decoded.
    return decodeEntryName(zip_get_name(m_zip, index, ZIP_FL_ENC_RAW), entryNameIsUtf8(index));
}

bool ZipHandle::entryNameIsUtf8(quint64 index) const
{
    // libzip hands the strict name back unchanged only when the entry is marked UTF-8 (the
    // flag or the Unicode path field) or is plain ASCII; either way UTF-8 reads it right.
    const char *raw = zip_get_name(m_zip, index, ZIP_FL_ENC_RAW);
    // A null raw name becomes empty, and a null strict name gives false, so no null pointers are
    // ever compared.
    const QByteArray rawName(raw ? raw : "");
    const char *strict = zip_get_name(m_zip, index, ZIP_FL_ENC_STRICT);
    return strict && rawName == QByteArray(strict);
}

QString ZipHandle::lastError() const
{
    zip_error_t *error = zip_get_error(m_zip);
    // ENOSPC and EDQUOT are system errors that can come under any libzip code, so they are checked
    // before the code is mapped.
    if (zip_error_system_type(error) == ZIP_ET_SYS && (zip_error_code_system(error) == ENOSPC || zip_error_code_system(error) == EDQUOT))
        return QStringLiteral("磁盘空间不足，无法写入压缩文件");
    return reasonOf(zip_error_code_zip(error), zip_error_strerror(error));
}

bool ZipHandle::isReadFailure(int zipErrorCode)
{
    return zipErrorCode == ZIP_ER_READ || zipErrorCode == ZIP_ER_SEEK;
}

QString ZipHandle::reasonOf(int zipErrorCode, const char *libzipText)
{
    // Codes the user can act on get a plain message; read, write, memory and unknown failures add
    // libzip's own text in parentheses.
    switch (zipErrorCode) {
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
        return QStringLiteral("密码错误");
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("数据校验失败：密码错误或文件已损坏");
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
        return QStringLiteral("不是有效的压缩文件或文件已损坏");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        // The disk failed, not the file's format.
        return QStringLiteral("读取文件时出错，文件或所在的磁盘可能已损坏，请检查后重试（%1）").arg(QString::fromLocal8Bit(libzipText));
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_REMOVE:
        return QStringLiteral("写入文件失败，磁盘空间可能不足或文件夹不能写入，请检查后重试（%1）").arg(QString::fromLocal8Bit(libzipText));
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
        return QStringLiteral("无法打开文件");
    case ZIP_ER_MEMORY:
        return QStringLiteral("内存不足，请关闭其他程序后重试（%1）").arg(QString::fromLocal8Bit(libzipText));
    default:
        return QStringLiteral("压缩文件处理失败（%1）").arg(QString::fromLocal8Bit(libzipText));
    }
}
