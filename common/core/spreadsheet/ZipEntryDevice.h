#pragma once

#include <QIODevice>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

// One entry of an open zip archive as a sequential read-only device, decompressed as it is
// read. A damaged entry (bad data or CRC) makes a read fail, and so does an archive bomb (a
// small file that would unpack into gigabytes): past kFreeSize the entry may be at most
// kMaxRatio times its compressed size, and never more than kMaxEntrySize. Honest sheets compress
// far less (a 300 000-row, 12-column sheet about 12 times) and stay far below the size.
class ZipEntryDevice : public QIODevice
{
public:
    ZipEntryDevice(zip_t *zip, quint64 index);
    ~ZipEntryDevice() override;

    bool isSequential() const override { return true; }
    bool failed() const { return m_failed; }
    // Why reading stopped before the entry's end: the message naming the limit; else empty.
    QString limitMessage() const { return m_limitMessage; }

    static constexpr qint64 kFreeSize = qint64(256) << 20;
    static constexpr qint64 kMaxRatio = 200;
    static constexpr qint64 kMaxEntrySize = qint64(4) << 30;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file = nullptr;
    bool m_failed = false;
    qint64 m_read = 0;
    qint64 m_compressedSize = 0;
    QString m_limitMessage;
};
