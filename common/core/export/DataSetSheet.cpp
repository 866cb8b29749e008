/*
 * Turns a data set into sheet header labels and a batch source that the sheet writer pulls rows
 * from. Rows already in memory go through cellOf; rows still on the database statement go through
 * addStored, which writes the common pairs of kind and stored type straight into the batch and
 * otherwise rebuilds the memory value, so both paths give the same cell. The source keeps one
 * shared reader across calls and pauses it after any piece of reading that lasts kPieceMs or more.
 */
#include "core/export/DataSetSheet.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/FieldValue.h"
#include "core/dataset/StoredRowStatement.h"
#include "core/money/Currency.h"
#include "core/spreadsheet/ExcelSerialDate.h"

#include <QElapsedTimer>

#include <cmath>

namespace {
// Integers above this lose digits as a double.
constexpr qint64 kExactDoubleLimit = qint64(1) << 53;
// How long a piece of an export reads on one statement.
constexpr qint64 kPieceMs = 200;

// Chooses the cell by the field's kind: NULL is always an empty cell, and blobs are never
// exported.
SheetCell cellOf(FieldKind kind, const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (kind) {
    case FieldKind::Text:
        return SheetCell::text(value.toString());
    case FieldKind::Integer: {
        const qint64 number = value.toLongLong();
        // Beyond 2^53 a double cannot hold every integer, so 9007199254740993 is written as text
        // to keep its last digit.
        if (number > kExactDoubleLimit || number < -kExactDoubleLimit)
            return SheetCell::text(QString::number(number));
        return SheetCell::number(double(number));
    }
    case FieldKind::Float:
        return SheetCell::number(value.toDouble());
    case FieldKind::Currency:
        // SheetCell::amount takes the raw units; the stored path below instead hands addAmount the
        // units divided by 10000.
        return SheetCell::amount(value.value<Currency>().units());
    case FieldKind::Date:
        return SheetCell::date(value.toDate());
    case FieldKind::DateTime: {
        // As the grid shows and the table stores it: a moment without a time of day is a date
        // (bill dates live in datetime columns).
        const QDateTime moment = value.toDateTime();
        // A moment at exactly midnight becomes a date cell; any other time of day makes a
        // date-time cell.
        return moment.time() == QTime(0, 0) ? SheetCell::date(moment.date()) : SheetCell::dateTime(moment);
    }
    case FieldKind::Boolean:
        return SheetCell::boolean(value.toBool());
    case FieldKind::Blob:
        return {};
    }
    return {};
}

// A stored "yyyy-MM-dd" from 1900-03-01 on (where serials count plainly); nothing for anything else.
std::optional<QDate> plainStoredDate(QByteArrayView text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int part = 0; part < 3; ++part) {
        for (int i = starts[part]; i < starts[part] + lengths[part]; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            parts[part] = parts[part] * 10 + (text[i] - '0');
        }
    }
    const QDate date(parts[0], parts[1], parts[2]);
    // Earlier days, where serials do not count plainly, take the general path instead.
    if (!date.isValid() || date < QDate(1900, 3, 1))
        return std::nullopt;
    return date;
}

// A value as the statement holds it, into the batch as cellOf would make it from its memory
// form: the usual pairs of kind and stored type directly, anything else through the memory form.
void addStored(SheetCellBatch &batch, std::uint32_t column, FieldKind kind, const StoredRowStatement &row, int index)
{
    using Type = StoredRowStatement::Type;
    // Every handled case returns after adding its cell; a break means the pair is not handled
    // directly and falls through to the general conversion at the end.
    const Type type = row.type(index);
    if (type == Type::Null)
        return;
    switch (kind) {
    case FieldKind::Text:
        if (type == Type::Text) {
            // Invalid UTF-8 takes the general path rather than being added raw.
            if (const QByteArrayView text = row.utf8(index); text.isValidUtf8())
                return batch.addText(column, text);
        }
        break;
    case FieldKind::Integer:
        if (type == Type::Integer) {
            if (const qint64 number = row.integer(index); number <= kExactDoubleLimit && number >= -kExactDoubleLimit)
                return batch.addNumber(column, double(number));
        }
        break;
    case FieldKind::Float:
        if (type == Type::Integer)
            return batch.addNumber(column, double(row.integer(index)));
        // Infinite and NaN reals take the general path.
        if (type == Type::Float && std::isfinite(row.real(index)))
            return batch.addNumber(column, row.real(index));
        break;
    case FieldKind::Currency:
        // Both numeric forms return here: a value that Currency cannot hold in range adds no cell,
        // which leaves that cell empty.
        if (type == Type::Integer || type == Type::Float) {
            const std::optional<Currency> amount = type == Type::Integer ? Currency::fromIntegerInRange(row.integer(index))
                                                                         : Currency::fromDoubleInRange(row.real(index));
            // Units are divided by 10000, so 125000 units are written as 12.5.
            if (amount)
                batch.addAmount(column, double(amount->units()) / 10000.0);
            return;
        }
        break;
    case FieldKind::Date:
    case FieldKind::DateTime:
        if (type == Type::Text) {
            // Any text that plainStoredDate rejects takes the general path.
            if (const std::optional<QDate> date = plainStoredDate(row.utf8(index)))
                return batch.addDateSerial(column, *SerialFromDate(*date));
        }
        break;
    case FieldKind::Boolean:
        if (type == Type::Integer)
            return batch.addBoolean(column, row.integer(index) != 0);
        break;
    case FieldKind::Blob:
        return;
    }
    // The general path rebuilds the memory value with fieldValueFromStored and converts it as
    // memory rows are converted.
    batch.addCell(column, cellOf(kind, fieldValueFromStored(kind, row.storedValue(index))));
}
} // namespace

QStringList SheetHeaderOfDataSet(const DataSet &dataSet)
{
    QStringList header;
    for (const DataField *field : dataSet.fields())
        header.append(field->displayLabel());
    return header;
}

SheetBatchSource SheetBatchSourceOfDataSet(const DataSet &dataSet)
{
    // An inactive set yields a source that reports no rows on its first call.
    if (!dataSet.isActive())
        return [](SheetCellBatch &) { return false; };
    struct Column
    {
        FieldKind kind;
        int index;
    };
    std::vector<Column> columns;
    // Kind and index are captured once, so later calls never look at the field objects.
    for (const DataField *field : dataSet.fields())
        columns.push_back({field->kind(), field->index()});
    struct Reading
    {
        explicit Reading(const DataSet &set) : reader(set) {}
        DataSet::RowReader reader;
        QElapsedTimer piece;
    };
    // Shared, so every copy of the lambda uses the one reader and timer across calls.
    auto reading = std::make_shared<Reading>(dataSet);
    return [reading, columns](SheetCellBatch &batch) {
        DataSet::RowReader &reader = reading->reader;
        // The timer starts with the first batch after each pause.
        if (!reading->piece.isValid())
            reading->piece.start();
        while (!batch.isFull()) {
            // Reads one row per pass, in whichever form the reader holds it, and closes it with
            // endRow.
            switch (reader.advance()) {
            case DataSet::RowReader::Form::End:
                return false;
            case DataSet::RowReader::Form::Memory:
                for (size_t column = 0; column < columns.size(); ++column)
                    batch.addCell(std::uint32_t(column), cellOf(columns[column].kind, reader.memoryRow().value(columns[column].index)));
                break;
            case DataSet::RowReader::Form::Stored:
                for (size_t column = 0; column < columns.size(); ++column)
                    addStored(batch, std::uint32_t(column), columns[column].kind, reader.storedRow(), columns[column].index);
                break;
            }
            batch.endRow();
        }
        // The writing takes longer than the reading: the statement ends now and then, so that
        // another program's save waits for one piece at most.
        if (reading->piece.elapsed() >= kPieceMs) {
            reader.pause();
            reading->piece.invalidate();
        }
        // True means more rows may follow.
        return true;
    };
}
