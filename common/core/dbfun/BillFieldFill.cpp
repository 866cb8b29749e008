/*
 * Fills the derived columns of a bill row when one of its fields changes. These are tick marks of
 * a check-box field, one character per column of a split string, and the place-by-place and
 * capital texts of an amount or a date. The constructor turns each field definition into a Rule
 * listing the column names it fills, found later by the folded field name. fieldChanged picks the
 * rule and writes the texts with FieldChange turned off, so the writes do not start another fill.
 * It skips texts the row already holds, and rows of 现金缴款单 get CashSlipFieldChange first.
 */
#include "core/dbfun/BillFieldFill.h"

#include "core/convert/AmountRangeError.h"
#include "core/convert/Convert.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dbfun/BillColumns.h"
#include "core/dbfun/CashSlip.h"

#include <optional>

namespace {

struct DerivedText
{
    QString column;
    QString text;
};
using DerivedTexts = QList<DerivedText>;

// Clears FieldChange while it lives and gives back the value it had.
class FillGuard
{
public:
    // Restoring the saved value rather than true leaves FieldChange as the caller had it, also
    // when a write throws.
    FillGuard() : m_saved(FieldChange) { FieldChange = false; }
    ~FillGuard() { FieldChange = m_saved; }
    FillGuard(const FillGuard &) = delete;
    FillGuard &operator=(const FillGuard &) = delete;

private:
    bool m_saved;
};

// A text the row holds already is not written again: a key changes a few of an amount's many
// texts, and every write tells the field's handlers and controls.
template <typename FieldOf>
void write(DataSet &dataSet, const DerivedTexts &texts, const FieldOf &fieldOf)
{
    for (const DerivedText &derived : texts) {
        DataField *field = fieldOf(derived.column);
        if (!dataSet.holdsWritten(field, derived.text))
            field->setValue(derived.text);
    }
}

// The field holds the index of the ticked item; anything but an integer ticks none.
DerivedTexts tickTexts(const QStringList &columns, const DataField &field)
{
    bool isIndex = false;
    // With three columns and the text " 1 ", trimming gives 1 and only the second column gets √;
    // "x" or "5" leaves all three empty.
    const int ticked = field.asString().trimmed().toInt(&isIndex);
    DerivedTexts texts;
    for (int i = 0; i < columns.size(); ++i)
        texts.append({columns[i], isIndex && i == ticked ? QStringLiteral("√") : QString()});
    return texts;
}

// One character per column (a character outside the basic plane stays whole too).
DerivedTexts splitTexts(const QStringList &columns, const DataField &field)
{
    // Working in UCS-4 keeps a surrogate pair as one character; columns past the text's end get
    // empty text, so "AB" over four columns gives A, B, empty, empty.
    const QList<uint> characters = field.asString().toUcs4();
    DerivedTexts texts;
    for (int i = 0; i < columns.size(); ++i) {
        const char32_t character = i < characters.size() ? char32_t(characters[i]) : 0;
        texts.append({columns[i], i < characters.size() ? QString::fromUcs4(&character, 1) : QString()});
    }
    return texts;
}

// No amount: every derived text empty.
DerivedTexts amountTexts(const QStringList &smallPlaces, const QString &capitalAmount, const QStringList &capitalPlaces,
                         std::optional<Currency> amount)
{
    // Each text function gets the column's position in its list, so the order ruleOf builds the
    // lists in decides which digit each column shows.
    const auto place = [&](int pos, QString (*text)(Currency, int)) { return amount ? text(*amount, pos) : QString(); };
    DerivedTexts texts;
    texts.reserve(smallPlaces.size() + 1 + capitalPlaces.size());
    for (int pos = 0; pos < int(smallPlaces.size()); ++pos)
        texts.append({smallPlaces[pos], place(pos, SmallmoneyStr)});
    if (!capitalAmount.isEmpty())
        texts.append({capitalAmount, amount ? BigMoneyAllStr(*amount) : QString()});
    for (int pos = 0; pos < int(capitalPlaces.size()); ++pos)
        texts.append({capitalPlaces[pos], place(pos, BigMoneyDisStr)});
    return texts;
}

// An invalid date (no date) gives empty parts.
DerivedTexts dateTexts(const QStringList &smallParts, const QString &capitalDate, const QStringList &capitalParts,
                       const QDate &date)
{
    const auto part = [&](int i, QString (*text)(const QDate &, int)) { return date.isValid() ? text(date, i) : QString(); };
    DerivedTexts texts;
    for (int i = 0; i < int(smallParts.size()); ++i)
        texts.append({smallParts[i], part(i, SmallDateDisStr)});
    if (!capitalDate.isEmpty())
        texts.append({capitalDate, date.isValid() ? date.toString(QStringLiteral("yyyy年MM月dd日")) : QString()});
    for (int i = 0; i < int(capitalParts.size()); ++i)
        texts.append({capitalParts[i], part(i, BigDateDisStr)});
    return texts;
}

} // namespace

BillFieldFill::Rule BillFieldFill::ruleOf(const TableFieldDef &def)
{
    Rule rule;
    rule.def = def;
    const QString name = def.fieldName.trimmed();
    rule.fieldType = def.fieldType.trimmed();
    const QString small = def.smallType.trimmed();
    const QString big = def.bigType.trimmed();
    // Only one of the tick and character lists is filled, chosen by the field type; the amount and
    // date lists below depend on smallType and bigType alone and can be filled as well.
    if (rule.fieldType == QStringLiteral("复选框"))
        for (const QString &item : CheckItemsOf(def.checkItems))
            rule.tickColumns.append(CheckItemColumn(name, item));
    else if (rule.fieldType == QStringLiteral("拆分字符串"))
        for (int i = 1; i <= def.len; ++i)
            rule.charColumns.append(SplitCharColumn(name, i));

    // The field's kind at the change decides whether the amount or the date columns are filled.
    if (small == QStringLiteral("小写拆分")) {
        for (const QString &place : MONEY_FIELDNAME_CH)
            rule.smallPlaces.append(SmallPlaceColumn(name, place));
        for (const QString &part : DATE_FIELDNAME_CH)
            rule.smallParts.append(SmallPlaceColumn(name, part));
    }
    if (big == QStringLiteral("大写合并") || big == QStringLiteral("合并+拆分"))
        rule.capitalAmount = CapitalAmountColumn(name);
    // 合并+拆分 gives the whole capital text and every place, 大写拆分2 only the first
    // ShortCapitalPlaceCount places.
    int capitalPlaces = 0;
    if (big == QStringLiteral("大写拆分") || big == QStringLiteral("合并+拆分"))
        capitalPlaces = int(MONEY_FIELDNAME_CH.size());
    else if (big == QStringLiteral("大写拆分2"))
        capitalPlaces = ShortCapitalPlaceCount;
    for (int pos = 0; pos < capitalPlaces; ++pos)
        rule.capitalPlaces.append(CapitalPlaceColumn(name, MONEY_FIELDNAME_CH[pos]));
    // Capital date columns come only with 大写合并 (one text) or 大写拆分 (one per part); 合并+拆分 and 大写拆分2
    // give none.
    if (big == QStringLiteral("大写合并"))
        rule.capitalDate = CapitalDateColumn(name);
    if (big == QStringLiteral("大写拆分"))
        for (const QString &part : DATE_FIELDNAME_CH)
            rule.capitalParts.append(CapitalPlaceColumn(name, part));
    return rule;
}

BillFieldFill::BillFieldFill(const QSqlDatabase &db, const QString &table)
    : BillFieldFill(table, ReadTableFieldDefs(db, table))
{
}

BillFieldFill::BillFieldFill(QString table, QList<TableFieldDef> defs)
    : m_table(std::move(table)), m_cashSlip(m_table.compare(QStringLiteral("现金缴款单"), Qt::CaseInsensitive) == 0)
{
    m_rules.reserve(defs.size());
    for (const TableFieldDef &def : std::as_const(defs)) {
        // The first definition of a name wins, as a search from the first one finds it.
        const QString key = def.fieldName.trimmed().toCaseFolded();
        if (!m_ruleOfField.contains(key))
            m_ruleOfField.insert(key, m_rules.size());
        m_rules.append(ruleOf(def));
    }
}

DataField *BillFieldFill::derivedField(DataSet &dataSet, const QString &column) const
{
    // The cached pointers belong to one data set's fields, so the cache is dropped when another
    // set comes or this one's fieldsStamp has moved.
    if (m_fieldsOf != &dataSet || m_fieldsStamp != dataSet.fieldsStamp()) {
        m_derivedFields.clear();
        m_fieldsOf = &dataSet;
        m_fieldsStamp = dataSet.fieldsStamp();
    }
    // Keyed by the column string's character data, so hits come from the rule's own stored names;
    // a lookup that found no field is tried again on the next call.
    DataField *&field = m_derivedFields[column.constData()];
    if (!field)
        field = dataSet.fieldByName(column);
    return field;
}

void BillFieldFill::fieldChanged(DataSet &dataSet, DataField *changed) const
{
    // The fill's own writes run with FieldChange off, so the derived fields' changes stop here.
    if (!changed || !FieldChange)
        return;
    if (m_cashSlip)
        CashSlipFieldChange(dataSet, m_table, changed);
    const auto found = m_ruleOfField.constFind(changed->foldedName());
    if (found == m_ruleOfField.cend())
        return;
    const Rule &rule = m_rules[*found];
    // A type-1 definition fills nothing, though the 现金缴款单 handling above has already run for it.
    if (rule.def.type == 1)
        return;
    const FillGuard guard;
    const auto fieldOf = [&](const QString &column) { return derivedField(dataSet, column); };
    if (rule.fieldType == QStringLiteral("复选框"))
        write(dataSet, tickTexts(rule.tickColumns, *changed), fieldOf);
    else if (rule.fieldType == QStringLiteral("拆分字符串"))
        write(dataSet, splitTexts(rule.charColumns, *changed), fieldOf);
    switch (changed->kind()) {
    case FieldKind::Currency: {
        DerivedTexts texts;
        // When the amount is out of range for its texts, every amount column is emptied before the
        // error goes on, so no texts of the previous amount stay beside the new value.
        try {
            texts = amountTexts(rule.smallPlaces, rule.capitalAmount, rule.capitalPlaces,
                                changed->isNull() ? std::nullopt : std::optional(changed->asCurrency()));
        } catch (const AmountRangeError &) {
            write(dataSet, amountTexts(rule.smallPlaces, rule.capitalAmount, rule.capitalPlaces, std::nullopt), fieldOf);
            throw;
        }
        write(dataSet, texts, fieldOf);
        break;
    }
    case FieldKind::Date:
    case FieldKind::DateTime:
        // Date and datetime fields both fill from their date part; a null value empties every
        // part.
        write(dataSet, dateTexts(rule.smallParts, rule.capitalDate, rule.capitalParts,
                                 changed->isNull() ? QDate() : changed->asDate()), fieldOf);
        break;
    default:
        break;
    }
}
