#pragma once

#include "bills/printing/FontFitter.h"
#include "bills/printing/PrintItem.h"

#include <QHash>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextLayout;

// A print job's texts, each fitted (FontFitter) and laid out once and drawn from that layout on
// every page that prints it again: a batch repeats most of its words and digits, and laying a
// text out (shaping) is most of what drawing it costs. Drawn exactly as QPainter::drawText
// draws a fitted item.
class LaidOutTexts
{
public:
    explicit LaidOutTexts(const QPaintDevice *device);

    // The painter paints on the device given above.
    void draw(QPainter &painter, const PrintItem &item);

private:
    std::shared_ptr<const QTextLayout> layoutOf(QPainter &painter, const PrintItem &key,
                                                const std::shared_ptr<const QTextLayout> &measured);

    FontFitter m_fitter;
    // By the item in its fitted font, its rectangle moved to the origin.
    QHash<PrintItem, std::shared_ptr<const QTextLayout>> m_layouts;
};
