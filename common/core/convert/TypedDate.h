#pragma once

#include <QDate>
#include <QString>

// A date as a clerk types it into a date box: "2026-01-01", "2026-1-1", "2026/1/1",
// "2026.1.1" (year first, one kind of separator) or "20260101"; blanks around are ignored.
// Invalid for anything else and for a day the calendar does not have (2026-02-30).
QDate ParseTypedDate(const QString &text);

// What a date box says when it refuses a typed text.
QString TypedDateRefusal(const QString &text);
