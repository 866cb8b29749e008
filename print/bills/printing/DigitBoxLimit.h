#pragma once

#include "bills/printing/BillData.h"
#include "core/money/Currency.h"

#include <QString>

class TemplateDocument;

// Whether an amount, rounded to the fen as the boxes print it, has no more figures than
// `count` boxes (0: 11) hold.
bool FitsDigitBoxes(Currency amount, int count);

// The refusal for the first amount of the bill that has more figures than its boxes in the
// format `noteName` (placed amount boxes of the page and of its grids), naming the format's
// limit; empty when every amount fits. The same text refuses saving and printing.
QString DigitBoxRefusal(const TemplateDocument &format, const QString &noteName, const BillData &bill);
