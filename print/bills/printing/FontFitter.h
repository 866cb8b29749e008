#pragma once

#include "bills/printing/PrintItem.h"
#include "bills/printing/RoomLayout.h"

#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QSize>
#include <QString>

#include <optional>

class QFontMetricsF;
class QPaintDevice;

// Finds the font an item's text fits its rectangle in on one device (see FittedFont) and
// remembers it: a batch prints the same words and digits into the same boxes page after page,
// and every measurement lays the text out.
class FontFitter
{
public:
    explicit FontFitter(const QPaintDevice *device);

    // With `laidOut` (for a text LaidOutAsDrawText), a text measured now is laid out for the
    // measuring and `laidOut` gets its layout in the font returned (left empty when none was made).
    QFont fitted(const PrintItem &item, RoomLayout *laidOut = nullptr);

private:
    // The point size the text fits at, or none when it fits in the item's own font.
    std::optional<double> fittedSize(const PrintItem &item, RoomLayout *laidOut);

    bool fits(const QFont &font, const PrintItem &item, RoomLayout *laidOut);

    struct Lines
    {
        double leading = 0;
        double height = 0;
    };
    Lines linesOf(const QFont &font, const QFontMetricsF &metrics);

    // A box of the format: its texts' fits are alike.
    struct Box
    {
        QFont font;
        QSize room;
        int flags = 0;

        friend bool operator==(const Box &, const Box &) = default;
        friend size_t qHash(const Box &box, size_t seed = 0)
        {
            return qHashMulti(seed, box.font, box.room.width(), box.room.height(), box.flags);
        }
    };

    const QPaintDevice *m_device;
    // By what the fit depends on besides the device: the item with its rectangle at the origin.
    QHash<PrintItem, std::optional<double>> m_found;
    // The step of the last fit in each box (-1: the box's own font).
    QHash<Box, int> m_lastStep;
    QHash<QFont, Lines> m_lines;
};
