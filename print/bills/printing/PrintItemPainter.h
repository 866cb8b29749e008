#pragma once

#include "bills/printing/PrintItem.h"

#include <QList>

class LaidOutTexts;
class QPaintDevice;
class QPainter;

// Qt's text flags for the text-drawing flags of an item. Texts always break at words, so the
// vertical flags have no effect: a text starts at the top of its rectangle.
int QtTextFlags(int drawFlags);

// The item's font, made smaller when its text would not fit its rectangle on the device: every
// line as wide as the rectangle at most, and the lines no taller than the rectangle (a single
// line always fits in height). Never larger than the item's own font.
QFont FittedFont(const PrintItem &item, const QPaintDevice *device);

// Draws the items in order, each in its font fitted to its rectangle (so no value is cut off),
// in black, at the painter's device resolution.
void DrawPrintItems(QPainter &painter, const QList<PrintItem> &items);
// The same, with the texts fitted and laid out for earlier pages of the same document.
void DrawPrintItems(QPainter &painter, const QList<PrintItem> &items, LaidOutTexts &texts);
