/*
 * Builds and queries an in-memory TemplateDocument: new templates and fields with their designer
 * defaults, tag numbering, and lookups of placed fields and printed grid columns. newField gives
 * every field the common defaults, and applyKindDefaults then overrides them by kind and, for
 * spaced strings, by the template's data table. addField chains NewTemplateField with nextTag and
 * appends the result. forgetStoredIds zeroes every autoid, so the next save inserts new rows.
 */
#include "core/template/TemplateDocument.h"

#include "core/db/AdoFunc.h"
#include "core/db/StoredValue.h"
#include "core/printfun/FontInfo.h"
#include "core/template/AmountBoxCount.h"

#include <algorithm>

namespace {
// The data tables that choose the spaced-string defaults in applyKindDefaults.
const QString kBankTransferTable = QStringLiteral("银行转帐单");
const QString kWaybillTable = QStringLiteral("快递单");

// A field without a position never counts, whatever its parentId; parentId 0 selects fields on the
// page itself.
bool isPlacedUnder(const TemplateField &field, int parentId)
{
    return field.placed && field.parentId == parentId;
}

TemplateField newField(const QString &refNo)
{
    TemplateField field;
    field.refNo = refNo;
    field.xAlign = QStringLiteral("居左");
    field.yAlign = QStringLiteral("居中");
    field.kind = ekTextDisplay;
    field.needPrint = true;
    field.needShow = true;
    field.dropDownLevel = 1;
    field.initType = 0;
    field.font = FieldFont::decode(DefaultFontInfo());
    field.multiLine = false;
    return field;
}

// Amount: bound to 金额, centred, kDefaultAmountBoxes digits, fitParam 2. Spaced string: centred,
// with 16 digits for 银行转帐单, 6 for 快递单, and no digit count for any other table.
void applyKindDefaults(TemplateField &field, const QString &dataTableName)
{
    // A check group's own column holds the ticked item's index: its tick columns are what prints.
    if (field.kind == ekCheckGroup) {
        field.needPrint = false;
    } else if (field.kind == ekAmount) {
        field.dbFieldName = QStringLiteral("金额");
        field.xAlign = QStringLiteral("居中");
        field.digitalCount = kDefaultAmountBoxes;
        field.fitParam = 2;
    } else if (field.kind == ekSpacedString) {
        field.xAlign = QStringLiteral("居中");
        if (dataTableName == kBankTransferTable) {
            field.dbFieldName = QStringLiteral("支付密码");
            field.digitalCount = 16;
            field.fitParam = 0;
        } else if (dataTableName == kWaybillTable) {
            field.digitalCount = 6;
            field.fitParam = 0;
        }
    }
}

} // namespace

QList<TemplateField> TemplateDocument::placedFields(int parentId) const
{
    QList<TemplateField> placed;
    std::copy_if(fields.cbegin(), fields.cend(), std::back_inserter(placed),
                 [parentId](const TemplateField &field) { return isPlacedUnder(field, parentId); });
    // A stable sort keeps fields with equal x in their order in fields, so ties always come out
    // the same way.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const TemplateField &a, const TemplateField &b) { return a.rect.x < b.rect.x; });
    return placed;
}

QList<TemplateField> TemplateDocument::printedColumns(int gridTag) const
{
    QList<TemplateField> columns;
    // Unlike placedFields, the columns keep their stored order, and columns that are not printed
    // are dropped.
    std::copy_if(fields.cbegin(), fields.cend(), std::back_inserter(columns),
                 [gridTag](const TemplateField &field) { return isPlacedUnder(field, gridTag) && field.needPrint; });
    return columns;
}

int TemplateDocument::nextTag(bool grid) const
{
    std::optional<int> highest;
    for (const TemplateField &field : fields) {
        // Grids and other fields are numbered separately. Example: with grid tags 500 and 503, the
        // next grid gets 504 whatever the other tags are; the first grid gets 500 and the first
        // other field 1000.
        if (field.isGrid() == grid && (!highest || field.tag > *highest))
            highest = field.tag;
    }
    if (!highest)
        return grid ? 500 : 1000;
    return *highest + 1;
}

TemplateField &TemplateDocument::addField(EditKindIndex kind)
{
    TemplateField field = NewTemplateField(note.refNo, kind, note.dataTableName);
    field.tag = nextTag(kind == ekGrid);
    fields.append(field);
    // The reference points into fields and is valid only until fields changes again.
    return fields.last();
}

void TemplateDocument::forgetStoredIds()
{
    // With autoid 0 SaveTemplate inserts the note as a new row, and each field is inserted without
    // an explicit id.
    note.autoid = 0;
    for (TemplateField &field : fields)
        field.autoid = 0;
}

TemplateField NewTemplateField(const QString &refNo, EditKindIndex kind, const QString &dataTableName)
{
    TemplateField field = newField(refNo);
    field.kind = kind;
    applyKindDefaults(field, dataTableName);
    return field;
}

TemplateDocument NewTemplateDocument(const QSqlDatabase &db, const QString &userId, const QDate &today)
{
    TemplateDocument document;
    document.note.refNo = QString::number(GetBillSysNo(db));
    document.note.reviseBy = userId;
    document.note.reviseDate = DateToStored(today);
    // SaveTemplate recomputes isDefault from the database, so this value only holds until the
    // first save.
    document.note.isDefault = true;
    return document;
}
