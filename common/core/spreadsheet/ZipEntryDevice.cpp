/*
 * Reads one zip entry through libzip as a QIODevice. It counts the decompressed bytes and fails
 * the read with a limit message once the count passes the absolute size or the compression ratio
 * limit.
 */
#include "core/spreadsheet/ZipEntryDevice.h"

#include <zip.h>

ZipEntryDevice::ZipEntryDevice(zip_t *zip, quint64 index) : m_file(zip_fopen_index(zip, index, 0))
{
    // A missing handle or compressed size marks the device failed and leaves it unopened, so
    // QIODevice refuses every read.
    m_failed = m_file == nullptr;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (!m_failed && zip_stat_index(zip, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_COMP_SIZE))
        m_compressedSize = qint64(stat.comp_size);
    else
        m_failed = true;
    if (!m_failed)
        open(QIODevice::ReadOnly);
}

ZipEntryDevice::~ZipEntryDevice()
{
    if (m_file)
        zip_fclose(m_file);
}

qint64 ZipEntryDevice::readData(char *data, qint64 maxSize)
{
    const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(maxSize));
    if (n > 0)
        m_read += n;
    constexpr qint64 megabyte = 1 << 20;
    // The absolute cap is tested first, so its message wins. Example: an entry 2 MB compressed
    // fails past 400 MB read; an entry 1 MB compressed fails just past 256 MB, the free size.
    if (m_read > kMaxEntrySize)
        m_limitMessage = QStringLiteral("Excel文件中的工作表解压后超过%1MB（读取上限），无法读取").arg(kMaxEntrySize / megabyte);
    else if (m_read > kFreeSize && m_read > m_compressedSize * kMaxRatio)
        m_limitMessage = QStringLiteral("Excel文件中的工作表解压后超过%1MB，且是压缩数据的%2倍以上（正常文件不会这样，"
                                        "可能是恶意构造的文件），无法读取")
                             .arg(kFreeSize / megabyte)
                             .arg(kMaxRatio);
    // The count is updated before the test, so the bytes of the breaching read are already in the
    // buffer, but they are reported as an error and the device stays failed.
    if (n < 0 || !m_limitMessage.isEmpty()) {
        m_failed = true;
        return -1;
    }
    return n;
}
