// Fitting the page to the paper and the screen: calibration offsets, the paper guide, Ctrl+arrow
// nudges, zoom, the saved-bill list and the links to the designer and the history query.
#include "bills/form/TEditNoteForm.h"

#include "bills/form/layout/FormatLayoutStore.h"
#include "bills/form/layout/PageNudgeKeys.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/globals/MenuIds.h"
#include "core/globals/PubDm.h"
#include "core/messages/MessageNames.h"
#include "core/messages/RefNoParam.h"
#include "core/messages/WindowMessages.h"
#include "core/printfun/PrintUnits.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/grid/DataGrid.h"
#include "gui/web/VendorPagePanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {


constexpr char kBaseGeometry[] = "baseGeometry";
constexpr char kBaseFont[] = "baseFont";
constexpr char kBaseRowHeight[] = "baseRowHeight";
// Extra pixels added to the right and bottom of the controls when the page has no background
// picture. For example, a union of control rectangles whose right() is 399 and bottom() is 299
// gives a page of 419 by 319.
constexpr int kPageRoom = 20;

// Makes a flat tool button and adds it to the row. It never takes keyboard focus, so clicking it
// leaves the focus in whatever edit box had it.
QToolButton *textButton(QHBoxLayout *row, const QString &text, const QString &tip, const char *name)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    return button;
}

// Same as textButton, but with no text and an icon from the current style.
QToolButton *listButton(QHBoxLayout *row, QStyle::StandardPixmap icon, const QString &tip, const char *name)
{
    QToolButton *button = textButton(row, QString(), tip, name);
    button->setIcon(button->style()->standardIcon(icon));
    return button;
}

} // namespace

// Builds the row of buttons that step through the saved-bill list and zoom the entry page. A
// stretch at the end keeps the buttons packed to the left.
QWidget *TEditNoteForm::buildListButtons()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    Image1 = listButton(row, QStyle::SP_ArrowUp, QStringLiteral("上一条数据"), "Image1");
    Image2 = listButton(row, QStyle::SP_ArrowDown, QStringLiteral("下一条数据"), "Image2");
    Image4 = textButton(row, QStringLiteral("＋"), QStringLiteral("录入界面放大"), "Image4");
    Image3 = textButton(row, QStringLiteral("－"), QStringLiteral("录入界面缩小"), "Image3");
    Image5 = textButton(row, QStringLiteral("1:1"), QStringLiteral("录入界面恢复原状"), "Image5");
    row->addStretch(1);
    // Step -1 moves to the previous row of the list and +1 to the next. stepSavedBill stops at
    // either end.
    connect(Image1, &QToolButton::clicked, this, [this] { stepSavedBill(-1); });
    connect(Image2, &QToolButton::clicked, this, [this] { stepSavedBill(1); });
    connect(Image4, &QToolButton::clicked, this, [this] { zoomPage(ZoomStep::In); });
    connect(Image3, &QToolButton::clicked, this, [this] { zoomPage(ZoomStep::Out); });
    connect(Image5, &QToolButton::clicked, this, [this] { zoomPage(ZoomStep::Restore); });
    return bar;
}

// A width or height of zero or less leaves that dimension free. The panel starts hidden, and
// SetnavPanel decides whether it shows.
VendorPagePanel *TEditNoteForm::buildWebPanel(const char *pathPattern, const char *name, QSize fixed)
{
    auto *panel = new VendorPagePanel(QString::fromLatin1(pathPattern), this);
    panel->setObjectName(QLatin1String(name));
    if (fixed.width() > 0)
        panel->setFixedWidth(fixed.width());
    if (fixed.height() > 0)
        panel->setFixedHeight(fixed.height());
    panel->hide();
    return panel;
}

// The side pages show only while the network is reported up; the panels reload themselves.
void TEditNoteForm::SetnavPanel()
{
    for (VendorPagePanel *panel : {WebBrowserLeft, WebBrowserBottom}) {
        // The panel reloads only when it goes from hidden to shown. Timer ticks while it is
        // already visible, or while the network stays down, do not reload it.
        const bool wasShown = panel->isVisibleTo(this);
        panel->setVisible(IsNetConnected);
        if (IsNetConnected && !wasShown)
            panel->reload();
    }
    // Showing or hiding the side panels changes the room left for the page, so the edit controls
    // are placed again.
    ChangeEditPosition();
}

void TEditNoteForm::setUpPageLayout()
{
    // The timer reruns SetnavPanel every kReloadMs. The direct call right after it sets the panels
    // without waiting for the first tick.
    auto *Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(VendorPagePanel::kReloadMs);
    connect(Timer2, &QTimer::timeout, this, &TEditNoteForm::SetnavPanel);
    Timer2->start();
    SetnavPanel();

    // Only the paper-guide box gets a validator. The offset boxes accept any text, and
    // OffsetFromText and offsetEntryFinished sort it out.
    XPanelPosEdit->setValidator(new QIntValidator(-99999, 99999, XPanelPosEdit));
    connect(XShiftEdit, &QLineEdit::textEdited, this, [this](const QString &text) { offsetTyped(OffsetAxis::Horizontal, text, false); });
    connect(YShiftEdit, &QLineEdit::textEdited, this, [this](const QString &text) { offsetTyped(OffsetAxis::Vertical, text, false); });
    connect(XShiftEdit, &QLineEdit::editingFinished, this, [this] { offsetEntryFinished(OffsetAxis::Horizontal); });
    connect(YShiftEdit, &QLineEdit::editingFinished, this, [this] { offsetEntryFinished(OffsetAxis::Vertical); });
    connect(XPanelPosEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool ok = false;
        const int position = text.toInt(&ok);
        // The guide position is stored only when the whole text parses as an integer, the surface
        // is not being built, and a format is open. Changing it does not move the page.
        if (ok && !m_building && m_formatExists)
            StorePaperGuide(connection(), m_format.note.noteName, position);
    });
    // The page area is what the window leaves it.
    centre->installEventFilter(this);
    // The filter on the offset boxes lets offsetEditKeyReleased see their focus-in and key-release
    // events.
    XShiftEdit->installEventFilter(this);
    YShiftEdit->installEventFilter(this);

    m_nudgeKeys = new PageNudgeKeys(this);
    // Each Ctrl+arrow nudge reported by PageNudgeKeys arrives in nudgePage.
    connect(m_nudgeKeys, &PageNudgeKeys::nudged, this, &TEditNoteForm::nudgePage);

    connect(SelDBGrid, &QAbstractItemView::doubleClicked, this, [this] { openSavedBill(); });
    connect(ChequeRegisterButton, &QPushButton::clicked, this,
            [] { SendMessage(MainWindowsHand, RegisterWindowMessage(MsgOpenForm), MenuId::ChequeRegister, 0); });
}

// Key release in an offset edit: store and move the page.
bool TEditNoteForm::offsetEditKeyReleased(QObject *watched, QEvent *event)
{
    // Events for any other watched object pass on untouched.
    if (watched != XShiftEdit && watched != YShiftEdit)
        return false;
    // On focus-in, the offset from before the entry is saved so offsetEntryFinished can restore
    // it. The event itself still passes on.
    if (event->type() == QEvent::FocusIn)
        m_offsetBeforeEntry = m_offset;
    if (event->type() != QEvent::KeyRelease)
        return false;
    auto *edit = static_cast<QLineEdit *>(watched);
    // Typing already stored the number through textEdited. The key release stores it again and
    // also moves the page.
    offsetTyped(edit == XShiftEdit ? OffsetAxis::Horizontal : OffsetAxis::Vertical, edit->text(), true);
    // Returning true consumes the key release.
    return true;
}

void TEditNoteForm::offsetTyped(OffsetAxis axis, const QString &text, bool movePage)
{
    const std::optional<double> mm = OffsetFromText(text);
    // Text that is not a number leaves the offset and the stored format as they were. Nothing
    // changes either while the surface is being built or when no format is open.
    if (!mm || m_building || !m_formatExists)
        return;
    (axis == OffsetAxis::Horizontal ? m_offset.xMm : m_offset.yMm) = *mm;
    // The offset is written to the format on each accepted keystroke, not only when the entry
    // ends.
    StoreFormatOffset(connection(), m_format.note.noteName, axis, *mm);
    if (movePage)
        placePage();
}

// Typing stores each text that is a number as it comes. A text left that is none is taken
// back whole: the box and the format show the offset from before the entry again, and a text
// of digits, signs and points that still is no number says so.
void TEditNoteForm::offsetEntryFinished(OffsetAxis axis)
{
    QLineEdit *edit = axis == OffsetAxis::Horizontal ? XShiftEdit : YShiftEdit;
    const QString text = edit->text();
    if (m_building || !m_formatExists)
        return;
    // FinishedOffsetFromText accepts texts that OffsetFromText rejects while typing. Only in that
    // case is there something left to store and show here.
    if (const std::optional<double> mm = FinishedOffsetFromText(text)) {
        if (!OffsetFromText(text)) {
            // "3.": the number it ends as.
            (axis == OffsetAxis::Horizontal ? m_offset.xMm : m_offset.yMm) = *mm;
            StoreFormatOffset(connection(), m_format.note.noteName, axis, *mm);
            edit->setText(OffsetText(*mm));
            placePage();
        }
        // The accepted value becomes the one a later failed entry falls back to.
        m_offsetBeforeEntry = m_offset;
        return;
    }
    // The entry is not a number, so both the offset and the stored format go back to the value
    // saved at focus-in or after the last good entry.
    const double before = axis == OffsetAxis::Horizontal ? m_offsetBeforeEntry.xMm : m_offsetBeforeEntry.yMm;
    (axis == OffsetAxis::Horizontal ? m_offset.xMm : m_offset.yMm) = before;
    StoreFormatOffset(connection(), m_format.note.noteName, axis, before);
    // The box first: the message takes the focus, and the box must then hold a number.
    edit->setText(OffsetText(before));
    placePage();
    // Only text that looks like a number gets a warning. Any other text is reverted silently.
    if (IsOffsetLikeText(text))
        ShowMsgWarn(QStringLiteral("“%1”不是正确的数字，偏移没有改变").arg(text));
}

void TEditNoteForm::nudgePage(NudgeDirection direction)
{
    if (!m_formatExists)
        return;
    // Both boxes are rewritten and both axes stored, even when the nudge moved along only one of
    // them.
    m_offset = NudgedOffset(m_offset, direction);
    XShiftEdit->setText(OffsetText(m_offset.xMm));
    YShiftEdit->setText(OffsetText(m_offset.yMm));
    StoreFormatOffset(connection(), m_format.note.noteName, OffsetAxis::Horizontal, m_offset.xMm);
    StoreFormatOffset(connection(), m_format.note.noteName, OffsetAxis::Vertical, m_offset.yMm);
    // A later failed typed entry reverts to the nudged offset, not to an older one.
    m_offsetBeforeEntry = m_offset;
    placePage();
}

void TEditNoteForm::showFormatLayout()
{
    // The offsets, the guide position and the zoom are loaded from the format. The zoom is only
    // set here; applying it to the controls is left to applyZoom.
    m_offset = {StoredOffset(m_format.note.xMove.value), StoredOffset(m_format.note.yMove.value)};
    XShiftEdit->setText(OffsetText(m_offset.xMm));
    YShiftEdit->setText(OffsetText(m_offset.yMm));
    // A format with no guide position shows 0.
    XPanelPosEdit->setText(QString::number(m_format.note.xPanelPos.value_or(0)));
    m_offsetBeforeEntry = m_offset;
    m_zoom = PageZoom(m_format.note.zoom());
}

// One screen pixel of page movement is 0.5 mm.
void TEditNoteForm::placePage()
{
    // The page box sits past the left and top margin shapes, shifted by the stored offsets
    // converted to pixels. A negative offset pulls it into the margin.
    PanelScrollBox->move(MarginToPix(m_offset.xMm) + LeftMarginShape->width(),
                         MarginToPix(m_offset.yMm) + TopMarginShape->height());
    ChangeEditPosition();
}

// Remembers what every control of a newly built surface looks like at 1.0; zooming always
// starts from there.
void TEditNoteForm::rememberBaseGeometry()
{
    // Without a picture the page is as large as its controls need.
    QRect used;
    // Only direct children count toward the size, leaving out the two stamps and the background
    // picture itself.
    for (QWidget *control : pnlPage->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control != PostImage && control != DisImage && control != imgBack)
            used |= control->geometry();
    const QPixmap picture = imgBack->pixmap();
    const QSize page = picture.isNull() ? QSize(used.right() + kPageRoom, used.bottom() + kPageRoom) : picture.size();
    pnlPage->resize(page);
    pnlPage->setProperty(kBaseGeometry, QRect(QPoint(), page));
    // This loop takes in imgBack, so the background scales with the rest. PostImage and DisImage
    // get no base properties, so applyZoom skips them.
    for (QWidget *control : pnlPage->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control == PostImage || control == DisImage)
            continue;
        control->setProperty(kBaseGeometry, control->geometry());
        control->setProperty(kBaseFont, control->font());
        if (auto *grid = qobject_cast<DataGrid *>(control))
            grid->setProperty(kBaseRowHeight, grid->verticalHeader()->defaultSectionSize());
    }
}

void TEditNoteForm::applyZoom()
{
    // At factor 1.0 the picture is drawn at its own size. At any other factor it is stretched to
    // the page size.
    imgBack->setScaledContents(!m_zoom.isIdentity());
    // Every size is computed from the 1.0 base, so repeated zoom steps do not compound rounding.
    pnlPage->resize(m_zoom.scaled(pnlPage->property(kBaseGeometry).toRect().size()));
    for (QWidget *control : pnlPage->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QVariant base = control->property(kBaseGeometry);
        // Controls without a remembered base, such as the stamps or anything added after
        // rememberBaseGeometry, keep their geometry and font.
        if (!base.isValid())
            continue;
        control->setGeometry(m_zoom.scaled(base.toRect()));
        control->setFont(m_zoom.scaled(control->property(kBaseFont).value<QFont>()));
        if (auto *grid = qobject_cast<DataGrid *>(control))
            grid->verticalHeader()->setDefaultSectionSize(std::max(m_zoom.scaled(grid->property(kBaseRowHeight).toInt()), 1));
    }
    updateBillStates();  // the stamps keep their corner
    ChangeEditPosition();
}

void TEditNoteForm::zoomPage(ZoomStep step)
{
    if (!m_formatExists)
        return;
    switch (step) {
    case ZoomStep::In:
        m_zoom.zoomIn();
        break;
    case ZoomStep::Out:
        m_zoom.zoomOut();
        break;
    case ZoomStep::Restore:
        m_zoom.restore();
        break;
    }
    applyZoom();
    // The new factor is stored after it has been applied, under the open format's name.
    StoreZoomFactor(connection(), m_format.note.noteName, m_zoom.factor());
}

// A bill of the list: in its own format when that is another one.
void TEditNoteForm::openSavedBill()
{
    // Nothing happens when the list is closed or empty, or while the header is being edited, so
    // unsaved entry is not replaced.
    if (!SelQuery->isActive() || SelQuery->isEmpty() || QueryHea->isEditing())
        return;
    const qint64 id = SelQuery->fieldByName(QStringLiteral("id"))->asInteger();
    const QString noteName = SelQuery->fieldByName(QStringLiteral("NoteName"))->asString();
    // Format names are compared without regard to case. A bill of another format rebuilds the form
    // for that format on the bill's id.
    if (noteName.compare(m_format.note.noteName, Qt::CaseInsensitive) != 0) {
        CreateEditForm(noteName, false, id, false, false);
    } else {
        OpenMainTable(id);
    }
}

void TEditNoteForm::stepSavedBill(int step)
{
    if (QueryHea->isEditing() || !SelQuery->isActive() || SelQuery->isEmpty())
        return;
    // recNo counts from 1. On the first row a step back does nothing, and on the last row a step
    // forward does nothing.
    if (step < 0 ? SelQuery->recNo() <= 1 : SelQuery->recNo() >= SelQuery->recordCount())
        return;
    SelQuery->moveBy(step);
    // Moving the list row alone does not change the bill shown; openSavedBill loads it.
    openSavedBill();
}
