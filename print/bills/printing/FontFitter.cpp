#include "bills/printing/FontFitter.h"

#include "bills/printing/PrintItemPainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <vector>

namespace {

constexpr double kSmallestPointSize = 1.0;
constexpr double kStep = 0.95;
// Enough for every text of a long batch's format; past it the memory starts again.
constexpr qsizetype kMostRemembered = 4096;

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

FontFitter::FontFitter(const QPaintDevice *device) : m_device(device) {}

QFont FontFitter::fitted(const PrintItem &item)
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
        found = m_found.insert(key, fittedSize(item));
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
std::optional<double> FontFitter::fittedSize(const PrintItem &item)
{
    const QFont &own = item.font;
    // A font given in pixels is measured in points from here on: the steps need a fraction.
    double size = own.pointSizeF() > 0 ? own.pointSizeF() : own.pixelSize() * 72.0 / std::max(1, m_device->logicalDpiY());
    std::vector<double> sizes;
    while (size > kSmallestPointSize) {
        size = std::max(kSmallestPointSize, size * kStep);
        sizes.push_back(size);
    }
    // Step -1 is the item's own font.
    auto fitsAt = [&](int step) {
        if (step < 0)
            return fits(own, item, m_device);
        QFont font = own;
        font.setPointSizeF(sizes[std::size_t(step)]);
        return fits(font, item, m_device);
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
    if (step < 0)
        return std::nullopt;
    return sizes[std::size_t(step)];
}
