#pragma once

#include <QDateEdit>

// A date edit that can also be empty (a NULL date): Delete, or Backspace over the whole text,
// empties it. A date typed into an empty edit, or from its year on, is taken as a whole text
// when Enter or leaving the edit ends it: "2026-01-01", "2026/1/1" and "20260101" are taken
// (four digits over a date's year change the year), anything else is refused with a message
// and the edit keeps its date. The calendar is Chinese.
class NullableDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit NullableDateEdit(QWidget *parent = nullptr);

    bool isNull() const;
    QDate dateOrNull() const;                 // invalid when empty
    void setDateOrNull(const QDate &date);    // an invalid date empties the edit
    // The text being typed as a whole date, empty when none is.
    const QString &typedText() const { return m_typed; }

Q_SIGNALS:
    // The user typed, stepped, picked from the calendar or emptied the edit.
    void userChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    void setQuietly(const QDate &date);
    bool startsTypedDate(const QKeyEvent *event) const;
    // Takes the typed text as the date, or refuses it; either way typing ends.
    void finishTypedDate();
    void endTyping();
    bool m_quiet = false;
    QString m_typed;
    bool m_keyboardTracking = true;
    QDate m_yearOfDate;  // typing began on the year of this date
};
