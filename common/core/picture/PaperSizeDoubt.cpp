/*
 * Judges whether the paper size implied by a picture's header density can be trusted, and converts
 * between paper size and density. headerPaperMm gives the size the header implies. PaperSizeDoubt
 * turns its absence or an oversized result into a message, ProposedPaperMm falls back to 200 dpi,
 * and ResolutionForPaper turns a size the clerk enters back into a density.
 */
#include "core/picture/PaperSizeDoubt.h"

#include "core/template/PictureSize.h"

#include <algorithm>
#include <cmath>

namespace {

std::optional<QSizeF> headerPaperMm(const CheckedPicture &picture)
{
    const JpegResolution &r = picture.resolution;
    const std::optional<double> width = PictureInches(picture.size.width(), r.xDensity, r.units);
    const std::optional<double> height = PictureInches(picture.size.height(), r.yDensity, r.units);
    // If either side lacks a density, no size is given at all.
    if (!width || !height)
        return std::nullopt;
    return QSizeF(*width * 25.4, *height * 25.4);
}

} // namespace

QString PaperSizeDoubt(const CheckedPicture &picture, const QString &shownName)
{
    const QString ask = QStringLiteral("请输入单据纸张的实际尺寸。");
    const std::optional<QSizeF> mm = headerPaperMm(picture);
    if (!mm)
        return QStringLiteral("图片%1（%2 x %3像素）没有记录分辨率，算不出它代表的纸张尺寸。")
                   .arg(shownName)
                   .arg(picture.size.width())
                   .arg(picture.size.height())
            + ask;
    // The larger side alone decides.
    if (std::max(mm->width(), mm->height()) <= kLargestLikelyPaperMm)
        return {};
    const JpegResolution &r = picture.resolution;
    const QString unit = r.units == DotsPerCentimetre ? QStringLiteral("点/厘米") : QStringLiteral("dpi");
    return QStringLiteral("按图片%1记录的分辨率（%2 x %3 %4），它代表的纸张为%5 x %6毫米，比单据纸张大得多，"
                          "多半是照片或截图的分辨率。")
               .arg(shownName)
               .arg(r.xDensity)
               .arg(r.yDensity)
               .arg(unit)
               .arg(mm->width(), 0, 'f', 0)
               .arg(mm->height(), 0, 'f', 0)
        + ask;
}

QSizeF ProposedPaperMm(const CheckedPicture &picture)
{
    if (const std::optional<QSizeF> mm = headerPaperMm(picture))
        return *mm;
    // Example: 1700 x 2200 pixels propose 215.9 x 279.4 mm.
    return QSizeF(picture.size.width() / 200.0 * 25.4, picture.size.height() / 200.0 * 25.4);
}

JpegResolution ResolutionForPaper(const CheckedPicture &picture, const QSizeF &paperMm)
{
    JpegResolution resolution = picture.resolution;
    resolution.units = DotsPerInch;
    const auto density = [](int pixels, double mm) {
        // Pixels per inch of paper, rounded and kept within 1 to 65535; 1700 pixels over 215.9 mm
        // give 200. The other fields keep the picture's values.
        return quint16(std::clamp<long>(std::lround(pixels / (mm / 25.4)), 1, 65535));
    };
    resolution.xDensity = density(picture.size.width(), paperMm.width());
    resolution.yDensity = density(picture.size.height(), paperMm.height());
    return resolution;
}
