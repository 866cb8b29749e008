#pragma once

#include "core/dataset/FieldKind.h"
#include "core/money/Currency.h"

#include <QString>
#include <QVariant>

// The text a field shows for a memory value under a display format.
// Numbers: a picture of '0' (digit always shown), '#' (digit when needed), '.' and ','
// (thousands), other characters literal; "0.00" gives two decimals, and a picture without any
// digit placeholder such as "****" shows itself in place of the value. Dates and date-times:
// a Qt date format. Yes/no: "yes text;no text". NULL shows as the empty text. Without a format,
// amounts show every digit they hold with at least two decimals ("12.345", "12.30") and dates
// ISO text.
QString formatDisplay(FieldKind kind, const QVariant &value, const QString &format);

// Every digit the amount holds, with at least the given number of decimals (0 to 4): "12.345",
// "12.30".
QString AmountTextAtLeast(Currency amount, int decimals);

// An amount with every digit it holds and at least two decimals: "12.345", "1234.50".
inline const QString kEveryDigitAmountFormat = QStringLiteral("0.00##");
