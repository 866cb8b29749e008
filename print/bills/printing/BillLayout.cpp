/*
 * Turns a print format and a bill's data into positioned print items. The constructor walks the
 * format's placed page fields once and keeps plain texts, printable bound fields, and grids with
 * their printed columns. It also resolves each field's font and alignment up front. layOut then
 * reads the bill's header row for each kept field and the detail set tagged like each grid. Layout
 * appends one item per non-empty text, and amounts and spaced strings become one item per box. A
 * BillLayout can be built once and laid out for many bills.
 */
#include "bills/printing/BillLayout.h"

#include "bills/printing/PrintBoxes.h"
#include "bills/printing/PrintTextForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/DisplayFormat.h"
#include "core/dataset/FieldValue.h"
#include "core/formula/WordBits.h"
#include "core/printfun/Alignment.h"
#include "core/printfun/FontInfo.h"
#include "core/template/EditKindIndex.h"

#include <cmath>

namespace {

const QString kTick = QStringLiteral("√");
// Tick marks print bold at this size, whatever the field's own font.
constexpr int kTickPointSize = 12;

bool isKind(const TemplateField &field, EditKindIndex kind)
{
    return field.kind == kind;
}

// One row of a data set; a set without rows reads as NULL everywhere.
struct RowView
{
    const DataSet *set = nullptr;
    // -1 when the header is missing or inactive: value() then gives NULL, so bound fields print
    // empty instead of reading a row.
    int row = -1;

    const DataField *field(const QString &name) const
    {
        // Null for an empty column name or a missing set, and Layout::field then prints the
        // caption instead.
        return set && !name.isEmpty() ? set->findField(name) : nullptr;
    }
    QVariant value(const DataField *field) const
    {
        return row >= 0 ? set->value(row, field) : QVariant();
    }
};

template <typename T>
T as(FieldKind kind, const QVariant &value, T fallback)
{
    // The fallback covers both input that cannot be converted to the kind and input that converts
    // to NULL, e.g. an empty amount gives Currency().
    const std::optional<QVariant> converted = fieldValueFromInput(kind, value);
    return converted && !converted->isNull() ? converted->value<T>() : fallback;
}

// Amounts with every digit they hold, at least two decimals (a price of 12.345 prints as
// stored); everything else in its plain text form; NULL is the empty text.
QString cellText(const DataField *field, const QVariant &value)
{
    if (field->kind() == FieldKind::Currency)
        return value.isNull() ? QString() : AmountTextAtLeast(value.value<Currency>(), 2);
    return fieldValueText(field->kind(), value);
}

QFont fieldFont(const TemplateField &field)
{
    // A field without its own font uses the decoded default font info.
    return field.font ? field.font->toFont() : *DecodeFontInfo(DefaultFontInfo());
}

// Whether a tick field is ticked; none for fields of other kinds.
std::optional<bool> tickState(const TemplateField &field, const DataField *column, const QVariant &value)
{
    // A plain tick reads the value as a boolean; NULL or an unconvertible value is unticked.
    if (isKind(field, ekTick))
        return as<bool>(FieldKind::Boolean, value, false);
    // Ticked when the cell text equals the caption, both trimmed: a caption " Cash" ticks for a
    // cell reading "Cash ".
    if (isKind(field, ekMultiTick))
        return cellText(column, value).trimmed() == field.caption.trimmed();
    // The value is cut to 16 bits and the caption is read as an integer (0 when it is not one);
    // IsIntegerDigValue1 decides from the two.
    if (isKind(field, ekMultiTick2))
        return IsIntegerDigValue1(quint16(as<qint64>(FieldKind::Integer, value, 0)), field.caption.trimmed().toInt());
    return std::nullopt;
}

class Layout
{
public:
    explicit Layout(QList<PrintItem> &items) : m_items(items) {}

    void text(const QString &text, const QRect &rect, const QFont &font, int flags, const QString &textForm)
    {
        // Text forms run after the value has become text; an empty result adds no item, so NULL
        // values and unticked ticks leave nothing on the page.
        const QString printed = ApplyTextForm(text, textForm);
        if (!printed.isEmpty())
            m_items.append({printed, rect, font, flags});
    }

    void boxes(const QList<PrintBox> &boxes, int x, int y, int height, const QFont &font, const QString &textForm)
    {
        // Each box is its own centred item; box x positions are relative to the field's left edge.
        for (const PrintBox &box : boxes)
            text(box.text, QRect(x + box.x, y, box.width, height), font, DT_CENTER + DT_VCENTER, textForm);
    }

    void field(const BillLayout::Field &placed, const RowView &header)
    {
        const TemplateField &field = placed.field;
        QFont font = placed.font;
        const int flags = placed.flags;
        const QRect rect = field.rect.toRect();
        const DataField *column = header.field(field.column());
        // With no bound column (none named, none found, or no header set) the caption prints as
        // fixed text.
        if (!column) {
            text(field.caption, rect, font, flags, field.textForm);
            return;
        }
        const QVariant value = header.value(column);
        // Boxes sit in the middle of the field's height, measured with the font's point size.
        const int boxTop = rect.y() + (rect.height() - font.pointSize()) / 2;
        // A missing digit count passes 0 to the box builders.
        const int digits = field.digitalCount.value_or(0);
        if (isKind(field, ekAmount)) {
            boxes(DigitBoxes(as<Currency>(FieldKind::Currency, value, Currency()), rect.width(), digits),
                  rect.x(), boxTop, rect.height(), font, field.textForm);
        } else if (isKind(field, ekSpacedString)) {
            boxes(SpacedBoxes(cellText(column, value).trimmed(), rect.width(), digits), rect.x(), boxTop,
                  rect.height(), font, field.textForm);
        } else if (const std::optional<bool> ticked = tickState(field, column, value)) {
            font.setBold(true);
            font.setPointSize(kTickPointSize);
            text(*ticked ? kTick : QString(), rect, font, flags, field.textForm);
        } else {
            text(cellText(column, value).trimmed(), rect, font, flags, field.textForm);
        }
    }

    void grid(const BillLayout::Field &placed, const DetailRows &detail)
    {
        const TemplateField &grid = placed.field;
        const QList<BillLayout::Field> &gridColumns = placed.columns;
        const DataSet *rows = detail.set;
        // A grid without a matching detail set, or with no rows, prints nothing.
        if (!rows || rows->isEmpty())
            return;
        const int first = detail.first;
        // count < 0 means every row from first to the end; otherwise the range is clipped to the
        // set, e.g. first 10 and count 5 in 12 rows prints rows 10 and 11.
        const int end = detail.count < 0 ? rows->recordCount() : std::min(rows->recordCount(), first + detail.count);
        // At least one line, so the divisions below never divide by zero.
        const int lines = std::max(1, grid.gridLineNum.value_or(0));
        const int height = grid.rect.height.value;
        const int rowHeight = height / lines;
        // Row tops advance by the fractional step and are rounded per row, so they do not drift:
        // height 100 over 3 lines puts tops at 0, 33 and 67, while each row is 33 high.
        const double step = double(height) / lines;
        QList<const DataField *> columns;
        // Data columns are looked up once by name, in gridColumns order, and indexed by c below.
        for (const BillLayout::Field &column : gridColumns)
            columns.append(rows->fieldByName(column.field.column()));
        for (int row = first; row < end; ++row) {
            const int y = grid.rect.y.value + int(std::nearbyint((row - first) * step));
            for (qsizetype c = 0; c < gridColumns.size(); ++c) {
                const TemplateField &column = gridColumns.at(c).field;
                const QVariant value = rows->value(row, columns.at(c));
                const QFont &font = gridColumns.at(c).font;
                const int x = column.rect.x.value;
                const int width = column.rect.width.value;
                // Grid amount boxes fill the row's height from its top, unlike header boxes, which
                // are centred by point size.
                if (isKind(column, ekAmount)) {
                    boxes(DigitBoxes(as<Currency>(FieldKind::Currency, value, Currency()), width,
                                     column.digitalCount.value_or(0)),
                          x, y, rowHeight, font, column.textForm);
                } else {
                    text(cellText(columns.at(c), value).trimmed(), QRect(x, y, width, rowHeight), font,
                         gridColumns.at(c).flags, column.textForm);
                }
            }
        }
    }

private:
    QList<PrintItem> &m_items;
};

DetailRows detailOf(const BillData &bill, int gridTag)
{
    for (const DetailRows &rows : bill.details) {
        // The first detail set whose tag equals the grid's tag feeds it; no match gives an empty
        // DetailRows, and its null set makes the grid print nothing.
        if (rows.set && rows.set->tag() == gridTag)
            return rows;
    }
    return {};
}

BillLayout::Field placedField(const TemplateField &field)
{
    // Font and alignment are resolved once per field here, so each layOut reuses them.
    return {field, fieldFont(field), GetAlignIntValueByStr(field.xAlign, field.yAlign), {}};
}

} // namespace

BillLayout::BillLayout(const PrintTemplate &tpl)
{
    for (const TemplateField &field : tpl.document.placedFields(0)) {
        // Fields without a column are skipped unless they are plain text; grids are kept whatever
        // needPrint says, and other fields only when needPrint is set.
        if (!isKind(field, ekPlainText) && field.column().isEmpty())
            continue;
        if (isKind(field, ekGrid)) {
            Field grid = placedField(field);
            // Only the grid's printed columns are laid out.
            for (const TemplateField &column : tpl.document.printedColumns(field.tag))
                grid.columns.append(placedField(column));
            m_fields.append(std::move(grid));
        } else if (field.needPrint) {
            m_fields.append(placedField(field));
        }
    }
}

QList<PrintItem> BillLayout::layOut(const BillData &bill) const
{
    QList<PrintItem> items;
    Layout layout(items);
    const bool active = bill.header && bill.header->isActive();
    // No row when the set is missing or inactive; otherwise the bill's explicit headerRow, or else
    // the set's current record as recNo() less one.
    const RowView header{bill.header, !active ? -1 : bill.headerRow >= 0 ? bill.headerRow : bill.header->recNo() - 1};
    for (const Field &field : m_fields) {
        // Fields print in template order; grids draw from their tagged detail set, and everything
        // else draws from the header row.
        if (isKind(field.field, ekGrid))
            layout.grid(field, detailOf(bill, field.field.tag));
        else
            layout.field(field, header);
    }
    return items;
}

QList<PrintItem> LayOutBill(const PrintTemplate &tpl, const BillData &bill)
{
    // Builds a new BillLayout on each call; printing many bills in one format can keep a single
    // BillLayout instead.
    return BillLayout(tpl).layOut(bill);
}
