/*
 * Implements a cell-per-digit amount box as a self-painting widget that forwards edits to a
 * TavCurrencyEditModel and paints what the model and its style hold. The constructor wires the
 * model's before-change, change and refusal hooks to the virtuals and signals, so typing, pasting
 * and undo all report through one path. Property setters write into the model's look and then
 * either repaint or, when the cell count, cell width, grid line width or border changes, recompute
 * the fixed width first. Keys and clicks go to the model, and their result decides what reaches
 * the parent form. A timer, alive only while the widget has focus, toggles a drawn cursor bar
 * under the current cell.
 */
#include "tav/TtavCustomCurrencyEdit.h"

#include "tav/TavCellPainter.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

TtavCustomCurrencyEdit::TtavCustomCurrencyEdit(QWidget *parent) : QWidget(parent)
{
    // Starts at the 121 by 25 size hint; UpdateBorder below then fixes the width too if a cell
    // width is set.
    resize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_model.Look().Font = font();
    // The base colour of the palette becomes the style's Color, which the cursor bar below is
    // mixed against.
    m_model.Look().Color = palette().color(QPalette::Base);
    // The hooks route every model edit, including typing, paste and undo, through the virtuals, so
    // subclasses and signal handlers see them in one order: BeforeChange, then Change.
    m_model.BeforeChangeHook = [this] { BeforeChange(); };
    m_model.ChangeHook = [this] { Change(); };
    m_model.RefusalHook = [this](const QString &reason) { ShowRefusal(reason); };
    // Sets the margins from the border and, through ApplyWidth, the width. With defaults the
    // margins are 2 on each side.
    UpdateBorder();
}

void TtavCustomCurrencyEdit::SetBorderStyle(TavBorderStyle style)
{
    m_borderStyle = style;
    UpdateBorder();
}

void TtavCustomCurrencyEdit::SetCtl3D(bool ctl3d)
{
    m_ctl3d = ctl3d;
    UpdateBorder();
}

void TtavCustomCurrencyEdit::SetCellWidth(int width)
{
    m_model.Look().CellWidth = width;
    ApplyWidth();
}

void TtavCustomCurrencyEdit::SetDigitalNumber(int cells)
{
    // The model refuses counts out of range (more than 18 cells, or not more than the decimals),
    // and then the width is left as it was.
    if (m_model.SetDigitalNumber(cells))
        ApplyWidth();
}

void TtavCustomCurrencyEdit::SetDecimalNumber(int decimals)
{
    // Decimals change no width, because the cell count stays the same, so a repaint is enough.
    if (m_model.SetDecimalNumber(decimals))
        update();
}

void TtavCustomCurrencyEdit::SetGridLineWidth(int width)
{
    m_model.Look().GridLineWidth = width;
    ApplyWidth();
}

// Each of these setters goes through SetLook, which repaints only when the value differs. None of
// them touches the width.
void TtavCustomCurrencyEdit::SetCurrencySymbol(const QString &symbol) { SetLook(&TavCurrencyStyle::CurrencySymbol, symbol); }
void TtavCustomCurrencyEdit::SetCurrencySymbolAligned(bool aligned) { SetLook(&TavCurrencyStyle::CurrencySymbolAligned, aligned); }
void TtavCustomCurrencyEdit::SetShowNegativeSign(bool show) { SetLook(&TavCurrencyStyle::ShowNegativeSign, show); }
void TtavCustomCurrencyEdit::SetShowNegativeColor(bool show) { SetLook(&TavCurrencyStyle::ShowNegativeColor, show); }
void TtavCustomCurrencyEdit::SetShowNegativeFont(bool show) { SetLook(&TavCurrencyStyle::ShowNegativeFont, show); }
void TtavCustomCurrencyEdit::SetZeroEmpty(bool empty) { SetLook(&TavCurrencyStyle::ZeroEmpty, empty); }
void TtavCustomCurrencyEdit::SetTextLayout(TavTextLayout layout) { SetLook(&TavCurrencyStyle::TextLayout, layout); }
void TtavCustomCurrencyEdit::SetColor(const QColor &color) { SetLook(&TavCurrencyStyle::Color, color); }
void TtavCustomCurrencyEdit::SetFocusedColor(const QColor &color) { SetLook(&TavCurrencyStyle::FocusedColor, color); }
void TtavCustomCurrencyEdit::SetNegativeColor(const QColor &color) { SetLook(&TavCurrencyStyle::NegativeColor, color); }
void TtavCustomCurrencyEdit::SetGridLineColor(const QColor &color) { SetLook(&TavCurrencyStyle::GridLineColor, color); }
void TtavCustomCurrencyEdit::SetDecimalSeparatorColor(const QColor &color) { SetLook(&TavCurrencyStyle::DecimalSeparatorColor, color); }
void TtavCustomCurrencyEdit::SetKilobitSeparatorColor(const QColor &color) { SetLook(&TavCurrencyStyle::KilobitSeparatorColor, color); }
void TtavCustomCurrencyEdit::SetFontColor(const QColor &color) { SetLook(&TavCurrencyStyle::FontColor, color); }
void TtavCustomCurrencyEdit::SetNegativeFont(const QFont &font) { SetLook(&TavCurrencyStyle::NegativeFont, font); }
void TtavCustomCurrencyEdit::SetNegativeFontColor(const QColor &color) { SetLook(&TavCurrencyStyle::NegativeFontColor, color); }

void TtavCustomCurrencyEdit::SetValue(long double x)
{
    m_model.SetValue(x);
    update();
}

void TtavCustomCurrencyEdit::ChangeValue(long double x)
{
    m_model.ChangeValue(x);
    update();
}

void TtavCustomCurrencyEdit::UnDo()
{
    m_model.UnDo();
    update();
}

TavCellGeometry TtavCustomCurrencyEdit::Geometry() const
{
    const TavCurrencyStyle &style = Style();
    // A negative cell width spreads the cells over the contents width. A non-negative one fixes
    // it, and ApplyWidth then sizes the widget to match.
    if (style.CellWidth < 0)
        return TavCellGeometry::Automatic(contentsRect().width(), style.DigitalNumber, style.GridLineWidth);
    return TavCellGeometry::Fixed(style.CellWidth, style.DigitalNumber, style.GridLineWidth);
}

void TtavCustomCurrencyEdit::BeforeChange()
{
    emit OnBeforeChange();
}

void TtavCustomCurrencyEdit::MoveOut(int &key, Qt::KeyboardModifiers shift)
{
    emit OnMoveOut(key, shift);
}

void TtavCustomCurrencyEdit::Change()
{
    emit OnChange();
}

void TtavCustomCurrencyEdit::MoveCursorToUnits()
{
    // The units cell is the last integer cell, cell 7 for 10 cells with 2 decimals.
    m_model.SetCursor(m_model.UnitsCell());
    update();
}

void TtavCustomCurrencyEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The border goes outside contentsRect, whose margins UpdateBorder set to the border width, so
    // the amount painting never covers it.
    TavCellPainter::PaintBorder(painter, rect(), m_borderStyle, m_ctl3d);
    const bool focused = hasFocus();
    TavCellPainter::PaintAmount(painter, contentsRect(), Geometry(), Style(), m_model.Magnitude(),
                                m_model.Sign(), focused);
    if (m_cursorVisible) {
        // An exclusive-or bar in Color over the background.
        const QColor background = Style().Background(focused, m_model.Sign() < 0);
        // XOR of the two RGB values, alpha masked off: with Color white and a yellow focus
        // background the bar comes out blue. Because the bar depends only on these two colours, it
        // stays visible on every background the style picks.
        painter.fillRect(CursorRect(), QColor::fromRgb((background.rgb() ^ Style().Color.rgb()) & 0xFFFFFF));
    }
}

QRect TtavCustomCurrencyEdit::CursorRect() const
{
    const QRect client = contentsRect();
    const TavCellGeometry geometry = Geometry();
    const QFontMetrics metrics(Style().FontFor(m_model.Sign() < 0), this);
    // The bar is one "0" wide plus 2 pixels, in the font that the sign selects, so negatives with
    // their own font get a matching bar.
    const int width = metrics.horizontalAdvance(QStringLiteral("0")) + 2;
    int y = TavCellPainter::TextTop(Style().TextLayout, client.height(), metrics.height()) + metrics.height();
    // Puts the 2-pixel bar just below the text, but clamped so it never leaves the client area
    // when the font is as tall as the box.
    if (y > client.height() - 2)
        y = client.height() - 2;
    // Centres the bar in the cursor cell's column.
    const int x = geometry.ColumnLeft(m_model.Cursor()) + (geometry.CellWidth() - width) / 2;
    return QRect(client.left() + x, client.top() + y, width, 2);
}

void TtavCustomCurrencyEdit::DrawCursor()
{
    // Only the bar's rectangle is repainted; paintEvent draws or omits the bar from
    // m_cursorVisible.
    m_cursorVisible = !m_cursorVisible;
    update(CursorRect());
}

void TtavCustomCurrencyEdit::SetCursorState(bool show)
{
    // Toggles only on a real change, so calling it twice with the same state does not blink.
    if (m_cursorVisible != show)
        DrawCursor();
}

void TtavCustomCurrencyEdit::CursorTimerHandle()
{
    DrawCursor();
}

void TtavCustomCurrencyEdit::ShowRefusal(const QString &reason)
{
    // The tooltip opens under the widget's bottom-left corner before the signal fires.
    QToolTip::showText(mapToGlobal(QPoint(0, height())), reason, this);
    emit OnRefused(reason);
}

void TtavCustomCurrencyEdit::PasteClipboard()
{
    // Read-only boxes ignore a paste without a refusal message.
    if (m_model.ReadOnly())
        return;
    m_model.Paste(QGuiApplication::clipboard()->text());
    update();
}

void TtavCustomCurrencyEdit::keyPressEvent(QKeyEvent *event)
{
    // Paste is checked before the model sees the key, so every platform paste shortcut works,
    // including Ctrl+V and Shift+Insert.
    if (event->matches(QKeySequence::Paste)) {
        PasteClipboard();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers shift = TavShiftKeys(event->modifiers());
    switch (m_model.Key(TavEditKeyFromQt(event->key(), event->modifiers()), shift)) {
    case TavCurrencyEditModel::KeyResult::Consumed:
        break;
    case TavCurrencyEditModel::KeyResult::MoveOut:
        // When moving out is not allowed, the key is accepted below and swallowed, and the cursor
        // stays on the edge cell.
        if (m_model.MoveOutAllowed()) {
            // The form sees the key first, so that it can move the focus.
            event->ignore();
            if (parentWidget())
                QCoreApplication::sendEvent(parentWidget(), event);
            int key = event->key();
            MoveOut(key, shift);
        }
        break;
    case TavCurrencyEditModel::KeyResult::Ignored:
        // Keys the model ignores, other than a single digit, go to QWidget::keyPressEvent, which
        // leaves them ignored so they reach the parent form (Return, for one).
        if (event->text().size() != 1 || !event->text().at(0).isDigit()) {
            QWidget::keyPressEvent(event);
            return;
        }
        m_model.TypeDigit(event->text().at(0));
        break;
    }
    event->accept();
    update();
}

void TtavCustomCurrencyEdit::mousePressEvent(QMouseEvent *event)
{
    // The base handler runs first; a click that gives focus has then already run focusInEvent and
    // set m_focusedByClick.
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // x is made relative to the contents rect because the cell geometry is measured from there. A
    // click on a grid line or the left strip gives cell -1.
    const int x = int(event->position().x()) - contentsRect().left();
    m_model.Click(Geometry().CellAt(x), m_focusedByClick);
    // Only the first click after focusing counts as a focusing click.
    m_focusedByClick = false;
    if (hasFocus())
        SetCursorState(true);
    update();
}

void TtavCustomCurrencyEdit::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focusedByClick = event->reason() == Qt::MouseFocusReason;
    MoveCursorToUnits();
    // One timer lives per focus period; focusOutEvent deletes it. The object name lets tests find
    // it.
    if (!m_cursorTimer) {
        m_cursorTimer = new QTimer(this);
        m_cursorTimer->setObjectName(QStringLiteral("CursorTimer"));
        m_cursorTimer->setInterval(CursorBlinkMs);
        connect(m_cursorTimer, &QTimer::timeout, this, &TtavCustomCurrencyEdit::CursorTimerHandle);
        m_cursorTimer->start();
    }
    // Forcing the state false first makes SetCursorState toggle it on, so focus always starts with
    // the bar shown.
    m_cursorVisible = false;
    SetCursorState(true);
    update();
}

void TtavCustomCurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    delete m_cursorTimer;
    m_cursorTimer = nullptr;
    SetCursorState(false);
    m_focusedByClick = false;
    update();
}

void TtavCustomCurrencyEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // Keeps the style's font in step with the widget font, which sets the digits' face and
        // size.
        m_model.Look().Font = font();
        update();
    }
    QWidget::changeEvent(event);
}

void TtavCustomCurrencyEdit::ApplyWidth()
{
    if (CellWidth() >= 0) {
        const int border = TavCellPainter::BorderWidth(m_borderStyle, m_ctl3d);
        // For 10 cells of 12 with 1-pixel lines and a 2-pixel border: 120 + 9 + 4 = 133.
        setFixedWidth(Geometry().TotalWidth() + 2 * border);
    } else {
        // Lifts any earlier fixed width so the layout or a resize sets the width again.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    update();
}

void TtavCustomCurrencyEdit::UpdateBorder()
{
    const int border = TavCellPainter::BorderWidth(m_borderStyle, m_ctl3d);
    // Margins must be set before ApplyWidth, which reads the same border width.
    setContentsMargins(border, border, border, border);
    ApplyWidth();
}
