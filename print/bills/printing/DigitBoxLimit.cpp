/*
 * Checks that every amount of a bill fits the digit boxes its format gives it. DigitBoxRefusal
 * walks the format's placed page fields in order and checks header amount fields on the bill's
 * header row. Each grid goes to gridRefusal, which checks that grid's amount columns over its
 * detail rows. The first misfit becomes a refusal text naming the amount, format, field and limit.
 * FitsDigitBoxes decides a single amount by formatting it into the boxes.
 */
#include "bills/printing/DigitBoxLimit.h"

#include "bills/printing/PrintBoxes.h"
#include "core/convert/AmountRangeError.h"
#include "core/convert/Convert.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/FieldValue.h"
#include "core/template/TemplateDocument.h"

namespace {

std::optional<Currency> amountOf(const DataField *field, const QVariant &value)
{
    // Only currency fields count; a missing field, NULL or an unconvertible value gives no amount,
    // so empty amounts are never refused.
    if (!field || field->kind() != FieldKind::Currency)
        return std::nullopt;
    const std::optional<QVariant> converted = fieldValueFromInput(FieldKind::Currency, value);
    if (!converted || converted->isNull())
        return std::nullopt;
    return converted->value<Currency>();
}

QString refusal(const QString &noteName, const TemplateField &box, Currency amount)
{
    const int count = DigitBoxCount(box.digitalCount.value_or(0));
    // The limit shown is empty when DigitBoxCapacity gives none.
    const std::optional<Currency> most = DigitBoxCapacity(count);
    return QStringLiteral("金额%1超出单据格式“%2”的金额格子：“%3”只有%4格，最大金额为%5元")
        .arg(amount.toFixed(2), noteName, box.caption.trimmed())
        .arg(count)
        .arg(most ? most->toFixed(2) : QString());
}

// The first amount of the rows that does not fit its boxes.
QString gridRefusal(const TemplateDocument &format, const QString &noteName, const TemplateField &grid, const BillData &bill)
{
    for (const DetailRows &rows : bill.details) {
        // Only active detail sets tagged like the grid are checked, over the same row range the
        // grid prints.
        if (!rows.set || rows.set->tag() != grid.tag || !rows.set->isActive())
            continue;
        const int end = rows.count < 0 ? rows.set->recordCount() : std::min(rows.set->recordCount(), rows.first + rows.count);
        for (const TemplateField &column : format.placedFields(grid.tag)) {
            // Non-amount columns and columns without a data field get a null field, which ends the
            // row loop at once; each column is checked over all its rows before the next.
            const DataField *field = column.kind == ekAmount ? rows.set->findField(column.column()) : nullptr;
            for (int row = rows.first; field && row < end; ++row) {
                const std::optional<Currency> amount = amountOf(field, rows.set->value(row, field));
                if (amount && !FitsDigitBoxes(*amount, column.digitalCount.value_or(0)))
                    return refusal(noteName, column, *amount);
            }
        }
    }
    return {};
}

} // namespace

bool FitsDigitBoxes(Currency amount, int count)
{
    try {
        // SmallmoneyStr formats the amount into the box count; the result counts as fitting when
        // it is empty or starts with something other than a digit.
        const QString beyond = SmallmoneyStr(amount, DigitBoxCount(count));
        return beyond.isEmpty() || !beyond.front().isDigit();
    } catch (const AmountRangeError &) {
        // Negative amounts have no figures in boxes; the amount beyond every box does not fit.
        return amount.units() < 0;
    }
}

QString DigitBoxRefusal(const TemplateDocument &format, const QString &noteName, const BillData &bill)
{
    // An empty or inactive header leaves headerRow at -1: header amounts are then skipped, while
    // grids are still checked.
    const bool active = bill.header && bill.header->isActive() && bill.header->recordCount() > 0;
    const int headerRow = !active ? -1 : bill.headerRow >= 0 ? bill.headerRow : bill.header->recNo() - 1;
    for (const TemplateField &field : format.placedFields(0)) {
        // Grids are checked where they stand among the page fields, so the refusal reported
        // follows placing order.
        if (field.isGrid()) {
            if (const QString grid = gridRefusal(format, noteName, field, bill); !grid.isEmpty())
                return grid;
            continue;
        }
        if (field.kind != ekAmount || headerRow < 0)
            continue;
        const DataField *column = bill.header->findField(field.column());
        const std::optional<Currency> amount = amountOf(column, bill.header->value(headerRow, column));
        if (amount && !FitsDigitBoxes(*amount, field.digitalCount.value_or(0)))
            return refusal(noteName, field, *amount);
    }
    return {};
}
