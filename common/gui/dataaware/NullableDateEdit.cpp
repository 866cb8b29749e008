#include "gui/dataaware/NullableDateEdit.h"

#include "core/convert/TypedDate.h"
#include "gui/dialogs/MessageBoxes.h"

#include <QCalendarWidget>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {
// The lowest date stands for "no date" and shows as a blank.
const QDate kNullDate(1900, 1, 1);

bool isDateCharacter(QChar c)
{
    return c.isDigit() || c == u'-' || c == u'/' || c == u'.';
}
}

NullableDateEdit::NullableDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    setCalendarPopup(true);
    setMinimumDate(kNullDate);
    setSpecialValueText(QStringLiteral(" "));
    setQuietly(kNullDate);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_quiet)
            Q_EMIT userChanged();
    });
}

// The calendar pop-up is made when it is first asked for (a form with date edits opens without
// making a calendar for each). A pop-up is a window, which does not take the edit's locale of
// itself; given it as it is added, the calendar made in it is Chinese from the start.
void NullableDateEdit::childEvent(QChildEvent *event)
{
    if (event->added() && event->child()->isWidgetType()) {
        auto *child = static_cast<QWidget *>(event->child());
        if (child->isWindow())
            child->setLocale(locale());
    }
    QDateEdit::childEvent(event);
}

bool NullableDateEdit::isNull() const
{
    return date() == kNullDate;
}

QDate NullableDateEdit::dateOrNull() const
{
    return isNull() ? QDate() : date();
}

void NullableDateEdit::setDateOrNull(const QDate &date)
{
    if (!m_typed.isEmpty())
        endTyping();
    setQuietly(date.isValid() && date > kNullDate ? date : kNullDate);
}

void NullableDateEdit::setQuietly(const QDate &date)
{
    m_quiet = true;
    setDate(date);
    m_quiet = false;
}

// A whole date is typed into an empty edit, over the whole text or from the year on (four
// digits there change only the year); a digit typed into the month or the day changes only
// that part, as the edit does it.
bool NullableDateEdit::startsTypedDate(const QKeyEvent *event) const
{
    if (isReadOnly() || event->text().size() != 1 || !event->text().front().isDigit())
        return false;
    const QString selected = lineEdit()->selectedText();
    return isNull() || selected == lineEdit()->text() || currentSection() == QDateTimeEdit::YearSection;
}

void NullableDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (!m_typed.isEmpty()) {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            finishTypedDate();
            event->accept();
            return;
        }
        if (key == Qt::Key_Escape) {
            endTyping();
            setQuietly(date());  // the date the edit had
            event->accept();
            return;
        }
        if (key == Qt::Key_Backspace) {
            m_typed.chop(1);
            lineEdit()->setText(m_typed);
            if (m_typed.isEmpty()) {
                endTyping();
                setQuietly(date());
            }
            event->accept();
            return;
        }
        if (event->text().size() == 1 && isDateCharacter(event->text().front())) {
            if (m_typed.size() < 10)
                m_typed += event->text();
            lineEdit()->setText(m_typed);
            event->accept();
            return;
        }
        finishTypedDate();  // Tab, arrows …: the typed date first
        QDateEdit::keyPressEvent(event);
        return;
    }
    const bool allSelected = lineEdit()->selectedText() == lineEdit()->text();
    const bool erase = event->key() == Qt::Key_Delete || (event->key() == Qt::Key_Backspace && allSelected);
    if (erase && !isReadOnly()) {
        if (!isNull())
            setDate(kNullDate);  // told as a user change
        event->accept();
        return;
    }
    if (startsTypedDate(event)) {
        // The edit must not read the text as a date while it is being typed (it would take
        // "2026-02-30" as the 28th): the whole text is read at its end.
        m_keyboardTracking = keyboardTracking();
        setKeyboardTracking(false);
        m_yearOfDate = isNull() || lineEdit()->selectedText() == lineEdit()->text() ? QDate() : date();
        m_typed = event->text();
        lineEdit()->setText(m_typed);
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void NullableDateEdit::focusOutEvent(QFocusEvent *event)
{
    if (!m_typed.isEmpty())
        finishTypedDate();
    QDateEdit::focusOutEvent(event);
}

void NullableDateEdit::endTyping()
{
    m_typed.clear();
    setKeyboardTracking(m_keyboardTracking);
}

void NullableDateEdit::finishTypedDate()
{
    const QString typed = m_typed;
    endTyping();
    QDate parsed = ParseTypedDate(typed);
    // Four digits typed over the year of a date change only its year.
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    if (!parsed.isValid() && m_yearOfDate.isValid() && year.match(typed).hasMatch()) {
        const int day = std::min(m_yearOfDate.day(), QDate(typed.toInt(), m_yearOfDate.month(), 1).daysInMonth());
        parsed = QDate(typed.toInt(), m_yearOfDate.month(), day);
    }
    if (parsed.isValid() && parsed > kNullDate && parsed <= maximumDate()) {
        if (parsed == date())
            setQuietly(parsed);  // shows it again without a change to tell
        else
            setDate(parsed);     // told as a user change
        return;
    }
    setQuietly(date());
    // After the key or the focus change that ended the typing has been handled.
    QTimer::singleShot(0, this, [typed] { ShowMsgWarn(TypedDateRefusal(typed)); });
}
