/*
 * Reads a shop's order export into a header and rows of text cells. DecodeShopOrderText picks the
 * encoding, SplitCsvRecords cuts the text into records of cells, and ReadShopOrderFile cleans the
 * header, drops blank records and strips each cell's spreadsheet guard.
 */
#include "bills/history/ShopOrderFile.h"

#include "core/errors/CorvaneError.h"
#include "core/files/WholeFile.h"

#include <QStringDecoder>

namespace {

// ="0123…": the shop's guard that keeps a spreadsheet from turning a long number into a float.
QString unguarded(const QString &cell)
{
    // At least three characters, so that the opening =" and the closing quote are never the same
    // character; e.g. ="0123" has 7 characters and mid(2, 4) gives 0123.
    if (cell.size() >= 3 && cell.startsWith(QLatin1String("=\"")) && cell.endsWith(u'"'))
        return cell.mid(2, cell.size() - 3);
    return cell;
}

bool holdsAnything(const QStringList &record)
{
    return std::any_of(record.cbegin(), record.cend(), [](const QString &cell) { return !cell.trimmed().isEmpty(); });
}

}  // namespace

QString DecodeShopOrderText(const QByteArray &bytes)
{
    // A UTF-8 byte-order mark settles the encoding; it is cut off so it does not stick to the
    // first header cell.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Strict stateless decoding: any invalid byte sequence sets hasError, and then the whole input
    // is decoded again as GB18030, never part in one and part in the other.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb18030("GB18030");
    return gb18030.decode(bytes);
}

QList<QStringList> SplitCsvRecords(const QString &text)
{
    QList<QStringList> records;
    QStringList record;
    QString cell;
    bool quoted = false;    // inside a quoted cell
    bool cellStarted = false;
    const auto endCell = [&] {
        record.append(cell);
        cell.clear();
        cellStarted = false;
    };
    const auto endRecord = [&] {
        endCell();
        records.append(record);
        record.clear();
    };
    // A quote opens a quoted cell only as the cell's first character. Inside it a doubled quote is
    // one literal quote, and commas and line breaks are kept. After the closing quote, further
    // characters join the same cell. An unclosed quote runs to the end of the text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == u'"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == u',') {
            endCell();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            endRecord();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    // Text without a final line break still ends its last record; text ending in a break adds no
    // empty record.
    if (cellStarted || !cell.isEmpty() || !record.isEmpty())
        endRecord();
    return records;
}

ShopOrderFile ReadShopOrderFile(const QString &path)
{
    // A file that cannot be read to its end is refused whole: never a part taken for all of it.
    const QList<QStringList> records = SplitCsvRecords(DecodeShopOrderText(ReadWholeFileOrThrow(path)));
    ShopOrderFile orders;
    // An empty file gives an empty header and no orders.
    if (records.isEmpty())
        return orders;
    // Header cells lose every quote, not only the outer ones.
    for (QString cell : records.first())
        orders.header.append(cell.remove(u'"').trimmed());
    for (qsizetype i = 1; i < records.size(); ++i) {
        if (!holdsAnything(records.at(i)))
            continue;
        QStringList order;
        for (const QString &cell : records.at(i))
            order.append(unguarded(cell.trimmed()).trimmed());
        orders.orders.append(order);
    }
    return orders;
}
