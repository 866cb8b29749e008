/*
 * Edits of the design surface's fields: adding, copying, pasting, deleting, aligning, sizing,
 * nudging and dragging field controls. Every change of place goes through writeRect, which keeps a
 * control and its row in m_rows in step and refuses a rect wholly off the picture while the stored
 * one is on it. Bulk edits walk m_selection through selectedNewestFirst, and new tags come from
 * NextDesignTag over the tags already taken. A mouse drag lives in m_drag from press to release:
 * only the control follows the mouse, and the row is written once, at release.
 */
#include "designer/surface/TDesignSurface.h"

#include "core/globals/PubDm.h"
#include "core/printfun/MoveZone.h"
#include "core/template/TemplateDocument.h"
#include "designer/model/DesignFieldRows.h"
#include "designer/model/DesignTags.h"
#include "designer/model/KindChange.h"
#include "designer/surface/TDesignFieldControl.h"
#include "designer/surface/TDesignPage.h"

#include <QMouseEvent>

namespace {
// Edges this wide of a field control resize it; its inner area moves it.
constexpr int kZoneMargin = 3;

// A copy takes its source's kind, column, look and lists; the rest is a new field's.
TemplateField copyOf(const TemplateField &source, const QString &dataTableName)
{
    // The copy starts as a new text-display field of the source's RefNo over the given data table,
    // so whatever is not copied below (tag, caption, rect, placed, digitalCount) keeps a new
    // field's value; the caller sets tag, placed and rect.
    TemplateField copy = NewTemplateField(source.refNo, ekTextDisplay, dataTableName);
    copy.dbFieldName = source.dbFieldName;
    copy.kind = source.kind;
    copy.unknownKind = source.unknownKind;
    copy.xAlign = source.xAlign;
    copy.yAlign = source.yAlign;
    copy.font = source.font;
    copy.needPrint = source.needPrint;
    copy.needShow = source.needShow;
    copy.captionVisible = source.captionVisible;
    copy.initType = source.initType;
    copy.dropDownName = source.dropDownName;
    copy.dropRelComp = source.dropRelComp;
    copy.pickListName = source.pickListName;
    copy.pickSetFields = source.pickSetFields;
    copy.dropDownLevel = source.dropDownLevel;
    copy.checkRadioCols = source.checkRadioCols;
    copy.parentId = source.parentId;
    return copy;
}

}

int TDesignSurface::addField(EditKindIndex kind, const QRect &rect, const QString &caption, int parentId)
{
    // Without a loaded header there is no RefNo or data table for the row; -1 tells the caller
    // nothing was added.
    if (!m_header)
        return -1;
    TemplateField field = NewTemplateField(m_header->refNo, kind, m_header->dataTableName);
    // The second argument tells NextDesignTag whether the new field is a grid; the tag is chosen
    // against the tags of the rows already there.
    field.tag = NextDesignTag(m_rows->tags(), kind == ekGrid);
    // A spaced string's cell count goes through SpacedStringCells, starting from 0 when the new
    // field has none.
    if (kind == ekSpacedString)
        field.digitalCount = SpacedStringCells(field.digitalCount.value_or(0));
    field.parentId = parentId;
    field.caption = caption;
    field.placed = true;
    field.rect = PictureRect::fromRect(AtLeastOnePixel(rect));
    const int tag = field.tag;
    // refreshControl is handed only the tag, so the row must be in m_rows before it is called; the
    // selection and current field are set after the control exists.
    m_rows->insertField(field);
    refreshControl(tag);
    m_selection.add(tag);
    setCurrent(tag);
    showSelection();
    return tag;
}

void TDesignSurface::applyToField(int tag, const QVariantMap &columns)
{
    m_rows->setValues(tag, columns);
    if (columns.contains(QStringLiteral("CtlCName")))
        m_columnCaptions.remove(tag);  // the stored caption is shown again
    refreshControl(tag);
}

void TDesignSurface::showColumnCaption(int tag, const QString &column)
{
    // The control shows this column name instead of its caption until a change of CtlCName in
    // applyToField drops it.
    m_columnCaptions.insert(tag, column);
    refreshControl(tag);
}

void TDesignSurface::applyToSelection(const QVariantMap &columns)
{
    // Each selected field gets the same column values, so a CtlCName among them also clears every
    // selected field's shown column name.
    for (const int tag : m_selection.tags())
        applyToField(tag, columns);
}

void TDesignSurface::writeRect(TDesignFieldControl *control, const QRect &rect)
{
    const QRect placed = AtLeastOnePixel(rect);
    // No key or drag takes a field wholly off the picture, where it could not be found again:
    // the field stays where its row has it.
    const QRect page(QPoint(0, 0), m_pictureSize);
    // A control whose tag has no row falls back to its own geometry.
    const QRect stored = m_rows->contains(control->tag()) ? m_rows->rect(control->tag()) : control->geometry();
    // Example: on an 800x600 picture, a field whose row starts at x 790 nudged to x 800 no longer
    // touches the picture, so the control goes back to its stored rect and the row is untouched; a
    // stored rect already off the picture does not block the write.
    if (!page.intersects(placed) && page.intersects(stored)) {
        control->setGeometry(stored);
        return;
    }
    control->setGeometry(placed);
    m_rows->setRect(control->tag(), placed);
}

void TDesignSurface::alignSelection(AlignMode mode)
{
    // A negative first tag means nothing is selected.
    const int reference = m_selection.first();
    if (reference < 0 || !m_rows->contains(reference))
        return;
    // The reference is the first-selected field's row as stored, not its control.
    const QRect referenceRect = m_rows->rect(reference);
    // The reference's own control is in the list too and is aligned to its stored rect.
    for (TDesignFieldControl *control : selectedNewestFirst())
        writeRect(control, AlignedRect(mode, referenceRect, control->geometry()));
}

void TDesignSurface::sizeSelection(SizeMode mode)
{
    // EqualSizeReference picks the reference among the placed controls and the selection; with
    // none, nothing is resized.
    const std::optional<PlacedControl> reference = EqualSizeReference(placedControls(), m_selection);
    if (!reference)
        return;
    for (TDesignFieldControl *control : selectedNewestFirst())
        writeRect(control, EqualSizedRect(mode, reference->rect, control->geometry()));
}

// pasteSelection, the caller here, checks the header and the source's row before calling.
int TDesignSurface::copyField(TDesignFieldControl *source, const QRect &rect)
{
    const TemplateField *sourceField = m_rows->field(source->tag());
    // Tags of controls are added to the rows' tags, so the new tag clashes with neither a row nor
    // a control without a row.
    QList<int> taken = m_rows->tags();
    for (const TDesignFieldControl *control : controls())
        taken.append(control->tag());
    TemplateField copy = copyOf(*sourceField, m_header->dataTableName);
    copy.tag = NextDesignTag(taken, sourceField->isGrid());
    copy.placed = true;
    copy.rect = PictureRect::fromRect(rect);
    const int tag = copy.tag;
    m_rows->insertField(copy);
    refreshControl(tag);
    return tag;
}

void TDesignSurface::pasteSelection(PasteMode mode)
{
    if (m_selection.isEmpty() || !m_header)
        return;
    QList<int> copies;
    // Each source leaves the selection and its copy joins only after the loop, so after a paste
    // the copies are selected in place of their sources.
    for (TDesignFieldControl *source : selectedNewestFirst()) {
        m_selection.remove(source->tag());
        // A selected control without a row is dropped from the selection and not copied.
        if (!m_rows->contains(source->tag()))
            continue;
        copies.append(copyField(source, PastedRect(mode, source->geometry())));
    }
    for (const int tag : copies)
        m_selection.add(tag);
    showSelection();
}

void TDesignSurface::deleteSelection()
{
    if (m_rows->tags().isEmpty())
        return;
    for (TDesignFieldControl *control : selectedNewestFirst()) {
        m_selection.remove(control->tag());
        m_rows->removeRow(control->tag());
        // The current tag is cleared before its control is deleted, so it never names a control
        // that is gone.
        if (m_currentTag == control->tag())
            setCurrent(-1);
        delete control;
    }
    // The rows are written once, after every removal, and fieldsChanged follows the write.
    m_rows->write();
    showSelection();
    emit fieldsChanged();
}

void TDesignSurface::moveByArrow(ArrowKey key)
{
    if (m_locked || !m_header)
        return;
    // With nothing selected, Ctrl+arrow shifts the page instead: the scroll position is nudged as
    // a 1x1 rect, and the new offset goes to the database at once and into the header.
    if (m_selection.isEmpty()) {
        m_scrollPos = NudgedRect(key, QRect(m_scrollPos, QSize(1, 1))).topLeft();
        layoutScrollBox();
        WritePageOffset(CurAdo, m_header->refNo, pageOffsetMm());
        m_header->offsetMm = pageOffsetMm();
        emit pageOffsetChanged(pageOffsetMm());
        return;
    }
    for (TDesignFieldControl *control : selectedNewestFirst())
        writeRect(control, NudgedRect(key, control->geometry()));
}

void TDesignSurface::resizeByArrow(ArrowKey key)
{
    for (TDesignFieldControl *control : selectedNewestFirst())
        writeRect(control, ResizedRect(key, control->geometry()));
}

void TDesignSurface::setLocked(bool locked)
{
    if (m_locked == locked)
        return;
    m_locked = locked;
    // Locking drops a drag in progress, so the control stops following the mouse and its release
    // writes nothing.
    if (locked)
        m_drag.reset();
    emit lockedChanged(locked);
}

void TDesignSurface::onHotKey(int key, Qt::KeyboardModifiers modifiers)
{
    std::optional<ArrowKey> arrow;
    switch (key) {
    case Qt::Key_Left:
        arrow = ArrowKey::Left;
        break;
    case Qt::Key_Right:
        arrow = ArrowKey::Right;
        break;
    case Qt::Key_Up:
        arrow = ArrowKey::Up;
        break;
    case Qt::Key_Down:
        arrow = ArrowKey::Down;
        break;
    default:
        break;
    }
    if (arrow) {
        // Ctrl alone moves; any other modifiers, none included, resize.
        if (modifiers == Qt::ControlModifier)
            moveByArrow(*arrow);
        else
            resizeByArrow(*arrow);
        return;
    }
    // These keys act whatever modifiers are held.
    switch (key) {
    case Qt::Key_Delete:
        deleteSelection();
        break;
    case Qt::Key_Q:
        selectAll();
        break;
    case Qt::Key_P:
        pasteSelection(PasteMode::Right);
        break;
    case Qt::Key_O:
        pasteSelection(PasteMode::Below);
        break;
    default:
        break;  // Ctrl+W and Ctrl+R are taken but do nothing
    }
}

// --- the mouse on a field control ---

void TDesignSurface::onControlPressed(TDesignFieldControl *control, QMouseEvent *event)
{
    const int tag = control->tag();
    m_selection.press(tag, event->modifiers().testFlag(Qt::ShiftModifier));
    // Only a control with a row becomes the pressed and current field; a drag starts only on the
    // pressed one.
    if (m_rows->contains(tag)) {
        m_pressedTag = tag;
        setCurrent(tag);
    }
    showSelection();
    // Only the pressed control follows the mouse, and only with the left button alone.
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier
        || m_locked || m_selection.isEmpty() || m_pressedTag != tag)
        return;
    const QPoint at = event->position().toPoint();
    // The press point in the control's own coordinates picks the zone: within kZoneMargin (3)
    // pixels of an edge resizes, further in moves.
    const MoveZoneCode zone = MoveZoneAt(at.x(), at.y(), control->width(), control->height(), kZoneMargin);
    if (zone == ZoneNone)
        return;
    control->setCursor(MoveZoneCursor(zone));
    // The start geometry and the global press point are kept, because the control moves under the
    // mouse and local coordinates would shift with it.
    m_drag = Drag{control, zone, control->geometry(), event->globalPosition().toPoint()};
}

void TDesignSurface::onControlMoved(TDesignFieldControl *control, QMouseEvent *event)
{
    if (m_drag && m_drag->control == control) {
        // Example: pressed at global (500, 300) and now at (512, 296), the delta (12, -4) is
        // applied to the start geometry as the zone directs.
        const QPoint delta = event->globalPosition().toPoint() - m_drag->startGlobal;
        control->setGeometry(DraggedGeometry(m_drag->start, MoveZoneCode(m_drag->zone), delta));
        return;
    }
    // Without a drag, only the cursor changes to show the zone under the mouse.
    if (m_locked || m_selection.isEmpty())
        return;
    const QPoint at = event->position().toPoint();
    control->setCursor(MoveZoneCursor(MoveZoneAt(at.x(), at.y(), control->width(), control->height(), kZoneMargin)));
}

void TDesignSurface::onControlReleased(TDesignFieldControl *control, QMouseEvent *event)
{
    // A release of another button, or over another control, leaves the drag running.
    if (!m_drag || m_drag->control != control || event->button() != Qt::LeftButton)
        return;
    // The start is copied out before m_drag is emptied.
    const QRect start = m_drag->start;
    m_drag.reset();
    // The row is written once, when the button comes up.
    if (control->geometry() != start)
        writeRect(control, control->geometry());
}
