/*
 * Rewrites, in a ZIP file already on disk, the UTF-8 name bit of each entry's general-purpose
 * flags, in both its central directory record and its local header, from a list with one value per
 * entry in central directory order. The whole file is read into memory, patched in place and saved
 * through QSaveFile, so a failed write leaves the old file standing. A count that differs from the
 * list, a missing signature or an offset out of range makes it return false before anything is
 * written.
 */
#include "core/archive/ZipNameFlags.h"

#include "core/files/WholeFile.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {
constexpr quint32 centralSignature = 0x02014b50;
constexpr quint32 localSignature = 0x04034b50;
constexpr quint32 endSignature = 0x06054b50;
constexpr quint16 utf8Flag = 0x0800;
constexpr qsizetype endRecordSize = 22;

quint16 read16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 read32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

bool setFlag(QByteArray &bytes, qsizetype at, bool on)
{
    // Refuses any offset whose two bytes would fall outside the buffer, a negative one included.
    if (at < 0 || at + 2 > bytes.size())
        return false;
    quint16 flags = read16(bytes, at);
    flags = on ? quint16(flags | utf8Flag) : quint16(flags & ~utf8Flag);
    qToLittleEndian<quint16>(flags, bytes.data() + at);
    return true;
}
}

bool setEntryNameFlags(const QString &archive, const std::vector<bool> &utf8)
{
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    WholeFile read = ReadRestOfFile(file);
    file.close();
    if (!read)
        return false;
    QByteArray bytes = std::move(read.bytes);
    // The end record sits at the end of the file, so the last match is taken; read32 then confirms
    // the signature.
    const qsizetype end = bytes.lastIndexOf(QByteArray::fromHex("504b0506"));
    if (end < 0 || end + endRecordSize > bytes.size() || read32(bytes, end) != endSignature)
        return false;
    // In the end record the entry count is at offset 10 and the central directory offset at 16; a
    // count of 0xffff marks a ZIP64 archive, which is refused.
    const quint16 count = read16(bytes, end + 10);
    qsizetype at = read32(bytes, end + 16);
    if (count != utf8.size() || count == 0xffff)
        return false;
    for (quint16 i = 0; i < count; ++i) {
        if (at + 46 > end || read32(bytes, at) != centralSignature)
            return false;
        const qsizetype local = read32(bytes, at + 42);
        // The local header must lie before this central record and start with its own signature.
        if (local + 30 > at || read32(bytes, local) != localSignature)
            return false;
        if (!setFlag(bytes, at + 8, utf8[i]) || !setFlag(bytes, local + 6, utf8[i]))
            return false;
        // Steps past the 46-byte fixed record and its name, extra field and comment, whose lengths
        // sit at offsets 28, 30 and 32.
        at += 46 + read16(bytes, at + 28) + read16(bytes, at + 30) + read16(bytes, at + 32);
    }
    QSaveFile out(archive);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}
