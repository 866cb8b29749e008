/*
 * Fills a batch's compact storage. Texts get uniform line ends and go, zero-ended, into one shared
 * UTF-8 buffer, and the cell keeps only their start offset. Every other value becomes a double
 * tagged with its kind. addCell sorts a general SheetCell into those kinds and falls back to text
 * for values that have no number form.
 */
#include "core/spreadsheet/SheetCellBatch.h"

#include "core/spreadsheet/ExcelSerialDate.h"

#include <cmath>
#include <cstring>

void SheetCellBatch::clear()
{
    m_cells.clear();
    m_rowEnds.clear();
    m_texts.resize(0); // keeps its room
}

void SheetCellBatch::addText(std::uint32_t column, QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return;
    // The offset is taken before appending, so text() later finds this cell's bytes. It stays
    // valid as the buffer grows because it is an index, not a pointer.
    const qsizetype start = m_texts.size();
    bool multiLine = false;
    // Fast path: with no carriage return the bytes go in unchanged. Otherwise "a\r\nb\rc" becomes
    // "a\nb\nc" and the cell is marked to wrap.
    if (!std::memchr(utf8.data(), '\r', size_t(utf8.size()))) {
        m_texts.append(utf8.data(), utf8.size());
        multiLine = std::memchr(utf8.data(), '\n', size_t(utf8.size())) != nullptr;
    } else {
        // "\r\n" and a lone "\r" are both one line end.
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const char c = utf8[i];
            if (c == '\r') {
                if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                    ++i;
                m_texts.append('\n');
                multiLine = true;
            } else {
                multiLine = multiLine || c == '\n';
                m_texts.append(c);
            }
        }
    }
    // The terminator lets the writer hand text() on as a C string.
    m_texts.append('\0');
    Cell &cell = m_cells.emplace_back();
    cell.kind = multiLine ? Kind::WrappedText : Kind::Text;
    cell.column = column;
    cell.textStart = start;
}

void SheetCellBatch::addCell(std::uint32_t column, const SheetCell &cell)
{
    switch (cell.kind()) {
    case SheetCell::Kind::Empty:
        return;
    case SheetCell::Kind::Number:
        if (!std::isfinite(cell.numberValue())) // no number the file can hold
            return addText(column, cell.toText().toUtf8());
        if (cell.isAmount())
            return addAmount(column, cell.numberValue());
        return addNumber(column, cell.numberValue());
    case SheetCell::Kind::Boolean:
        return addBoolean(column, cell.booleanValue());
    case SheetCell::Kind::Date:
    case SheetCell::Kind::DateTime:
    case SheetCell::Kind::Time:
        if (const std::optional<double> serial = SerialFromCell(cell)) {
            const Kind kind = cell.kind() == SheetCell::Kind::Date ? Kind::Date
                              : cell.kind() == SheetCell::Kind::Time ? Kind::Time
                                                                     : Kind::DateTime;
            return addValue(kind, column, *serial);
        }
        return addText(column, cell.toText().toUtf8()); // before 1900
    case SheetCell::Kind::Text:
    case SheetCell::Kind::Error:
        return addText(column, cell.textValue().toUtf8());
    }
}
