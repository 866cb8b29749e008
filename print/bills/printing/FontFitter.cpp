#include "bills/printing/FontFitter.h"

#include "bills/printing/PrintItemPainter.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QPaintDevice>

#include <algorithm>
#include <vector>

namespace {

constexpr double kSmallestPointSize = 1.0;
constexpr double kStep = 0.95;
// Enough for every text of a long batch's format; past it the memory starts again.
constexpr qsizetype kMostRemembered = 4096;

bool fitsLaidOut(QSizeF needed, const QRectF &room, const QFontMetricsF &metrics)
{
    return needed.width() <= room.width() + 0.01 && needed.height() <= std::max(room.height(), metrics.height()) + 0.01;
}

// One line narrower than its room, or laid out no wider and no taller than it. With `laidOut`,
// the text is laid out first (drawing can use that layout) and measured as one line only when
// the layout does not fit.
bool fits(const QFont &font, const PrintItem &item, const QPaintDevice *device, RoomLayout *laidOut)
{
    const QFontMetricsF metrics(font, device);
    const QRectF room(item.rect);
    auto oneLineFits = [&] {
        return !item.text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(item.text) <= room.width();
    };
    if (laidOut) {
        *laidOut = LayOutInRoom(item.text, QFont(font, device), device, room.width());
        return fitsLaidOut(laidOut->size, room, metrics) || oneLineFits();
    }
    // The common case, one line narrower than its room, without laying the text out.
    if (oneLineFits())
        return true;
    return fitsLaidOut(metrics.boundingRect(room, QtTextFlags(item.flags), item.text).size(), room, metrics);
}

} // namespace

FontFitter::FontFitter(const QPaintDevice *device) : m_device(device) {}

QFont FontFitter::fitted(const PrintItem &item, RoomLayout *laidOut)
{
    if (item.text.isEmpty() || item.rect.width() <= 0)
        return item.font;
    const Fit key{item.font, item.text, item.rect.size(), item.flags};
    auto found = m_found.constFind(key);
    if (found == m_found.cend()) {
        if (m_found.size() >= kMostRemembered) {
            m_found.clear();
            m_lastStep.clear();
        }
        found = m_found.insert(key, fittedSize(item, laidOut));
    }
    QFont font = item.font;
    if (*found)
        font.setPointSizeF(**found);
    return font;
}

// The sizes tried are the font's own shrunk by 5% a step down to 1 point; the first that fits
// is taken, the last when none does. A text needs no more room in a smaller font, so the walk
// starts at the step the box's last text fitted at (the first text of a box starts at the top)
// and goes up or down from there to the same step the walk from the top finds.
std::optional<double> FontFitter::fittedSize(const PrintItem &item, RoomLayout *laidOut)
{
    const QFont &own = item.font;
    // A font given in pixels is measured in points from here on: the steps need a fraction.
    double size = own.pointSizeF() > 0 ? own.pointSizeF() : own.pixelSize() * 72.0 / std::max(1, m_device->logicalDpiY());
    std::vector<double> sizes;
    while (size > kSmallestPointSize) {
        size = std::max(kSmallestPointSize, size * kStep);
        sizes.push_back(size);
    }
    // Step -1 is the item's own font; each step's layout is kept for the one chosen.
    std::vector<RoomLayout> layouts(laidOut ? sizes.size() + 1 : 0);
    auto fitsAt = [&](int step) {
        RoomLayout *layout = laidOut ? &layouts[std::size_t(step + 1)] : nullptr;
        if (step < 0)
            return fits(own, item, m_device, layout);
        QFont font = own;
        font.setPointSizeF(sizes[std::size_t(step)]);
        return fits(font, item, m_device, layout);
    };
    const int last = int(sizes.size()) - 1;
    const Box box{own, item.rect.size(), item.flags};
    int step = std::min(m_lastStep.value(box, -1), last);
    if (fitsAt(step)) {
        while (step >= 0 && fitsAt(step - 1))
            --step;
    } else {
        while (step < last && !fitsAt(step + 1))
            ++step;
        step = std::min(step + 1, last);
    }
    m_lastStep.insert(box, step);
    if (laidOut)
        *laidOut = layouts[std::size_t(step + 1)];
    if (step < 0)
        return std::nullopt;
    return sizes[std::size_t(step)];
}
