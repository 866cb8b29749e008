/*
 * Finds one named stream in a compound file held in memory and returns its bytes. The CompoundFile
 * constructor checks the header and builds the sector allocation table from the header and any
 * extra table sectors. It then reads the directory chain and the mini table chain. stream scans
 * the directory for a matching stream entry and follows either a sector chain or a mini chain.
 * Every read is bounds-checked and every chain walk is limited in length, with
 * SpreadsheetError::damaged thrown for anything out of range.
 */
#include "core/spreadsheet/CompoundFileStream.h"

#include "core/spreadsheet/SpreadsheetError.h"

#include <QList>
#include <QtEndian>

namespace {

// Either value ends a chain walk.
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kHeaderFatEntries = 109;
constexpr int kDirectoryEntrySize = 128;

class CompoundFile
{
public:
    explicit CompoundFile(const QByteArray &file) : m_file(file)
    {
        // A full 512-byte header and the fixed signature must be present before any header field
        // is read.
        if (file.size() < 512 || !file.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
            throw SpreadsheetError::damaged();
        const quint16 sectorShift = u16(m_file, 0x1E);
        const quint16 miniShift = u16(m_file, 0x20);
        // Only shifts 9 and 12 (sectors of 512 or 4096 bytes) are accepted, and a mini shift of 6,
        // which matches the 64-byte mini sectors in miniChain.
        if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6)
            throw SpreadsheetError::damaged();
        m_sectorSize = 1 << sectorShift;
        // Sector n starts at (n + 1) times the sector size, because the first slot is the header.
        // Example: a 2048-byte file with 512-byte sectors has 2047 / 512 = 3 sectors, at offsets
        // 512, 1024 and 1536.
        m_sectorCount = quint32((file.size() - 1) / m_sectorSize); // sectors after the header
        m_miniCutoff = u32(m_file, 0x38);
        readFat();
        m_directory = chain(u32(m_file, 0x30));
        m_miniFat = chain(u32(m_file, 0x3C));
        // A directory shorter than one entry cannot hold the root entry, which stream reads first.
        if (m_directory.size() < kDirectoryEntrySize)
            throw SpreadsheetError::damaged();
    }

    // The first directory entry is the root, and its chain holds the mini stream. Entries are
    // scanned in order, and the first one with type byte 2 whose name matches ignoring case is
    // used.
    std::optional<QByteArray> stream(const QString &name) const
    {
        const QByteArray root = m_directory.left(kDirectoryEntrySize);
        for (qsizetype at = 0; at + kDirectoryEntrySize <= m_directory.size(); at += kDirectoryEntrySize) {
            const QByteArray entry = m_directory.mid(at, kDirectoryEntrySize);
            if (entry[0x42] != 2 || entryName(entry).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const quint32 start = u32(entry, 0x74);
            const quint32 size = u32(entry, 0x78);
            QByteArray bytes;
            // Streams smaller than the cutoff are stored in 64-byte pieces inside the mini stream;
            // larger ones use whole sectors.
            if (size < m_miniCutoff)
                bytes = miniChain(chain(u32(root, 0x74)), start);
            else
                bytes = chain(start);
            if (bytes.size() < qsizetype(size))
                throw SpreadsheetError::damaged();
            // Chains cover whole sectors, so the result is cut to the recorded size. A chain
            // shorter than that size counts as damage.
            bytes.truncate(size);
            return bytes;
        }
        return std::nullopt;
    }

private:
    static quint16 u16(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
    static quint32 u32(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

    // The name is UTF-16 in the entry's first 64 bytes. Its byte length comes from 0x40, clamped
    // to 0..64, and reading stops at the first null character.
    static QString entryName(const QByteArray &entry)
    {
        const int bytes = qBound(0, int(u16(entry, 0x40)), 64);
        QString name;
        for (int i = 0; i + 1 < bytes; i += 2) {
            const QChar c(u16(entry, i));
            if (c.isNull())
                break;
            name.append(c);
        }
        return name;
    }

    // Every sector number taken from the file is checked against m_sectorCount, so no read reaches
    // past the end.
    QByteArray sector(quint32 number) const
    {
        if (number >= m_sectorCount)
            throw SpreadsheetError::damaged();
        return m_file.mid(qsizetype(number + 1) * m_sectorSize, m_sectorSize);
    }

    // Up to 109 table sector numbers come from the header, and more follow in a chain of extra
    // sectors. Each extra sector holds one number fewer than fits, and its last slot points to the
    // next one; with 512-byte sectors that is 127 numbers each. The step limit stops a looping
    // chain, and the count collected must equal the header's count.
    void readFat()
    {
        QList<quint32> fatSectors;
        const quint32 fatCount = u32(m_file, 0x2C);
        for (int i = 0; i < kHeaderFatEntries && quint32(fatSectors.size()) < fatCount; ++i)
            fatSectors << u32(m_file, 0x4C + 4 * i);
        quint32 next = u32(m_file, 0x44);
        const int perSector = m_sectorSize / 4 - 1;
        for (quint32 steps = 0; quint32(fatSectors.size()) < fatCount && next < kEndOfChain; ++steps) {
            if (steps > m_sectorCount)
                throw SpreadsheetError::damaged();
            const QByteArray extra = sector(next);
            for (int i = 0; i < perSector && quint32(fatSectors.size()) < fatCount; ++i)
                fatSectors << u32(extra, 4 * i);
            next = u32(extra, 4 * perSector);
        }
        if (quint32(fatSectors.size()) != fatCount)
            throw SpreadsheetError::damaged();
        for (const quint32 number : fatSectors) {
            const QByteArray part = sector(number);
            for (int i = 0; i < m_sectorSize; i += 4)
                m_fat << u32(part, i);
        }
    }

    // The sectors of a chain, joined; a chain that leaves the file or meets itself is damage.
    QByteArray chain(quint32 start) const
    {
        QByteArray bytes;
        // A chain cannot be longer than the sector count, so more steps than that means a loop.
        for (quint32 number = start, steps = 0; number != kEndOfChain && number != kNoStream; ++steps) {
            if (steps > m_sectorCount || number >= quint32(m_fat.size()))
                throw SpreadsheetError::damaged();
            bytes += sector(number);
            number = m_fat[number];
        }
        return bytes;
    }

    // Mini sector numbers index both the mini table and 64-byte slices of miniStream, and each
    // must fall within both. The same kind of step limit guards against loops.
    QByteArray miniChain(const QByteArray &miniStream, quint32 start) const
    {
        constexpr int miniSize = 64;
        const quint32 entries = quint32(m_miniFat.size() / 4);
        QByteArray bytes;
        for (quint32 number = start, steps = 0; number != kEndOfChain && number != kNoStream; ++steps) {
            if (steps > entries || number >= entries || qsizetype(number + 1) * miniSize > miniStream.size())
                throw SpreadsheetError::damaged();
            bytes += miniStream.mid(qsizetype(number) * miniSize, miniSize);
            number = u32(m_miniFat, 4 * qsizetype(number));
        }
        return bytes;
    }

    // A reference to the caller's bytes, which must outlive the object; ReadCompoundFileStream
    // uses the object only within a single call.
    const QByteArray &m_file;
    int m_sectorSize = 512;
    quint32 m_sectorCount = 0;
    quint32 m_miniCutoff = 4096;
    QList<quint32> m_fat;
    QByteArray m_directory;
    QByteArray m_miniFat;
};

} // namespace

std::optional<QByteArray> ReadCompoundFileStream(const QByteArray &file, const QString &streamName)
{
    return CompoundFile(file).stream(streamName);
}
