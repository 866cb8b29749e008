/*
 * A currency edit without a window, holding the magnitude and the sign apart together with the
 * cursor cell. Each edit rebuilds Text(), changes that string and Parses it back into ChangeValue,
 * which fires BeforeChangeHook once per SetValue and ChangeHook on every change. Key sends the
 * navigation keys to NavigationKey and the rest to EditingKey. Any key acted on clears
 * m_lastDecimalTyped, which TypeDigit uses to refuse a digit past the last decimal. Style setters
 * re-clamp the cursor, because LastCell follows DigitalNumber.
 */
#include "tav/TavCurrencyEditModel.h"

#include "tav/TavCellContent.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

bool TavCurrencyEditModel::SetDecimalNumber(int decimals)
{
    if (decimals < 0 || decimals >= m_style.DigitalNumber)
        return false;
    m_style.DecimalNumber = decimals;
    // The cell count may have changed, so the cursor is clamped again into 0..LastCell.
    SetCursor(m_cursor);
    return true;
}

bool TavCurrencyEditModel::SetDigitalNumber(int cells)
{
    if (cells <= m_style.DecimalNumber || cells > TavCurrencyStyle::MaxCells)
        return false;
    m_style.DigitalNumber = cells;
    SetCursor(m_cursor);
    return true;
}

bool TavCurrencyEditModel::SetMaxLength(int digits)
{
    if (digits < 0 || digits > TavCurrencyStyle::MaxCells)
        return false;
    m_maxLength = digits;
    return true;
}

void TavCurrencyEditModel::SetValue(long double value)
{
    if (!std::isfinite(value))
        return;
    m_magnitude = std::fabs(value);
    // A negative zero compares >= 0 and so keeps sign 1.
    m_sign = value >= 0 ? 1 : -1;
    m_undoValue = value;
    // A wider new value moves the first digit left. A cursor left of the blank lead cell goes back
    // to the units cell.
    if (m_cursor < BlankLeadCell())
        SetCursor(UnitsCell());
    m_modified = false;
    m_lastDecimalTyped = false;
}

void TavCurrencyEditModel::ChangeValue(long double value)
{
    if (!std::isfinite(value))
        return;
    if (!m_modified) {
        if (BeforeChangeHook)
            BeforeChangeHook();
        m_modified = true;
    }
    m_magnitude = std::fabs(value);
    m_sign = value >= 0 ? 1 : -1;
    if (ChangeHook)
        ChangeHook();
}

QString TavCurrencyEditModel::Text() const
{
    // Only the magnitude is written; the sign is kept separately.
    return TavCellContent::Format(m_magnitude, m_style.DecimalNumber);
}

int TavCurrencyEditModel::FirstDigitCell() const
{
    // Can be negative when the text is wider than the cells.
    return m_style.DigitalNumber + m_style.HasPoint() - int(Text().size());
}

void TavCurrencyEditModel::SetCursor(int cell)
{
    m_cursor = std::clamp(cell, 0, LastCell());
}

bool TavCurrencyEditModel::TypeDigit(QChar digit)
{
    if (digit < u'0' || digit > u'9' || m_readOnly)
        return false;
    const int n = m_style.DigitalNumber;
    const int d = m_style.DecimalNumber;
    const int hasPoint = m_style.HasPoint();
    QString text = Text();
    const int length = int(text.size());
    // length - hasPoint - d counts the integer digits: "1234.50" has 4, so with MaxLength 4 the
    // digit is refused.
    if (length - hasPoint - d >= m_maxLength) {
        Refuse(TooManyDigits());
        return false;
    }
    const bool intoLastDecimal = InDecimals(m_cursor) && m_cursor == LastCell();
    if (intoLastDecimal && m_lastDecimalTyped) {
        Refuse(TooManyDecimals());
        return false;
    }
    // The new digit takes the cursor cell: integer digits move left, decimals move right.
    text.insert(std::clamp(m_cursor + length - n - hasPoint + 1, 0, length), digit);
    if (d > 0 && text.size() - text.indexOf(u'.') - 1 > d)
        text.chop(1);
    if (InDecimals(m_cursor) && m_cursor < LastCell())
        SetCursor(m_cursor + 1);
    // Only a digit typed into the last cell sets the flag, so the next digit there is refused.
    m_lastDecimalTyped = intoLastDecimal;
    ChangeValue(TavCellContent::Parse(text) * m_sign);
    return true;
}

bool TavCurrencyEditModel::Paste(const QString &pasted)
{
    if (m_readOnly)
        return false;
    QString text = pasted.trimmed();
    // Removes blanks, commas, ￥ and ¥ before matching.
    text.remove(QRegularExpression(QStringLiteral("[\\s,\\x{FFE5}\\x{00A5}]")));
    static const QRegularExpression amount(QStringLiteral("^([-+]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = amount.match(text);
    const QString whole = match.captured(2);
    const QString decimals = match.captured(3);
    // A lone sign or a lone point matches the pattern but holds no digits, so it is refused.
    if (!match.hasMatch() || (whole.isEmpty() && decimals.isEmpty())) {
        Refuse(QStringLiteral("粘贴的“%1”不是金额").arg(pasted.trimmed().left(40)));
        return false;
    }
    QString significant = decimals;
    // Trailing zeros do not count as decimals: "1.500" is taken with two decimal cells.
    while (significant.endsWith(u'0'))
        significant.chop(1);
    if (significant.size() > m_style.DecimalNumber) {
        Refuse(TooManyDecimals());
        return false;
    }
    QString digits = whole;
    // Leading zeros do not count towards MaxLength.
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > m_maxLength) {
        Refuse(TooManyDigits());
        return false;
    }
    const long double value = TavCellContent::Parse((digits.isEmpty() ? QStringLiteral("0") : digits) + u'.' + significant);
    SetCursor(UnitsCell());
    m_lastDecimalTyped = false;
    // Example: "-1,234.50" becomes "-1234.50", whole "1234" and significant "5", giving -1234.5.
    ChangeValue(match.captured(1) == u"-" ? -value : value);
    return true;
}

void TavCurrencyEditModel::Refuse(const QString &reason) const
{
    if (RefusalHook)
        RefusalHook(reason);
}

QString TavCurrencyEditModel::TooManyDecimals() const
{
    return m_style.DecimalNumber == 0 ? QStringLiteral("金额只能是整数")
                                      : QStringLiteral("金额只能有%1位小数").arg(m_style.DecimalNumber);
}

QString TavCurrencyEditModel::TooManyDigits() const
{
    return QStringLiteral("金额最多%1位整数").arg(m_maxLength);
}

TavCurrencyEditModel::KeyResult TavCurrencyEditModel::Key(TavEditKey key, Qt::KeyboardModifiers shiftKeys)
{
    const KeyResult result = ActOnKey(key, shiftKeys);
    // A refused digit never comes through here. Only keys that moved the cursor or changed the
    // amount reset the flag.
    if (result != KeyResult::Ignored)
        m_lastDecimalTyped = false;  // the cursor or the amount changed under it
    return result;
}

TavCurrencyEditModel::KeyResult TavCurrencyEditModel::ActOnKey(TavEditKey key, Qt::KeyboardModifiers shiftKeys)
{
    switch (key) {
    case TavEditKey::End:
    case TavEditKey::Home:
    case TavEditKey::Left:
    case TavEditKey::Right:
    case TavEditKey::Up:
    case TavEditKey::Down:
        return NavigationKey(key, shiftKeys);
    default:
        return EditingKey(key, shiftKeys);
    }
}

TavCurrencyEditModel::KeyResult TavCurrencyEditModel::EditingKey(TavEditKey key, Qt::KeyboardModifiers shiftKeys)
{
    const bool changesValue = key == TavEditKey::Backspace || key == TavEditKey::Delete
                              || key == TavEditKey::Plus || key == TavEditKey::Minus;
    // ReadOnly blocks only value changes; Decimal still moves the cursor.
    if (changesValue && m_readOnly)
        return KeyResult::Ignored;
    switch (key) {
    case TavEditKey::Backspace:
        Backspace();
        return KeyResult::Consumed;
    case TavEditKey::Delete:
        if (shiftKeys == Qt::ControlModifier) {
            SetCursor(UnitsCell());
            // Ctrl+Delete clears the amount and puts the cursor on the units cell.
            ChangeValue(0);
            return KeyResult::Consumed;
        }
        if (shiftKeys != Qt::NoModifier)
            return KeyResult::Ignored;
        DeleteUnderCursor();
        return KeyResult::Consumed;
    case TavEditKey::Plus:
        if (m_sign < 0)
            ChangeValue(m_magnitude);
        return KeyResult::Consumed;
    case TavEditKey::Minus:
        // On zero this passes -0, which ChangeValue stores with sign 1. The hooks still fire, but
        // the sign does not change.
        ChangeValue(-Value());
        return KeyResult::Consumed;
    case TavEditKey::Decimal:
        if (m_style.DecimalNumber == 0)
            return KeyResult::Ignored;
        // Switches between the units cell and the first decimal cell.
        SetCursor(InDecimals(m_cursor) ? UnitsCell() : UnitsCell() + 1);
        return KeyResult::Consumed;
    default:
        return KeyResult::Ignored;
    }
}

void TavCurrencyEditModel::Backspace()
{
    QString text = Text();
    const int length = int(text.size());
    const int d = m_style.DecimalNumber;
    const int first = FirstDigitCell();
    const int firstDecimal = UnitsCell() + 1;
    // Worked example: n=10, d=2, "1234.50", first digit cell 4, units cell 7. At cursor 7, index 2
    // is removed, the '3' left of the cursor, giving "124.50".
    if (!InDecimals(m_cursor)) {
        if (m_cursor > first) {
            text.remove(m_cursor - 1 - first, 1);
        } else {
            // On or left of the first digit there is nothing to the left, so the first digit goes
            // and the cursor moves right towards the units cell.
            if (m_cursor == first)
                text.remove(0, 1);
            if (m_cursor < UnitsCell())
                SetCursor(m_cursor + 1);
        }
    } else if (m_cursor == firstDecimal) {
        // At the first decimal the digit under the cursor is removed: "1234.50" becomes "1234.0".
        text.remove(length - d, 1);
    } else {
        // Further right the decimal left of the cursor is removed, and the cursor follows it one
        // cell left.
        text.remove(length - d + (m_cursor - firstDecimal) - 1, 1);
        SetCursor(m_cursor - 1);
    }
    ChangeValue(TavCellContent::Parse(text) * m_sign);
}

void TavCurrencyEditModel::DeleteUnderCursor()
{
    QString text = Text();
    const int length = int(text.size());
    const int first = FirstDigitCell();
    if (!InDecimals(m_cursor)) {
        // The index is valid only when the cursor stands on a digit, which is at or right of the
        // first digit cell.
        if (m_cursor >= first)
            text.remove(m_cursor - first, 1);
        if (m_cursor < UnitsCell())
            SetCursor(m_cursor + 1);
    } else {
        // The decimal under the cursor is removed, and the decimals after it shift left.
        text.remove(length - m_style.DecimalNumber + (m_cursor - UnitsCell() - 1), 1);
    }
    ChangeValue(TavCellContent::Parse(text) * m_sign);
}

TavCurrencyEditModel::KeyResult TavCurrencyEditModel::NavigationKey(TavEditKey key, Qt::KeyboardModifiers shiftKeys)
{
    const bool ctrl = shiftKeys == Qt::ControlModifier;
    // A cursor never stands left of cell 0, even when the text is wider than the cells.
    const int lead = std::max(BlankLeadCell(), 0);
    switch (key) {
    case TavEditKey::End:
        SetCursor(LastCell());
        return KeyResult::Consumed;
    case TavEditKey::Home:
        SetCursor(lead);
        return KeyResult::Consumed;
    case TavEditKey::Left:
        if (m_cursor <= lead)
            return KeyResult::MoveOut;
        SetCursor(ctrl ? CtrlLeftTarget() : m_cursor - 1);
        return KeyResult::Consumed;
    case TavEditKey::Right:
        if (m_cursor >= LastCell())
            return KeyResult::MoveOut;
        SetCursor(ctrl ? CtrlRightTarget() : m_cursor + 1);
        return KeyResult::Consumed;
    default:
        return KeyResult::MoveOut;
    }
}

// The last cell of the previous thousands group (integer part), or the previous group of three
// decimals.
int TavCurrencyEditModel::CtrlLeftTarget() const
{
    const int integerCells = m_style.DigitalNumber - m_style.DecimalNumber;
    if (m_cursor < integerCells)
        return std::max(m_cursor + (integerCells - m_cursor - 1) % 3 - 3, BlankLeadCell());
    if (m_cursor == integerCells)
        return UnitsCell();
    // In the decimals this goes to the end of the previous group of three, or to the first decimal
    // cell.
    return m_cursor - (m_cursor - integerCells - 1) % 3 - 1;
}

// The last cell of the current thousands group, or of the next one from a group's last cell.
int TavCurrencyEditModel::CtrlRightTarget() const
{
    const int integerCells = m_style.DigitalNumber - m_style.DecimalNumber;
    if (m_cursor < UnitsCell())
        return m_cursor + 1 + (integerCells - m_cursor + 1) % 3;
    if (m_cursor == UnitsCell())
        return integerCells;
    // Three decimals further on, capped at the last cell.
    return std::min(LastCell(), m_cursor + 3 - (m_cursor - integerCells) % 3);
}

void TavCurrencyEditModel::Click(int cell, bool focusingClick)
{
    m_lastDecimalTyped = false;
    if (focusingClick) {
        // The focusing click starts on the units cell. A click on a cell then moves the cursor
        // there, but never left of the first digit.
        SetCursor(UnitsCell());
        if (cell >= 0)
            SetCursor(std::max(cell, FirstDigitCell()));
    } else if (cell >= 0) {
        // A later click may reach the blank lead cell, where typing adds a new leading digit.
        SetCursor(std::max(cell, BlankLeadCell()));
    }
}
