/*
 * Builds small spreadsheet files byte by byte for tests. record() frames each record with its type
 * and a 16-bit length, and the public helpers build cell, format and sheet records on top of it.
 * workbook() joins a globals part with one part per sheet, writes each sheet's stream offset and
 * wraps everything in a compound file holding a single stream.
 */
#include "helpers/CraftedXls.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr quint32 kFree = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD;
constexpr int kSector = 512;
constexpr int kSmallStreamLimit = 4096; // smaller streams would go to the mini stream

// Writes the value's bytes in little-endian order, whatever the host's byte order is.
template <typename T>
void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

QByteArray bof(quint16 kind)
{
    QByteArray data;
    for (const quint16 value : {quint16(0x0600), kind, quint16(0x0DBB), quint16(0x07CC)})
        put(data, value);
    put(data, quint32(0));
    put(data, quint32(6));
    return CraftedXls::record(0x0809, data);
}

// The name is written as UTF-16 with a terminating null, and its length counts that null, so "Root
// Entry" takes 22 bytes; an empty name writes length 0. Every entry comes to 128 bytes, so the
// four entries in compoundFile fill one 512-byte sector.
QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray entry;
    if (!name.isEmpty()) {
        for (const QChar c : name + QChar(0))
            put(entry, quint16(c.unicode()));
    }
    const quint16 nameBytes = quint16(entry.size());
    entry.resize(64, '\0');
    put(entry, nameBytes);
    entry.append(char(type)).append(char(1)); // black node
    put(entry, kFree); // left sibling
    put(entry, kFree); // right sibling
    put(entry, child);
    entry.append(36, '\0'); // class id, state bits, times
    put(entry, start);
    put(entry, size);
    put(entry, quint32(0));
    return entry;
}

// Header, one FAT sector, one directory sector, then the stream in consecutive sectors.
QByteArray compoundFile(QByteArray stream)
{
    // Padding up to kSmallStreamLimit keeps the stream out of the mini stream, so only the regular
    // FAT chain has to be written. For example, a 100-byte stream becomes 4096 bytes, or 8
    // sectors.
    if (stream.size() < kSmallStreamLimit)
        stream.resize(kSmallStreamLimit, '\0');
    const int sectors = int((stream.size() + kSector - 1) / kSector);
    stream.resize(qsizetype(sectors) * kSector, '\0');

    QByteArray file = QByteArray::fromHex("D0CF11E0A1B11AE1");
    file.append(16, '\0');
    for (const quint16 value : {quint16(0x3E), quint16(3), quint16(0xFFFE), quint16(9), quint16(6)})
        put(file, value);
    file.append(6, '\0');
    for (const quint32 value : {quint32(0), quint32(1), quint32(1), quint32(0), quint32(kSmallStreamLimit), kEndOfChain,
                                quint32(0), kEndOfChain, quint32(0)})
        put(file, value); // 1 FAT sector, directory at 1, no mini FAT, no extra DIFAT
    put(file, quint32(0)); // the FAT is sector 0
    // Pads the header to one full sector, so the FAT starts at offset 512 as sector 0 and the
    // directory follows as sector 1.
    while (file.size() < kSector)
        put(file, kFree);

    QByteArray fat;
    put(fat, kFatSector);
    put(fat, kEndOfChain); // directory
    // The stream fills sector 2 onwards, each sector pointing to the next: 8 sectors run 2→3→…→9,
    // and sector 9 ends the chain.
    for (int s = 2; s < 2 + sectors; ++s)
        put(fat, s + 1 < 2 + sectors ? quint32(s + 1) : kEndOfChain);
    while (fat.size() < kSector)
        put(fat, kFree);
    // The sector holds 128 entries and two go to the FAT and the directory, so a stream may span
    // at most 126 sectors (64,512 bytes).
    Q_ASSERT(fat.size() == kSector); // a single FAT sector holds the chains of these small files

    // The root's child 1 is the second entry, which is the stream starting at sector 2 with its
    // padded size; the two nameless entries fill out the sector.
    QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0)
                           + directoryEntry(QStringLiteral("Workbook"), 2, kFree, 2, quint32(stream.size()))
                           + directoryEntry({}, 0, kFree, kEndOfChain, 0) + directoryEntry({}, 0, kFree, kEndOfChain, 0);
    return file + fat + directory + stream;
}

QByteArray formula(quint16 row, quint16 column, quint16 style, quint64 result)
{
    QByteArray data;
    put(data, row);
    put(data, column);
    put(data, style);
    put(data, result);
    put(data, quint16(0)); // options
    put(data, quint32(0));
    // The formula is three bytes long: one token byte followed by its 16-bit value.
    put(data, quint16(3)); // the formula: the integer constant 1
    data.append(char(0x1E));
    put(data, quint16(1));
    return CraftedXls::record(0x0006, data);
}

} // namespace

namespace CraftedXls {

QByteArray record(quint16 type, const QByteArray &data)
{
    QByteArray out;
    put(out, type);
    put(out, quint16(data.size()));
    return out + data;
}

QByteArray dimension(quint32 rows, quint16 columns)
{
    QByteArray data;
    put(data, quint32(0));
    put(data, rows);
    put(data, quint16(0));
    put(data, columns);
    put(data, quint16(0));
    return record(0x0200, data);
}

QByteArray number(quint16 row, quint16 column, double value)
{
    QByteArray data;
    put(data, row);
    put(data, column);
    put(data, quint16(0)); // format
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    put(data, bits);
    return record(0x0203, data);
}

QByteArray workbook(const QList<QByteArray> &sheetRecords)
{
    QList<std::pair<QString, QByteArray>> sheets;
    for (const QByteArray &records : sheetRecords)
        sheets.append({QStringLiteral("S%1").arg(sheets.size() + 1), records});
    // Sheets are named S1, S2, … in order, with no extra global records.
    return workbook(sheets, {});
}

QByteArray workbook(const QList<std::pair<QString, QByteArray>> &sheets, const QByteArray &globalRecords)
{
    const QByteArray endOfFile = record(0x000A, {});
    QList<QByteArray> sheetStreams;
    QList<QByteArray> names;
    for (const auto &[name, records] : sheets) {
        sheetStreams << bof(0x0010) + records + endOfFile;
        QByteArray utf16;
        for (const QChar c : name)
            put(utf16, quint16(c.unicode()));
        names << QByteArray(1, char(name.size())) + char(1) + utf16; // 16-bit characters
    }

    QByteArray globals = bof(0x0005) + record(0x0042, QByteArray::fromHex("B004")) + globalRecords; // UTF-16 code page
    // Each sheet's record takes 4 header bytes, 6 data bytes and its name, and all of these
    // records sit in the globals before the first sheet, so their sizes are added before any
    // offset is written. With one sheet "S1" and no global records the offset is 20 (the bof()
    // record) + 6 (code page) + 4 (end) + 16 (sheet record with a 1+1+4-byte name) = 46.
    quint32 sheetAt = quint32(globals.size() + endOfFile.size());
    for (const QByteArray &name : names)
        sheetAt += quint32(4 + 6 + name.size());
    for (int i = 0; i < sheetStreams.size(); ++i) {
        QByteArray data;
        put(data, sheetAt);
        put(data, quint16(0)); // visible worksheet
        globals += record(0x0085, data + names[i]);
        sheetAt += quint32(sheetStreams[i].size());
    }
    return compoundFile(globals + endOfFile + sheetStreams.join());
}

QByteArray label(quint16 row, quint16 column, const QString &text)
{
    QByteArray data;
    put(data, row);
    put(data, column);
    put(data, quint16(1));
    // The count is in UTF-16 code units, because every character follows as 16 bits.
    put(data, quint16(text.size()));
    data.append(char(1));
    for (const QChar c : text)
        put(data, quint16(c.unicode()));
    return record(0x0204, data);
}

QByteArray numberFormula(quint16 row, quint16 column, double result, quint16 style)
{
    quint64 bits;
    std::memcpy(&bits, &result, sizeof bits);
    return formula(row, column, style, bits);
}

QByteArray textFormula(quint16 row, quint16 column, const QString &result, int splitAfter)
{
    const QString first = splitAfter < 0 ? result : result.left(splitAfter);
    QByteArray data;
    // The length written is that of the whole result, but only the part before the split follows
    // here. For "abcdef" split after 2, that is length 6 and "ab" in 16 bits, then a following
    // record with a zero byte and "cdef" as low bytes.
    put(data, quint16(result.size()));
    data.append(char(1));
    for (const QChar c : first)
        put(data, quint16(c.unicode()));
    QByteArray records = formula(row, column, 1, Q_UINT64_C(0xFFFF000000000000)) + record(0x0207, data);
    if (splitAfter >= 0) {
        QByteArray rest(1, char(0)); // 8-bit characters from here on
        for (const QChar c : result.mid(splitAfter))
            rest.append(char(c.unicode() & 0xFF));
        records += record(0x003C, rest);
    }
    return records;
}

QByteArray booleanFormula(quint16 row, quint16 column, bool result)
{
    // The value goes in at bit 16, so true gives 0xFFFF000000010001.
    return formula(row, column, 1, Q_UINT64_C(0xFFFF000000000001) | (quint64(result) << 16));
}

QByteArray errorFormula(quint16 row, quint16 column, quint8 code)
{
    // The code goes in at bit 16 in the same way as the boolean.
    return formula(row, column, 1, Q_UINT64_C(0xFFFF000000000002) | (quint64(code) << 16));
}

QByteArray styles(const QString &customFormat)
{
    QByteArray format;
    put(format, quint16(164));
    put(format, quint16(customFormat.size()));
    format.append(char(1));
    for (const QChar c : customFormat)
        put(format, quint16(c.unicode()));
    QByteArray records = record(0x041E, format);
    // The four XF records take these formats in order, so XF 3 is the cell XF that uses the custom
    // format numbered 164 above.
    const quint16 formats[] = {0, 0, 14, 164};
    for (int i = 0; i < 4; ++i) {
        QByteArray xf;
        put(xf, quint16(0)); // font
        put(xf, formats[i]);
        put(xf, quint16(i == 0 ? 0xFFF5 : 0x0001)); // the style XF, else a cell XF under it
        xf.append(14, '\0');
        records += record(0x00E0, xf);
    }
    return records;
}

QByteArray dateMode1904()
{
    QByteArray data;
    put(data, quint16(1));
    return record(0x0022, data);
}

} // namespace CraftedXls
