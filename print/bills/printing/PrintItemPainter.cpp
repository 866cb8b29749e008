#include "bills/printing/PrintItemPainter.h"

#include "bills/printing/FontFitter.h"
#include "core/printfun/Alignment.h"

#include <QPainter>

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
    return FontFitter(device).fitted(item);
}

void DrawPrintItems(QPainter &painter, const QList<PrintItem> &items)
{
    FontFitter fitter(painter.device());
    DrawPrintItems(painter, items, fitter);
}

void DrawPrintItems(QPainter &painter, const QList<PrintItem> &items, FontFitter &fitter)
{
    painter.save();
    painter.setPen(Qt::black);
    for (const PrintItem &item : items) {
        painter.setFont(fitter.fitted(item));
        // Fitted: a last line's descent below a low rectangle is drawn rather than cut.
        painter.drawText(item.rect, QtTextFlags(item.flags) | Qt::TextDontClip, item.text);
    }
    painter.restore();
}
