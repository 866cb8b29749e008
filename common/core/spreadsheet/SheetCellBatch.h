#pragma once

#include "core/spreadsheet/SheetCell.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

// Rows of cells on their way to a sheet file, held compactly: every text in one UTF-8 buffer,
// every cell a small record. A batch is filled, written and cleared again, so a long export
// allocates nothing per row or cell once the first batch has grown.
class SheetCellBatch
{
public:
    // How the file holds a cell: the writer's formats follow from it.
    enum class Kind : std::uint8_t { Text, WrappedText, Number, Amount, Boolean, Date, DateTime, Time };
    struct Cell
    {
        Kind kind;
        std::uint32_t column;
        union {
            double number;       // numbers, amounts, booleans (0/1), date serials
            qsizetype textStart; // texts: where its zero-ended UTF-8 starts in the buffer
        };
    };

    explicit SheetCellBatch(int rowCapacity = 256) : m_rowCapacity(rowCapacity) {}

    void clear();
    bool isFull() const { return int(m_rowEnds.size()) >= m_rowCapacity; }
    int rowCount() const { return int(m_rowEnds.size()); }
    // Cells of row `row` of this batch, in column order.
    const Cell *rowBegin(int row) const { return m_cells.data() + (row == 0 ? 0 : m_rowEnds[size_t(row - 1)]); }
    const Cell *rowEnd(int row) const { return m_cells.data() + m_rowEnds[size_t(row)]; }
    const char *text(const Cell &cell) const { return m_texts.constData() + cell.textStart; }

    // The cells added since the last endRow() make one row; columns left out are empty.
    void endRow() { m_rowEnds.push_back(m_cells.size()); }

    // Line ends become "\n"; a text of several lines wraps. An empty text is an empty cell.
    void addText(std::uint32_t column, QByteArrayView utf8);
    void addNumber(std::uint32_t column, double value) { addValue(Kind::Number, column, value); }
    void addAmount(std::uint32_t column, double value) { addValue(Kind::Amount, column, value); }
    void addBoolean(std::uint32_t column, bool value) { addValue(Kind::Boolean, column, value ? 1.0 : 0.0); }
    // A date from 1900-03-01 on, as a serial; other dates go through addCell.
    void addDateSerial(std::uint32_t column, double serial) { addValue(Kind::Date, column, serial); }
    // Any cell as the file holds it: numbers that no file can hold and dates before 1900 as text.
    void addCell(std::uint32_t column, const SheetCell &cell);

private:
    void addValue(Kind kind, std::uint32_t column, double value)
    {
        Cell &cell = m_cells.emplace_back();
        cell.kind = kind;
        cell.column = column;
        cell.number = value;
    }

    int m_rowCapacity;
    std::vector<Cell> m_cells;
    std::vector<size_t> m_rowEnds;
    QByteArray m_texts;
};
