/*
 * Switches a form's data-entry controls between browse and edit looks according to whether a data
 * set is editing. Controls come either from a list or, for a form, from descendants whose dynamic
 * tag property equals kFormControlTag. Each is handled by its type: data grids swap option sets,
 * text and spin controls turn read-only, plain combo boxes and buttons stop taking clicks and
 * focus, and the read-only kinds also get a base colour and a tab stop.
 */
#include "gui/grid/SetFormControlStatus.h"

#include "core/dataset/DataSet.h"
#include "gui/grid/DataGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
const QColor kBrowseColor(0xEF, 0xEF, 0xEF);

void setBase(QWidget *control, bool editing)
{
    QPalette palette = control->palette();
    // Only the Base role changes, on a copy of the control's own palette, so other colours it was
    // given are kept.
    palette.setColor(QPalette::Base, editing ? QApplication::palette().color(QPalette::HighlightedText) : kBrowseColor);
    control->setPalette(palette);
}

void setTabStop(QWidget *control, bool tabStop)
{
    // Without a tab stop the control can still take focus by a click.
    control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

// A control without a read-only switch of its own: clicks and keys do not reach it.
void setUntouchable(QWidget *control, bool untouchable)
{
    // Mouse events pass through to whatever lies under the control and NoFocus keeps the keyboard
    // out; switching back always gives StrongFocus, whatever policy it had before.
    control->setAttribute(Qt::WA_TransparentForMouseEvents, untouchable);
    control->setFocusPolicy(untouchable ? Qt::NoFocus : Qt::StrongFocus);
}

void applyTo(QWidget *control, bool editing)
{
    // A data grid stays enabled in both states and only swaps between the edit and browse option
    // sets.
    if (auto *grid = qobject_cast<DataGrid *>(control)) {
        control->setEnabled(true);
        grid->setOptions(editing ? DBGridEditMode : DBGridBrowseMode);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setReadOnly(!editing);
        // Actions attached to the line edit follow the editing state as well.
        for (QAction *action : edit->actions())
            action->setEnabled(editing);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control)) {
        spin->setReadOnly(!editing);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        memo->setReadOnly(!editing);
    } else if (auto *text = qobject_cast<QTextEdit *>(control)) {
        text->setReadOnly(!editing);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // An editable combo turns read-only through its line edit; one without a line edit has no
        // read-only switch, so it is made untouchable.
        if (combo->lineEdit())
            combo->lineEdit()->setReadOnly(!editing);
        else
            setUntouchable(combo, !editing);
    } else if (qobject_cast<QAbstractButton *>(control)) {
        control->setEnabled(true);
        // Buttons return early, keeping the palette and focus policy that setUntouchable leaves
        // them.
        setUntouchable(control, !editing);
        return;
    } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
        control->setEnabled(true);
        // Only the buttons inside the group box are made untouchable; the box stays enabled, since
        // a disabled parent would grey out its children.
        for (QAbstractButton *button : group->findChildren<QAbstractButton *>())
            setUntouchable(button, !editing);
        return;
    } else {
        return;  // not a data-entry control
    }
    // Read-only text and spin controls stay enabled, take the browse or edit base colour and lose
    // their tab stop in browse mode.
    control->setEnabled(true);
    setBase(control, editing);
    setTabStop(control, editing);
}

// The mark is a dynamic property: a control without any is passed over without asking for it by
// name, which walks the whole property table of its class (hundreds of controls per form).
bool isMarked(const QWidget *control)
{
    static const QByteArray kTag = QByteArrayLiteral("tag");
    return control->dynamicPropertyNames().contains(kTag) && control->property(kTag.constData()).toInt() == kFormControlTag;
}
} // namespace

void SetFormControlStatus(const DataSet &dataSet, QWidget *form)
{
    // Marked controls are collected first and then handled by the list overload, so both ways
    // share one path.
    QList<QWidget *> marked;
    for (QWidget *control : form->findChildren<QWidget *>())
        if (isMarked(control))
            marked.append(control);
    SetFormControlStatus(dataSet, marked);
}

void SetFormControlStatus(const DataSet &dataSet, const QList<QWidget *> &controls)
{
    // The editing state is read once for the whole list.
    const bool editing = dataSet.isEditing();
    for (QWidget *control : controls)
        applyTo(control, editing);
}
