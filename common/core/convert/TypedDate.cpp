/*
 * Parses a typed date in separated or eight-digit form; QDate turns a day the calendar lacks into
 * an invalid date, whichever pattern matched.
 */
#include "core/convert/TypedDate.h"

#include <QRegularExpression>

QDate ParseTypedDate(const QString &text)
{
    // The backreference \2 makes the second separator repeat the first, so "2026-1/1" does not
    // match.
    static const QRegularExpression separated(QStringLiteral("^(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    const QString typed = text.trimmed();
    QRegularExpressionMatch match = separated.match(typed);
    if (match.hasMatch())
        return QDate(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    match = compact.match(typed);
    if (match.hasMatch())
        return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return QDate();
}

QString TypedDateRefusal(const QString &text)
{
    return QStringLiteral("“%1”不是有效的日期，请按 2026-01-01、2026/1/1 或 20260101 的样式输入").arg(text.trimmed());
}
