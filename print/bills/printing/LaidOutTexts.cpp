#include "bills/printing/LaidOutTexts.h"

#include "bills/printing/PrintItemPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {

// Enough for every text of a long batch's format; past it the memory starts again.
constexpr qsizetype kMostRemembered = 4096;

// What QPainter::drawText leaves to its own path besides texts not LaidOutAsDrawText: a
// right-to-left painter (alignment mirrored), drawn decorations.
bool drawnOnlyByDrawText(const QPainter &painter, const QFont &font)
{
    return painter.layoutDirection() == Qt::RightToLeft || font.underline() || font.overline() || font.strikeOut();
}

} // namespace

LaidOutTexts::LaidOutTexts(const QPaintDevice *device) : m_fitter(device)
{
    m_layouts.reserve(kMostRemembered);
}

void LaidOutTexts::draw(QPainter &painter, const PrintItem &item)
{
    if (item.text.isEmpty())
        return;
    RoomLayout measured;
    const bool laidOutHere = LaidOutAsDrawText(item.text);
    const QFont font = m_fitter.fitted(item, laidOutHere ? &measured : nullptr);
    const int flags = QtTextFlags(item.flags);
    if (!laidOutHere || drawnOnlyByDrawText(painter, font)) {
        painter.setFont(font);
        // Fitted: a last line's descent below a low rectangle is drawn rather than cut.
        painter.drawText(item.rect, flags | Qt::TextDontClip, item.text);
        return;
    }
    const std::shared_ptr<const QTextLayout> layout =
        layoutOf(painter, {item.text, QRect(QPoint(), item.rect.size()), font, item.flags}, measured.layout);
    // Each line placed as drawText places it in the item's rectangle: top-aligned, not clipped.
    const QRectF room(item.rect);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = room.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            x = (room.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(room.x() + x, room.y()));
    }
}

// The layout the fitter measured with is taken when it is in the painter's own font for the
// device, the font drawText would use.
std::shared_ptr<const QTextLayout> LaidOutTexts::layoutOf(QPainter &painter, const PrintItem &key,
                                                          const std::shared_ptr<const QTextLayout> &measured)
{
    if (auto found = m_layouts.constFind(key); found != m_layouts.cend())
        return *found;
    if (m_layouts.size() >= kMostRemembered) {
        m_layouts.clear();
        m_layouts.reserve(kMostRemembered);
    }
    painter.setFont(key.font);
    const QFont deviceFont = painter.font();
    std::shared_ptr<const QTextLayout> layout = measured;
    if (!layout || layout->font() != deviceFont)
        layout = LayOutInRoom(key.text, deviceFont, painter.device(), key.rect.width(), QFontMetricsF(deviceFont).leading()).layout;
    m_layouts.insert(key, layout);
    return layout;
}
