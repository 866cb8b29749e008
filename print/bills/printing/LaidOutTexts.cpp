#include "bills/printing/LaidOutTexts.h"

#include "bills/printing/PrintItemPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Enough for every text of a long batch's format; past it the memory starts again.
constexpr qsizetype kMostRemembered = 4096;

// What QPainter::drawText leaves to its own path: a right-to-left text or painter (alignment
// mirrored, leading spaces), drawn decorations, length variants.
bool drawnOnlyByDrawText(const QPainter &painter, const PrintItem &item, const QFont &font)
{
    return painter.layoutDirection() == Qt::RightToLeft || item.text.isRightToLeft() || font.underline()
        || font.overline() || font.strikeOut() || item.text.contains(QChar(ushort(0x9c)));
}

} // namespace

LaidOutTexts::LaidOutTexts(const QPaintDevice *device) : m_fitter(device) {}

void LaidOutTexts::draw(QPainter &painter, const PrintItem &item)
{
    if (item.text.isEmpty())
        return;
    const QFont font = m_fitter.fitted(item);
    const int flags = QtTextFlags(item.flags);
    if (drawnOnlyByDrawText(painter, item, font)) {
        painter.setFont(font);
        // Fitted: a last line's descent below a low rectangle is drawn rather than cut.
        painter.drawText(item.rect, flags | Qt::TextDontClip, item.text);
        return;
    }
    const std::shared_ptr<const QTextLayout> layout = layoutOf(painter, {item.text, QRect(QPoint(), item.rect.size()), font, item.flags});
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

// Laid out as drawText lays a word-wrapped text out in a rectangle of the key's size: returns and
// tabs as spaces, line feeds as line separators, lines on whole pixels one leading apart.
std::shared_ptr<const QTextLayout> LaidOutTexts::layoutOf(QPainter &painter, const PrintItem &key)
{
    if (auto found = m_layouts.constFind(key); found != m_layouts.cend())
        return *found;
    if (m_layouts.size() >= kMostRemembered)
        m_layouts.clear();
    QString text = key.text;
    for (QChar &c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    // The painter's own font for the device, as drawText uses it.
    painter.setFont(key.font);
    const QFont deviceFont = painter.font();
    auto layout = std::make_shared<QTextLayout>(text, deviceFont, painter.device());
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qreal leading = QFontMetricsF(deviceFont).leading();
    qreal height = -leading;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(std::max<qreal>(0, key.rect.width()));
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
    }
    layout->endLayout();
    m_layouts.insert(key, layout);
    return layout;
}
