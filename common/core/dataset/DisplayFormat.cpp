/*
 * Turns a field's in-memory value into display text under a format string. formatDisplay chooses
 * by field kind: numeric kinds have their picture read by readPicture into a NumberPicture, which
 * formatNumber then renders; dates use Qt's date format; booleans split the format at ';'. A null
 * value shows as empty text, and an empty format goes to defaultText, which gives amounts through
 * AmountTextAtLeast with two decimals.
 */
#include "core/dataset/DisplayFormat.h"

#include "core/dataset/FieldValue.h"
#include "core/money/Currency.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace {

struct NumberPicture
{
    QString prefix;
    QString suffix;
    int minDecimals = 0;
    int maxDecimals = 0;
    int minWholeDigits = 0;
    bool thousands = false;
};

// Splits "￥#,##0.00元" into literal prefix, digit part and literal suffix.
bool readPicture(const QString &format, NumberPicture &picture)
{
    const auto isPlaceholder = [](QChar c) { return c == u'0' || c == u'#'; };
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (isPlaceholder(format[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return false;
    // A point or comma right before the first placeholder belongs to the number.
    while (first > 0 && (format[first - 1] == u'.' || format[first - 1] == u','))
        --first;
    picture.prefix = format.left(first);
    picture.suffix = format.mid(last + 1);
    // Example: "#,##0.00" splits into whole "#,##0" and fraction "00", giving commas, one required
    // whole digit and exactly two decimals; "0.00##" allows two to four decimals.
    const QString digits = format.mid(first, last - first + 1);
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    picture.thousands = whole.contains(u',');
    picture.minWholeDigits = int(whole.count(u'0'));
    picture.maxDecimals = int(fraction.count(u'0') + fraction.count(u'#'));
    // Only the zeros leading the fraction are required: "0#0" allows up to three decimals but
    // requires one.
    for (QChar c : fraction) {
        if (c != u'0')
            break;
        ++picture.minDecimals;
    }
    return true;
}

QString groupThousands(const QString &digits)
{
    QString grouped;
    const qsizetype count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        // A comma goes before each digit that has a multiple of three digits to its right: for
        // "1234567" (seven digits), that is before index 1 and index 4, giving "1,234,567".
        if (i > 0 && (count - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return grouped;
}

QString formatNumber(FieldKind kind, const QVariant &value, const NumberPicture &picture)
{
    // Amounts round exactly; other numbers through their decimal text.
    QString text;
    if (kind == FieldKind::Currency)
        text = value.value<Currency>().toFixed(qMin(picture.maxDecimals, 4));
    else
        text = QString::number(value.toDouble(), 'f', picture.maxDecimals);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // Pads or cuts the fraction to maxDecimals, then drops trailing zeros down to minDecimals:
    // 1234.5 under "0.00##" gives "5000", then "50".
    fraction = fraction.leftJustified(picture.maxDecimals, u'0', true);
    while (fraction.size() > picture.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // With no required whole digit, a zero whole part is left out, so 0.5 under "#.00" shows
    // ".50".
    if (whole == QLatin1String("0") && picture.minWholeDigits == 0)
        whole.clear();
    whole = whole.rightJustified(picture.minWholeDigits, u'0');
    if (picture.thousands)
        whole = groupThousands(whole);
    QString number = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    // A result made only of zeros loses its sign: -0.001 under "0.00" gives "-0.00" and shows
    // "0.00".
    const bool allZero = !number.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (negative && !allZero)
        number.prepend(u'-');
    return picture.prefix + number + picture.suffix;
}

QString defaultText(FieldKind kind, const QVariant &value)
{
    if (kind == FieldKind::Currency)
        return AmountTextAtLeast(value.value<Currency>(), 2);
    return fieldValueText(kind, value);
}

} // namespace

QString formatDisplay(FieldKind kind, const QVariant &value, const QString &format)
{
    if (value.isNull())
        return {};
    if (format.isEmpty())
        return defaultText(kind, value);
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::Float:
    case FieldKind::Currency: {
        NumberPicture picture;
        // A numeric format with no '0' or '#' is shown as it stands in place of the value.
        if (!readPicture(format, picture))
            return format;
        return formatNumber(kind, value, picture);
    }
    case FieldKind::Date:
        return value.toDate().toString(format);
    case FieldKind::DateTime:
        return value.toDateTime().toString(format);
    case FieldKind::Boolean: {
        // Only the first ';' splits, so later semicolons belong to the no text; without one the
        // default text is shown.
        const qsizetype separator = format.indexOf(u';');
        if (separator < 0)
            return defaultText(kind, value);
        return value.toBool() ? format.left(separator) : format.mid(separator + 1);
    }
    default:
        return defaultText(kind, value);
    }
}

QString AmountTextAtLeast(Currency amount, int decimals)
{
    decimals = qBound(0, decimals, 4);
    // The last four characters are taken as the decimals: shortest keeps `decimals` of them. For
    // 12.3 with 2: "12.3000", length 7, shortest 5, giving "12.30".
    QString text = amount.toFixed(4);
    const qsizetype shortest = text.size() - 4 + decimals;
    while (text.size() > shortest && text.endsWith(u'0'))
        text.chop(1);
    // With zero decimals "12.0000" trims to "12.", so the point goes too.
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
