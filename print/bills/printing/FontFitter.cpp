#include "bills/printing/FontFitter.h"

#include "bills/printing/PrintItemPainter.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QPaintDevice>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr double kSmallestPointSize = 1.0;
constexpr double kStep = 0.95;
// Enough for every text of a long batch's format; past it the memory starts again.
constexpr qsizetype kMostRemembered = 4096;

// The single-line test gives way to the layout's when laid out (with a pixel to spare, the
// laid-out lines alone are wider than the room): its advance is at least their widths.
constexpr double kSureWider = 1.0;

} // namespace

// One line narrower than its room, or laid out no wider and no taller than it (a single line
// always fits in height). With `laidOut`, the text is laid out first (drawing can use that
// layout) and measured as one line only when the layout does not fit.
bool FontFitter::fits(const QFont &font, const PrintItem &item, RoomLayout *laidOut)
{
    const QFontMetricsF metrics(font, m_device);
    const QRectF room(item.rect);
    auto oneLineFits = [&] {
        return !item.text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(item.text) <= room.width();
    };
    auto fitsLaidOut = [&](QSizeF needed) {
        if (needed.width() > room.width() + 0.01)
            return false;
        return needed.height() <= room.height() + 0.01 || needed.height() <= linesOf(font, metrics).height + 0.01;
    };
    if (laidOut) {
        *laidOut = LayOutInRoom(item.text, QFont(font, m_device), m_device, room.width(), linesOf(font, metrics).leading);
        if (fitsLaidOut(laidOut->size))
            return true;
        if (laidOut->lineWidths > room.width() + kSureWider && !item.text.contains(QLatin1Char('\t'))
            && !item.text.contains(QLatin1Char('\r')))
            return false;
        return oneLineFits();
    }
    // The common case, one line narrower than its room, without laying the text out.
    if (oneLineFits())
        return true;
    return fitsLaidOut(metrics.boundingRect(room, QtTextFlags(item.flags), item.text).size());
}

// Reading a font's metrics looks its engine up each time; the steps' fonts recur.
FontFitter::Lines FontFitter::linesOf(const QFont &font, const QFontMetricsF &metrics)
{
    if (auto found = m_lines.constFind(font); found != m_lines.cend())
        return *found;
    return *m_lines.insert(font, {metrics.leading(), metrics.height()});
}

FontFitter::FontFitter(const QPaintDevice *device) : m_device(device)
{
    m_found.reserve(kMostRemembered);
}

QFont FontFitter::fitted(const PrintItem &item, RoomLayout *laidOut)
{
    if (item.text.isEmpty() || item.rect.width() <= 0)
        return item.font;
    const PrintItem key{item.text, QRect(QPoint(), item.rect.size()), item.font, item.flags};
    auto found = m_found.constFind(key);
    if (found == m_found.cend()) {
        if (m_found.size() >= kMostRemembered) {
            m_found.clear();
            m_lastStep.clear();
            m_lines.clear();
            m_found.reserve(kMostRemembered);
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
    sizes.reserve(128);
    while (size > kSmallestPointSize) {
        size = std::max(kSmallestPointSize, size * kStep);
        sizes.push_back(size);
    }
    // Step -1 is the item's own font; the layouts made are kept for the step chosen.
    std::vector<std::pair<int, RoomLayout>> layouts;
    layouts.reserve(laidOut ? 4 : 0);
    auto fitsAt = [&](int step) {
        RoomLayout *layout = laidOut ? &layouts.emplace_back(step, RoomLayout()).second : nullptr;
        if (step < 0)
            return fits(own, item, layout);
        QFont font = own;
        font.setPointSizeF(sizes[std::size_t(step)]);
        return fits(font, item, layout);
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
    for (auto &[tried, layout] : layouts) {
        if (tried == step)
            *laidOut = std::move(layout);
    }
    if (step < 0)
        return std::nullopt;
    return sizes[std::size_t(step)];
}
