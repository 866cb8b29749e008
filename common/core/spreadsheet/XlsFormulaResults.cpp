/*
 * Walks the raw BIFF record stream of an .xls workbook to recover the stored results of formula
 * cells. readGlobals reads the globals up to their EOF for the version, code page, date system,
 * style and format tables and each sheet's name and BOF offset. readSheet then starts at each
 * offset and pairs FORMULA records with the STRING record that carries a text result. RecordReader
 * splits the stream into records with their CONTINUE parts, UnicodeReader reads BIFF8 strings
 * across those parts, and any read past a record or the stream throws damaged.
 */
#include "core/spreadsheet/XlsFormulaResults.h"

#include "core/spreadsheet/ExcelSerialDate.h"
#include "core/spreadsheet/NumberFormatKind.h"
#include "core/spreadsheet/SpreadsheetError.h"
#include "core/text/GbkCodec.h"

#include <QtEndian>

#include <cstring>

namespace {

enum RecordType : quint16 {
    kFormula = 0x0006,
    kEndOfFile = 0x000A,
    kDateMode = 0x0022,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kExtendedFormat = 0x00E0,
    kString = 0x0207,
    kString5 = 0x0007,
    kFormat = 0x041E,
    kBeginOfFile = 0x0809,
};

constexpr quint16 kBiff8 = 0x0600;
constexpr quint16 kCodePageGbk = 936;

// Little-endian 16-bit read. Any position that would leave the array, negative ones included, is a
// damaged file rather than an out-of-bounds access.
quint16 u16(const QByteArray &bytes, qsizetype at)
{
    if (at < 0 || at + 2 > bytes.size())
        throw SpreadsheetError::damaged();
    return quint16(quint8(bytes.at(at)) | quint8(bytes.at(at + 1)) << 8);
}

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return quint32(u16(bytes, at)) | quint32(u16(bytes, at + 2)) << 16;
}

// One record with the CONTINUE records that carry the rest of it.
struct Record
{
    quint16 type = 0;
    QList<QByteArray> parts;
    const QByteArray &data() const { return parts.first(); }
};

class RecordReader
{
public:
    RecordReader(const QByteArray &stream, qsizetype at) : m_stream(stream), m_at(at) {}
    bool atEnd() const { return m_at + 4 > m_stream.size(); }

    Record next()
    {
        // The type comes first. CONTINUE records that follow directly are appended as further
        // parts, so data() is only the first part.
        Record record{quint16(u16(m_stream, m_at)), {}};
        record.parts << take();
        while (!atEnd() && u16(m_stream, m_at) == kContinue)
            record.parts << take();
        return record;
    }

private:
    QByteArray take()
    {
        // Header bytes 2–3 hold the body length, and a length beyond the stream throws before
        // anything is copied.
        const quint16 length = u16(m_stream, m_at + 2);
        if (m_at + 4 + length > m_stream.size())
            throw SpreadsheetError::damaged();
        const QByteArray data = m_stream.mid(m_at + 4, length);
        m_at += 4 + length;
        return data;
    }

    const QByteArray &m_stream;
    qsizetype m_at;
};

// Reads characters of a BIFF8 string that may go on in CONTINUE records, where each part
// starts again with its own flags byte (8-bit or 16-bit characters).
class UnicodeReader
{
public:
    UnicodeReader(const Record &record, qsizetype at) : m_record(record), m_at(at) {}

    quint8 byte()
    {
        // Unlike characters(), a byte read at a part's end moves to the next part without reading
        // a new flags byte.
        nextPartIfDone();
        return quint8(part()[m_at++]);
    }
    quint16 word()
    {
        // A word never crosses parts; one split across a CONTINUE boundary throws through u16.
        const quint16 value = u16(part(), m_at);
        m_at += 2;
        return value;
    }

    // count characters after their flags byte; rich-text runs and phonetic data are skipped.
    QString characters(int count, quint8 flags)
    {
        QString text;
        bool wide = flags & 0x01;
        while (text.size() < count) {
            // An exhausted part makes the loop read the next part's flags byte, so the width can
            // change mid-string. Running out of parts before count characters throws.
            if (m_at >= part().size()) {
                ++m_part;
                m_at = 0;
                if (m_part >= m_record.parts.size())
                    throw SpreadsheetError::damaged();
                wide = quint8(part()[m_at++]) & 0x01;
                continue;
            }
            if (wide) {
                text.append(QChar(word()));
            } else {
                text.append(QChar(quint8(part()[m_at++])));
            }
        }
        return text;
    }

    QString unicodeString(bool longCount)
    {
        // The count is 16-bit for FORMAT and STRING records and 8-bit for sheet names. It counts
        // characters, not bytes.
        const int count = longCount ? word() : byte();
        const quint8 flags = byte();
        if (flags & 0x08)
            word(); // rich-text run count
        // Only the size fields of these extras are stepped over. The runs and phonetic bytes come
        // after the characters and are never reached.
        if (flags & 0x04) {
            u32(part(), m_at); // phonetic size
            m_at += 4;
        }
        return characters(count, flags);
    }

private:
    const QByteArray &part() const { return m_record.parts[m_part]; }
    void nextPartIfDone()
    {
        if (m_at < part().size())
            return;
        if (++m_part >= m_record.parts.size())
            throw SpreadsheetError::damaged();
        m_at = 0;
    }

    const Record &m_record;
    qsizetype m_part = 0;
    qsizetype m_at;
};

struct Globals
{
    // Taken from the first BOF. Only kBiff8 selects the Unicode string layouts; every other
    // version uses the byte strings.
    quint16 version = kBiff8;
    bool gbk = false;
    DateSystem dates = DateSystem::From1900;
    QList<quint16> formatOfStyle;      // XF index -> number format id
    QHash<quint16, QString> formatCodes; // number format id -> code written in the file
    QList<std::pair<quint32, QString>> sheets; // BOF offset, name
};

QString byteString(const QByteArray &bytes, bool gbk)
{
    // Byte strings of older versions are GBK when the code page record says kCodePageGbk, else
    // Latin-1.
    return gbk ? fromGbk(bytes) : QString::fromLatin1(bytes);
}

Globals readGlobals(const QByteArray &stream)
{
    Globals globals;
    RecordReader reader(stream, 0);
    if (reader.atEnd())
        throw SpreadsheetError::damaged();
    const Record first = reader.next();
    if (first.type != kBeginOfFile)
        throw SpreadsheetError::damaged();
    globals.version = u16(first.data(), 0);
    const bool biff8 = globals.version == kBiff8;
    while (!reader.atEnd()) {
        const Record record = reader.next();
        const QByteArray &data = record.data();
        switch (record.type) {
        case kEndOfFile:
            // The globals end at their own EOF. The sheet substreams after it are reached only
            // through their BOUNDSHEET offsets.
            return globals;
        case kCodePage:
            globals.gbk = u16(data, 0) == kCodePageGbk;
            break;
        case kDateMode:
            globals.dates = u16(data, 0) == 1 ? DateSystem::From1904 : DateSystem::From1900;
            break;
        case kExtendedFormat:
            // One entry per XF record in file order, so the list index is the XF index that cells
            // refer to. Bytes 2–3 hold its format id.
            globals.formatOfStyle << u16(data, 2);
            break;
        case kFormat:
            if (biff8) {
                UnicodeReader text(record, 2);
                // A BIFF8 FORMAT has the id, then a string with a 16-bit count from byte 2. Older
                // versions have an 8-bit count at byte 2 and the bytes from 3, and mid() clips a
                // count that overruns the body.
                globals.formatCodes.insert(u16(data, 0), text.unicodeString(true));
            } else {
                const int count = data.size() > 2 ? quint8(data[2]) : 0;
                globals.formatCodes.insert(u16(data, 0), byteString(data.mid(3, count), globals.gbk));
            }
            break;
        case kBoundSheet: {
            // A BOUNDSHEET holds the absolute stream offset of the sheet's BOF, then the name from
            // byte 6 with an 8-bit count.
            const quint32 offset = u32(data, 0);
            QString name;
            if (biff8) {
                UnicodeReader text(record, 6);
                name = text.unicodeString(false);
            } else {
                const int count = data.size() > 6 ? quint8(data[6]) : 0;
                name = byteString(data.mid(7, count), globals.gbk);
            }
            globals.sheets.append({offset, name});
            break;
        }
        default:
            break;
        }
    }
    return globals;
}

SheetCell::Kind kindOfStyle(const Globals &globals, quint16 style)
{
    if (style >= globals.formatOfStyle.size())
        return SheetCell::Kind::Number;
    const quint16 format = globals.formatOfStyle[style];
    const auto code = globals.formatCodes.constFind(format);
    // A format code the file defines wins over the built-in meaning of the same id.
    return code != globals.formatCodes.cend() ? KindOfNumberFormat(*code) : KindOfBuiltInFormat(format);
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERROR");
    }
}

QList<XlsFormulaCell> readSheet(const QByteArray &stream, quint32 offset, const Globals &globals)
{
    RecordReader reader(stream, offset);
    if (reader.atEnd() || reader.next().type != kBeginOfFile)
        throw SpreadsheetError::damaged();
    QList<XlsFormulaCell> cells;
    std::optional<XlsFormulaCell> awaitingText;
    int depth = 1; // charts embedded in the sheet have their own BOF and EOF
    // The loop stops at the EOF that brings depth back to 0, which is the sheet's own, or at the
    // end of the stream.
    while (!reader.atEnd() && depth > 0) {
        const Record record = reader.next();
        const QByteArray &data = record.data();
        switch (record.type) {
        case kBeginOfFile:
            ++depth;
            break;
        case kEndOfFile:
            --depth;
            break;
        case kFormula: {
            if (depth != 1)
                break;
            // 14 bytes reach through the 8-byte result field at bytes 6–13 that the code below
            // reads.
            if (data.size() < 14)
                throw SpreadsheetError::damaged();
            XlsFormulaCell formula{u16(data, 0), u16(data, 2), {}};
            const quint16 style = u16(data, 4);
            // 0xFFFF in bytes 12–13 means the result field is not a double. Byte 6 then gives the
            // result type, and byte 8 the boolean or error code.
            if (u16(data, 12) == 0xFFFF) {
                switch (quint8(data[6])) {
                case 0: // the text follows in a STRING record
                    // Only the latest text formula waits; a second one before any STRING record
                    // replaces it.
                    awaitingText = formula;
                    break;
                case 1:
                    formula.cell = SheetCell::boolean(data[8] != 0);
                    cells << formula;
                    break;
                case 2:
                    formula.cell = SheetCell::error(errorText(quint8(data[8])));
                    cells << formula;
                    break;
                default: // an empty text
                    break;
                }
                break;
            }
            double value = 0;
            // Otherwise the eight bytes from byte 6 are the little-endian double result. memcpy
            // avoids an unaligned read.
            std::memcpy(&value, data.constData() + 6, sizeof value);
            value = qFromLittleEndian(value);
            formula.cell = SheetCell::number(value);
            const SheetCell::Kind kind = kindOfStyle(globals, style);
            // A date or time style turns the number into a date cell when CellFromSerial accepts
            // it; otherwise it stays a number.
            if (kind != SheetCell::Kind::Number) {
                if (const std::optional<SheetCell> date = CellFromSerial(value, kind, globals.dates))
                    formula.cell = *date;
            }
            cells << formula;
            break;
        }
        case kString:
        case kString5:
            // A STRING record counts only when it follows a text formula in the sheet itself, not
            // in an embedded chart.
            if (depth != 1 || !awaitingText)
                break;
            if (globals.version == kBiff8) {
                UnicodeReader text(record, 0);
                awaitingText->cell = SheetCell::text(text.unicodeString(true));
            } else {
                // A pre-BIFF8 STRING has a 16-bit byte count at 0 and the bytes from 2, decoded by
                // the code page.
                const quint16 count = u16(data, 0);
                awaitingText->cell = SheetCell::text(byteString(data.mid(2, count), globals.gbk));
            }
            // An empty text result adds no cell, like the empty-text result type in the FORMULA
            // case.
            if (!awaitingText->cell.textValue().isEmpty())
                cells << *awaitingText;
            awaitingText.reset();
            break;
        default:
            break;
        }
    }
    return cells;
}

} // namespace

QList<XlsFormulaSheet> ReadXlsFormulaResults(const QByteArray &workbookStream)
{
    const Globals globals = readGlobals(workbookStream);
    QList<XlsFormulaSheet> sheets;
    // Sheets come in BOUNDSHEET order, each read from its own offset with the shared globals.
    for (const auto &[offset, name] : globals.sheets)
        sheets.append({name, readSheet(workbookStream, offset, globals)});
    return sheets;
}
