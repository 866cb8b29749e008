#pragma once

#include "core/picture/PictureCheck.h"

#include <QSizeF>
#include <QString>

// Bank and trade forms are far smaller than this: a picture standing for more paper on a side
// was saved with a screen density (a photo at 72 dpi), not the scan's.
inline constexpr double kLargestLikelyPaperMm = 450.0;

// Why the paper size a picture's own header gives cannot be trusted (no density, or a paper
// larger than any form), in words for the clerk ending in a request for the real size; empty
// when the header's size can be used.
QString PaperSizeDoubt(const CheckedPicture &picture, const QString &shownName);

// The paper size (mm) to propose: the header's when it gives one, else the size at 200 dpi.
QSizeF ProposedPaperMm(const CheckedPicture &picture);

// The picture's density (dots per inch, rounded) when its pixels cover `paperMm`.
JpegResolution ResolutionForPaper(const CheckedPicture &picture, const QSizeF &paperMm);
