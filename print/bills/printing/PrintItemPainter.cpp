/*
 * Turns an item's alignment flags into Qt text flags and draws lists of items, each text in a font
 * fitted to its rectangle. Drawing goes through a LaidOutTexts cache: the caller's own cache, or
 * one made for a single call.
 */
#include "bills/printing/PrintItemPainter.h"

#include "bills/printing/FontFitter.h"
#include "bills/printing/LaidOutTexts.h"
#include "core/printfun/Alignment.h"

#include <QPainter>

int QtTextFlags(int drawFlags)
{
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    // Only the low two bits are read for the horizontal choice; anything other than right or
    // center is drawn left-aligned.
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
    // Made for this call only, so nothing measured here is reused by a later call.
    LaidOutTexts texts(painter.device());
    DrawPrintItems(painter, items, texts);
}

void DrawPrintItems(QPainter &painter, const QList<PrintItem> &items, LaidOutTexts &texts)
{
    // save/restore hands the caller back its own pen and font after the black drawing.
    painter.save();
    painter.setPen(Qt::black);
    for (const PrintItem &item : items)
        texts.draw(painter, item);
    painter.restore();
}
