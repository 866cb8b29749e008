/*
 * Turns an amount into one character per display cell for the fixed-cell currency controls.
 * ForAmount formats the magnitude through Format, replaces digits with asterisks when they do not
 * fit, places the symbol cell, right-aligns the integer digits on the units cell and puts the
 * decimals in the last cells. For amounts below one it then calls DropLeadingZeros. ForPlaceNames
 * fills a header row, and Parse turns cell text back into a number.
 */
#include "tav/TavCellContent.h"

#include <algorithm>
#include <charconv>

TavCellContent TavCellContent::ForAmount(const TavCurrencyStyle &style, long double magnitude,
                                         int sign, bool blankZero)
{
    const int n = style.DigitalNumber;
    const int d = style.DecimalNumber;
    const int hasPoint = style.HasPoint();
    TavCellContent content;
    // n empty cells to start with. A blanked zero returns these unchanged, with no symbol cell.
    content.Cells = QStringList(QList<QString>(n));
    if (blankZero && magnitude == 0)
        return content;

    QString text = Format(sign < 0 && style.ShowNegativeSign ? -magnitude : magnitude, d);
    int length = text.size();
    const bool withSymbol = !style.CurrencySymbol.isEmpty();
    const QString point = hasPoint ? QStringLiteral(".") : QString();
    // With a symbol, one free cell must stay for it. Otherwise the digits become asterisks that
    // keep the decimal layout.
    if (withSymbol && n + hasPoint - length < 1) {
        text = QString(n - d - 1, u'*') + point + QString(d, u'*');
        length = n + hasPoint - 1;
    } else if (!withSymbol && n + hasPoint - length < 0) {
        text = QString(n - d, u'*') + point + QString(d, u'*');
        length = n + hasPoint;
    }
    if (withSymbol) {
        const bool digitsFillAllButFirst = length == n + hasPoint - 1;
        // Worked example: n=10, two decimals with a point, 1234.5 gives "1234.50" (length 7). An
        // unaligned symbol goes to cell 10+1-7-1=3, just left of the first digit.
        content.SymbolCell = style.CurrencySymbolAligned || digitsFillAllButFirst
                                 ? 0
                                 : n + hasPoint - length - 1;
    }
    const int integerChars = length - d - hasPoint;
    // In the same example the integer digits land in cells i+3, so 4 through 7, with the units in
    // cell 7; the decimals fill cells 8 and 9.
    for (int i = 1; i <= integerChars; ++i)
        content.Cells[i + hasPoint + n - length - 1] = text.at(i - 1);
    for (int i = 1; i <= d; ++i)
        content.Cells[n - d + i - 1] = text.at(length - d + i - 1);
    if (magnitude != 0 && magnitude < 1)
        DropLeadingZeros(content, n, style.CurrencySymbolAligned);
    return content;
}

// Below one yuan the paper's boxes start at the first figure that is not zero, with the sign
// and the symbol just left of it: 0.01 is "￥" in the 角 cell and 1 in the 分 cell.
void TavCellContent::DropLeadingZeros(TavCellContent &content, int cells, bool symbolAligned)
{
    int first = 0;
    // Skips the empty cells in front of the first written character.
    while (first < cells && content.Cells.at(first).isEmpty())
        ++first;
    const bool negative = first < cells && content.Cells.at(first) == QStringLiteral("-");
    int kept = negative ? first + 1 : first;
    // Stops one short of the last cell, so the last cell is never cleared.
    while (kept < cells - 1 && content.Cells.at(kept) == QStringLiteral("0"))
        ++kept;
    for (int cell = first; cell < kept; ++cell)
        content.Cells[cell].clear();
    int lead = kept - 1;
    // Worked example: n=10, d=2, 0.01 first fills cells 7, 8 and 9 with 0, 0, 1. Cells 7 and 8 are
    // cleared, lead becomes 8, and the symbol moves to cell 8. A minus sign would take cell 8 and
    // push the symbol to cell 7.
    if (negative && lead >= 0)
        content.Cells[lead--] = QStringLiteral("-");
    if (content.SymbolCell >= 0 && !symbolAligned)
        content.SymbolCell = std::max(lead, 0);
}

TavCellContent TavCellContent::ForPlaceNames(int cells, int decimals, const QStringList &digital,
                                             const QStringList &decimal)
{
    TavCellContent content;
    content.Cells = QStringList(QList<QString>(cells));
    const int integerCells = cells - decimals;
    for (int cell = 0; cell < integerCells; ++cell) {
        // place 0 is the units cell, and places count leftwards. Cells beyond the digital list
        // stay empty.
        const int place = integerCells - 1 - cell;
        if (place < digital.size())
            content.Cells[cell] = digital.at(place);
    }
    for (int i = 0; i < decimals && i < decimal.size(); ++i)
        content.Cells[integerCells + i] = decimal.at(i);
    return content;
}

QString TavCellContent::Format(long double value, int decimals)
{
    // Room for the widest long double written out in full with every decimal the cells allow.
    char buffer[5000];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // An error gives an empty string, which callers then treat as length 0.
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

long double TavCellContent::Parse(const QString &text)
{
    QByteArray latin = text.toLatin1();
    // std::from_chars accepts no leading point, so ".5" is read as "0.5".
    if (latin.startsWith('.'))
        latin.prepend('0');
    long double value = 0;
    // On a failed parse from_chars leaves value as it is, which is why it starts at 0.
    std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    return value;
}
