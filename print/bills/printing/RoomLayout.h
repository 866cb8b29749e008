#pragma once

#include <QSizeF>

#include <memory>

class QFont;
class QPaintDevice;
class QString;
class QTextLayout;

// A text laid out as QPainter::drawText (and QFontMetricsF::boundingRect) lays out a top-aligned,
// word-wrapped text in a room of a given width: returns and tabs as spaces, line feeds as line
// separators, lines on whole pixels one leading apart. `size`: its widest line's natural width
// and its lines' height, as boundingRect gives them. `lineWidths`: its lines' natural widths
// added up, never more than the text's advance as one line.
struct RoomLayout
{
    std::shared_ptr<const QTextLayout> layout;
    QSizeF size;
    double lineWidths = 0;
};

// Whether LayOutInRoom lays the text out as drawText would: no right-to-left characters (the
// direction would then matter) and no length variants.
bool LaidOutAsDrawText(const QString &text);

// `font`: the font as drawText has it on the device; `leading`: its metrics' leading.
RoomLayout LayOutInRoom(const QString &text, const QFont &font, const QPaintDevice *device, double width, double leading);
