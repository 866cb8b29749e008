#include "bills/printing/PrintItemPainter.h"

#include "core/printfun/Alignment.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kSmallestPointSize = 1.0;

bool fits(const QFont &font, const PrintItem &item, const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    const QRectF room(item.rect);
    // The common case, one line narrower than its room, without laying the text out.
    if (!item.text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(item.text) <= room.width())
        return true;
    const QRectF needed = metrics.boundingRect(room, QtTextFlags(item.flags), item.text);
    return needed.width() <= room.width() + 0.01 && needed.height() <= std::max(room.height(), metrics.height()) + 0.01;
}

} // namespace

int QtTextFlags(int drawFlags)
{
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    if ((drawFlags & 3) == DT_RIGHT)
        flags |= Qt::AlignRight;
    else if ((drawFlags & 3) == DT_CENTER)
        flags |= Qt::AlignHCenter;
    else
        flags |= Qt::AlignLeft;
    return flags;
}

QFont FittedFont(const PrintItem &item, const QPaintDevice *device)
{
    QFont font = item.font;
    if (item.text.isEmpty() || item.rect.width() <= 0 || fits(font, item, device))
        return font;
    // A font given in pixels is measured in points from here on: the steps need a fraction.
    double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / std::max(1, device->logicalDpiY());
    while (size > kSmallestPointSize) {
        size = std::max(kSmallestPointSize, size * 0.95);
        font.setPointSizeF(size);
        if (fits(font, item, device))
            break;
    }
    return font;
}

void DrawPrintItems(QPainter &painter, const QList<PrintItem> &items)
{
    painter.save();
    painter.setPen(Qt::black);
    for (const PrintItem &item : items) {
        painter.setFont(FittedFont(item, painter.device()));
        // Fitted: a last line's descent below a low rectangle is drawn rather than cut.
        painter.drawText(item.rect, QtTextFlags(item.flags) | Qt::TextDontClip, item.text);
    }
    painter.restore();
}
