// What the bill form adds to the bound controls while the user fills a bill in.
#include "bills/form/BillFormData.h"
#include "bills/form/EntryCells.h"
#include "bills/form/MultiCheckRules.h"
#include "bills/pickers/PickData.h"
#include "bills/pickers/PickResult.h"
#include "bills/pickers/RegionLists.h"
#include "bills/form/SurfaceProperties.h"
#include "bills/form/TEditNoteForm.h"

#include "core/bfun/DetailSums.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/DataSource.h"
#include "core/db/AdoFunc.h"
#include "core/db/TableCatalog.h"
#include "core/dbfun/BillColumns.h"
#include "gui/dataaware/LineEditLink.h"
#include "gui/dialogs/MessageSeam.h"
#include "tav/TtavCurrencyLabel.h"
#include "tav/TtavDBCurrencyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace {

// The field name stored on the control; it is empty when the control has none.
QString fieldOf(const QObject *control)
{
    return control->property(kFieldProperty).toString();
}

// A null field stands for the whole record and matches every control; names are compared without
// letter case.
bool sameField(const QObject *control, const DataField *field)
{
    return !field || fieldOf(control).compare(field->name(), Qt::CaseInsensitive) == 0;
}

// Amount boxes, spaced strings and tick boxes follow a write of their field; the texts a key
// derives are shown by labels only, so their writes need no walk over controls.
bool followedByControls(const QHash<QString, QList<QPointer<QWidget>>> &controlsByField, const DataField *field)
{
    // A whole-record change always reaches the controls.
    if (!field)
        return true;
    // The lookup key is the field's folded name, the same case-folded key indexControl stores
    // under.
    const auto indexed = controlsByField.constFind(field->foldedName());
    // At least one indexed control must be an amount box, spaced string or tick box. A control
    // deleted since indexing casts to null and does not count.
    return indexed != controlsByField.cend() && std::any_of(indexed->cbegin(), indexed->cend(), [](const QPointer<QWidget> &control) {
        return qobject_cast<TtavDBCurrencyEdit *>(control) || qobject_cast<TtavCurrencyLabel *>(control)
            || qobject_cast<QCheckBox *>(control);
    });
}

} // namespace

// Succeeds if the header is already in edit; otherwise the result of edit() decides. A closed
// header never enters edit.
bool TEditNoteForm::headerEdit()
{
    if (!QueryHea->isActive())
        return false;
    return QueryHea->isEditing() || QueryHea->edit();
}

void TEditNoteForm::HsrcDataChange(DataField *field)
{
    // A null field means the whole record changed (opened or scrolled), so every control is
    // redrawn and all states are set. A single write only updates the states it touches.
    if (!field) {
        refreshRecordDisplay();
        updateBillStates();
        return;
    }
    followBillStates(field);
}

const BillFieldFill &TEditNoteForm::fillOf(const QString &table)
{
    // The rules are read at most once per table and kept in m_fills. The returned reference stays
    // valid because std::map never moves its nodes.
    auto found = m_fills.find(table);
    if (found == m_fills.end())
        found = m_fills.emplace(table, BillFieldFill(connection(), table)).first;
    return found->second;
}

// The rules of the bill's table and of its grids' tables, read now rather than at a key.
void TEditNoteForm::readFieldRules()
{
    // The cache is cleared so rules a designer changed are read afresh. Without a format it stays
    // empty, and fillOf reads a table on first use.
    m_fills.clear();
    if (!m_formatExists)
        return;
    if (!m_format.note.dataTableName.isEmpty())
        fillOf(m_format.note.dataTableName);
    // Grids on the same table share one cache entry, so that table's rules are read once.
    for (const DetailGrid &grid : std::as_const(m_grids))
        if (!grid.table.isEmpty())
            fillOf(grid.table);
}

void TEditNoteForm::indexControl(QWidget *control)
{
    // A control with no field is not indexed. The case-folded key lets lookups ignore letter case.
    const QString field = control->property(kFieldProperty).toString();
    if (!field.isEmpty())
        m_controlsByField[field.toCaseFolded()].append(control);
}

// The indexed controls of a field in the order built; every control of the surface for none.
QList<QWidget *> TEditNoteForm::controlsOf(const DataField *field) const
{
    // With no field, every direct child of the page is returned, not only the indexed controls.
    if (!field)
        return pnlPage->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Read in place: a copy of the list walked as non-const would be copied whole at every change.
    const auto indexed = m_controlsByField.constFind(field->foldedName());
    if (indexed == m_controlsByField.cend())
        return {};
    QList<QWidget *> controls;
    controls.reserve(indexed->size());
    // Controls deleted since they were indexed are skipped.
    for (const QPointer<QWidget> &control : *indexed)
        if (control)
            controls.append(control);
    return controls;
}

void TEditNoteForm::fillDerivedColumns(DataSet &dataSet, const QString &table, DataField *changed)
{
    // Derived columns are filled only for a named field, and only while FieldChange is set.
    if (changed && FieldChange)
        fillOf(table).fieldChanged(dataSet, changed);
}

void TEditNoteForm::QueryHeaFieldChanged(DataField *field)
{
    // Derived columns are filled only while m_ready is set. This runs before the early return
    // below, so fields with no followed control still get their derived columns.
    if (m_ready)
        fillDerivedColumns(*QueryHea, m_format.note.dataTableName, field);
    if (!followedByControls(m_controlsByField, field))
        return;
    TavCurrencyChange(field);
    // Spaced strings are not refilled while the surface is being built.
    if (!m_building)
        TableStrFieldChange(field);
    // Finding one tick box of the field is enough to resync all tick boxes once. The break keeps
    // the full resync from repeating for each further box.
    for (QWidget *control : controlsOf(field))
        if (auto *box = qobject_cast<QCheckBox *>(control); box && box->property(kTickKindProperty).isValid() && sameField(box, field)) {
            SetMultiCheckValue();
            break;
        }
}

// Amount boxes turn red when the integer part does not fit their cells and keep the currency
// symbol only while a cell is free for it.
void TEditNoteForm::TavCurrencyChange(DataField *field)
{
    for (QWidget *control : controlsOf(field)) {
        auto *box = qobject_cast<TtavDBCurrencyEdit *>(control);
        // Skips controls that are not amount boxes, boxes with no field or a different field, and
        // every box while the header is closed.
        if (!box || box->DataField().isEmpty() || !sameField(box, field) || !QueryHea->isActive())
            continue;
        const DataField *bound = QueryHea->findField(box->DataField());
        if (!bound)
            continue;
        // The look follows from the value and the box's digit and decimal cells. Overflow paints
        // the box red, otherwise white. The full-width currency sign is shown only while
        // showSymbol is set.
        const AmountBoxLook look = AmountBoxLookFor(bound->asFloat(), box->DigitalNumber(), box->DecimalNumber());
        box->SetColor(look.overflow ? Qt::red : Qt::white);
        box->SetCurrencySymbol(look.showSymbol ? QStringLiteral("\uFFE5") : QString());
    }
}

void TEditNoteForm::fillSpacedString(TtavCurrencyLabel *label, const QString &text)
{
    // The text is spread over the label's cells, one symbol per cell.
    label->SetDigitalSymbols(SpacedStringSymbols(text, label->DigitalNumber()));
}

void TEditNoteForm::TableStrFieldChange(DataField *field)
{
    for (QWidget *control : controlsOf(field)) {
        auto *label = qobject_cast<TtavCurrencyLabel *>(control);
        if (!label)
            continue;
        const QString name = fieldOf(label);
        if (name.isEmpty() || !sameField(label, field))
            continue;
        const DataField *bound = QueryHea->isActive() ? QueryHea->findField(name) : nullptr;
        fillSpacedString(label, bound ? bound->asString() : QString());
        // For a named field only the first matching label is refilled; a null field refills every
        // label.
        if (field)
            return;
    }
}

// A spaced string is typed into an edit laid over its cells while it has the focus.
void TEditNoteForm::TavEditEnter(TtavCurrencyLabel *label)
{
    // The overlay edit takes the label's place and font and is bound to the label's field through
    // Hsrc, so typing writes straight to the header.
    auto *edit = new QLineEdit(pnlPage);
    edit->setGeometry(label->geometry());
    edit->setFont(label->font());
    edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: #FFFBF0; }"));
    new LineEditLink(edit, Hsrc, fieldOf(label));
    label->hide();
    edit->show();
    edit->setFocus(Qt::MouseFocusReason);
    // editingFinished can fire twice, on Return and again on focus loss. The "closing" flag makes
    // the label reappear and the edit be freed only once. deleteLater is needed because the edit
    // is still inside its own signal.
    connect(edit, &QLineEdit::editingFinished, this, [edit, label] {
        if (edit->property("closing").toBool())
            return;
        edit->setProperty("closing", true);
        label->show();
        edit->deleteLater();
    });
}

void TEditNoteForm::AmountEditClick(QLineEdit *edit)
{
    // The entry edit normally shows the capitals column read-only. A click while it is bound to
    // that column rebinds it to the amount itself and makes it editable; AmountEditOnExit reverses
    // this.
    const QString amountField = edit->property(kAmountFieldProperty).toString();
    if (fieldOf(edit) == CapitalAmountColumn(amountField) && edit->findChild<LineEditLink *>()) {
        delete edit->findChild<LineEditLink *>();
        new LineEditLink(edit, Hsrc, amountField);
        edit->setProperty(kFieldProperty, amountField);
        edit->setReadOnly(false);
    }
}

void TEditNoteForm::AmountEditOnExit(QLineEdit *edit)
{
    const QString amountField = edit->property(kAmountFieldProperty).toString();
    // Only an edit bound to the amount is switched back; one already showing capitals is left
    // alone.
    if (fieldOf(edit) != amountField)
        return;
    delete edit->findChild<LineEditLink *>();
    const QString capital = CapitalAmountColumn(amountField);
    new LineEditLink(edit, Hsrc, capital);
    edit->setProperty(kFieldProperty, capital);
    edit->setReadOnly(true);
}

bool TEditNoteForm::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets the released key go on to the offset box as usual.
    if (offsetEditKeyReleased(watched, event))
        return false;
    if (watched == centre && event->type() == QEvent::Resize)
        ChangeEditPosition();
    // Runs for every event, and before the minus check, so the digit limit is set at each key
    // press on an amount box.
    limitAmountDigits(watched, event);
    // A swallowed minus key never reaches the box.
    if (refusesMinusKey(watched, event))
        return true;
    // A click on a spaced string opens its overlay edit and is consumed.
    if (auto *label = qobject_cast<TtavCurrencyLabel *>(watched); label && event->type() == QEvent::MouseButtonPress) {
        TavEditEnter(label);
        return true;
    }
    // Only the one amount entry edit switches its binding, on press and on focus-out. Its events
    // still pass on.
    if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && edit == m_amountEntryEdit) {
        if (event->type() == QEvent::MouseButtonPress)
            AmountEditClick(edit);
        else if (event->type() == QEvent::FocusOut)
            AmountEditOnExit(edit);
    }
    return QWidget::eventFilter(watched, event);
}

void TEditNoteForm::MultiCheckClick(QCheckBox *box)
{
    const QString name = fieldOf(box);
    DataField *field = QueryHea->isActive() ? QueryHea->findField(name) : nullptr;
    // Without the field, or when the header cannot enter edit, the boxes are redrawn from the
    // data, which undoes the click.
    if (!field || !headerEdit()) {
        SetMultiCheckValue();
        return;
    }
    QList<QCheckBox *> group;
    for (QCheckBox *other : pnlPage->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly))
        if (other->property(kTickKindProperty).toInt() == 0 && other->property(kTickKindProperty).isValid()
            && fieldOf(other).compare(name, Qt::CaseInsensitive) == 0)
            group.append(other);
    // A lone caption box toggles: checked writes its caption, unchecked writes empty.
    if (group.size() == 1) {
        field->setValue(box->isChecked() ? box->text() : QString());
        return;
    }
    // Several boxes on one field act as a radio group. The clicked box stays checked even when
    // clicked off, boxes with another caption are cleared, and the field takes the caption.
    box->setChecked(true);
    for (QCheckBox *other : std::as_const(group))
        if (other->text() != box->text())
            other->setChecked(false);
    field->setValue(box->text());
}

void TEditNoteForm::MultiCheckClick2(QCheckBox *box)
{
    DataField *field = QueryHea->isActive() ? QueryHea->findField(fieldOf(box)) : nullptr;
    if (!field || !headerEdit()) {
        SetMultiCheckValue();
        return;
    }
    // A bit tick box sets or clears its caption's part of the current value, so the other boxes'
    // ticks are kept.
    field->setValue(BitTickValue(field->value(), box->text(), box->isChecked()));
}

void TEditNoteForm::SetMultiCheckValue()
{
    for (QCheckBox *box : pnlPage->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly)) {
        const QVariant kind = box->property(kTickKindProperty);
        // Check boxes without a tick kind are not bound tick boxes and are skipped.
        if (!kind.isValid())
            continue;
        const DataField *field = QueryHea->isActive() ? QueryHea->findField(fieldOf(box)) : nullptr;
        const QVariant value = field ? field->value() : QVariant();
        // Kind 0 compares the caption with the field's text; any other kind tests the caption's
        // bit in the value.
        box->setChecked(kind.toInt() == 0 ? IsCaptionTicked(box->text(), value.toString()) : IsBitTicked(value, box->text()));
    }
}

// The city list of the drop-down that depends on this province drop-down.
void TEditNoteForm::refillCities(QComboBox *province)
{
    // The province drop-down names its dependent city field in a property; with no such field or
    // drop-down nothing happens.
    const QString cityField = province->property(kCityFieldProperty).toString();
    QComboBox *city = cityField.isEmpty() ? nullptr : FindCompByFieldName(cityField);
    if (!city)
        return;
    // clear() would drop the city shown, so its text is kept and put back after the new list is
    // filled.
    const QString shown = city->currentText();
    city->clear();
    city->addItems(CityList(connection(), province->currentText()));
    city->setEditText(shown);
}

// The picker of the field's list; its values go into the fields the template names, in order
// (names the bill lacks are skipped). An audited bill ignores the button.
void TEditNoteForm::RzDbEditButtonClick(QLineEdit *edit)
{
    // An audited bill (Flag 1), an empty header or a closed one ignores the button.
    if (!QueryHea->isActive() || QueryHea->isEmpty()
        || QueryHea->fieldByName(QStringLiteral("Flag"))->asInteger() == 1)
        return;
    const QSqlDatabase db = connection();
    const int number = BillFormData(db).pickerNumber(edit->property(kPickListProperty).toString());
    const QString result = GetPickData(db, this, number);
    if (result.isEmpty() || !headerEdit())
        return;
    const QStringList targets = edit->property(kPickFieldsProperty).toString().split(QLatin1Char(','));
    const QStringList values = SplitPickValues(result);
    // Values and target names are paired by position, and extras on either side are ignored. With
    // targets "A, B" and three values, the third value is dropped.
    for (int i = 0; i < values.size() && i < targets.size(); ++i)
        if (DataField *target = QueryHea->findField(targets.at(i).trimmed()))
            target->setValue(values.at(i).trimmed());
}

void TEditNoteForm::DtlTableNewRecord(const DetailGrid &grid)
{
    // A new line copies the header's RefNo into its Refno column when both exist. The header is
    // then put into edit so the bill counts as changed.
    const DataField *refNo = QueryHea->isActive() ? QueryHea->findField(QStringLiteral("RefNo")) : nullptr;
    if (DataField *detailRefNo = grid.query->findField(QStringLiteral("Refno")); detailRefNo && refNo)
        detailRefNo->setValue(refNo->value());
    headerEdit();
}

void TEditNoteForm::DtlTableAfterPost(const DetailGrid &grid)
{
    // Each column of this grid (parentId equal to the grid's tag) with a sum field adds
    // "sumField:dbFieldName". For example, sum field X and column Y give "X:Y"; items are joined
    // with ';'.
    QStringList items;
    for (const TemplateField &column : std::as_const(m_format.fields))
        if (column.parentId == grid.tag && !column.sumField.trimmed().isEmpty())
            items.append(QStringLiteral("%1:%2").arg(column.sumField.trimmed(), column.dbFieldName));
    // Nothing is summed when no column names a sum field or when the header cannot enter edit.
    if (items.isEmpty() || !headerEdit())
        return;
    SumDtlToMainTable(*QueryHea, *grid.query, items.join(QLatin1Char(';')));
}

bool TEditNoteForm::DetailDataUpdate(const DetailGrid &grid)
{
    const QString table = m_format.note.dataTableName;
    // Only these two tables check product codes; every other table passes.
    if (table != QStringLiteral("出货单") && table != QStringLiteral("进仓单"))
        return true;
    const DataField *code = grid.query->findField(QStringLiteral("产品编号"));
    const QSqlDatabase db = connection();
    // A line with no product-code column fails the check just as a wrong code does.
    if (code && BillFormData(db).isProductCode(code->asString()))
        return true;
    MessageRequest request;
    request.icon = QMessageBox::Critical;
    request.title = QStringLiteral("错误");
    request.text = QStringLiteral("产品编号不正确");
    MessageSeam::ask(request);
    return false;
}
