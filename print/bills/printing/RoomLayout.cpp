/*
 * Decides whether a text can be laid out here exactly as drawText would, and lays it out line by
 * line within a width. Lines are placed on whole pixels, and the widest and summed line widths are
 * recorded.
 */
#include "bills/printing/RoomLayout.h"

#include <QTextLayout>

#include <cmath>

bool LaidOutAsDrawText(const QString &text)
{
    for (const QChar c : text) {
        // The right-to-left classes tested below do not occur below the Hebrew block, so those
        // code points skip the lookup.
        if (c.unicode() < 0x590)
            continue;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return false;
        default:
            break;
        }
    }
    // U+009C separates length variants, which drawText chooses among and this layout does not.
    return !text.contains(QChar(ushort(0x9c)));
}

RoomLayout LayOutInRoom(const QString &text, const QFont &font, const QPaintDevice *device, double width, double leading)
{
    QString laid = text;
    for (QChar &c : laid) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    auto layout = std::make_shared<QTextLayout>(laid, font, device);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    qreal height = -leading;
    qreal widest = 0;
    qreal lineWidths = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(std::max<qreal>(0, width));
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        widest = std::max(widest, line.naturalTextWidth());
        lineWidths += line.naturalTextWidth();
    }
    layout->endLayout();
    return {layout, QSizeF(widest, height), lineWidths};
}
