/*
 * Derives a template picture's paper size in inches from its pixel size and header density. Each
 * size is stored as 6-decimal text enciphered with DesEncryStrHex, keyed by the picture's base
 * file name. Because the key follows the file name, renaming a picture means deciphering under the
 * old name and enciphering under the new one, which RekeyPictureSize does. StoredPictureInches is
 * the reading side and raises CorvaneError for text that does not parse.
 */
#include "core/template/PictureSize.h"

#include "core/crypto/Des.h"
#include "core/errors/CorvaneError.h"

#include <QFileInfo>

std::optional<double> PictureInches(int pixels, int density, int unit)
{
    if (density <= 0)
        return std::nullopt;
    // Dots per centimetre become dots per inch by ×2.54. Example: 1200 pixels at 118 dots/cm is
    // 1200 / 299.72 ≈ 4.004 inches. Any other unit, 0 included, uses the density as dots per inch.
    const double perInch = unit == DotsPerCentimetre ? density * 2.54 : density;
    return pixels / perInch;
}

QString InchesText(double inches)
{
    return QString::number(inches, 'f', 6);
}

QString PictureSizeKey(const QString &imgFile)
{
    return QFileInfo(imgFile).completeBaseName();
}

void ApplyPictureImport(TemplateNote &note, const QString &imgFile, const JpegResolution &resolution,
                        const std::optional<QSize> &size)
{
    note.imgFile = imgFile;
    note.xDpi = resolution.xDensity;
    note.yDpi = resolution.yDensity;
    note.dpiUnit = resolution.units;
    note.imgEnc = resolution.form;
    // The conversion rates are cleared on every import, even when no size can be derived.
    note.convertRate1.clear();
    note.convertRate2.clear();
    const std::optional<double> width =
        size ? PictureInches(size->width(), resolution.xDensity, resolution.units) : std::nullopt;
    const std::optional<double> height =
        size ? PictureInches(size->height(), resolution.yDensity, resolution.units) : std::nullopt;
    // Both directions need a size. If either density is 0 or no pixel size was given, the previous
    // tWidth and tHeight stay.
    if (width && height) {
        const QString key = PictureSizeKey(imgFile);
        // Example: a width of 8.5 is stored as "8.500000", enciphered under "slip" when the
        // picture is "slip.jpg".
        note.tWidth = DesEncryStrHex(InchesText(*width), key);
        note.tHeight = DesEncryStrHex(InchesText(*height), key);
    }
}

void SetStoredPaperInches(TemplateNote &note, double widthInches, double heightInches)
{
    // The key comes from the current note.imgFile, so imgFile must already name the picture.
    const QString key = PictureSizeKey(note.imgFile);
    note.tWidth = DesEncryStrHex(InchesText(widthInches), key);
    note.tHeight = DesEncryStrHex(InchesText(heightInches), key);
}

double StoredPictureInches(const QString &cipherHex, const QString &imgFile)
{
    const QString text = DesDecryStrHex(cipherHex, PictureSizeKey(imgFile));
    bool ok = false;
    // The deciphered text is trimmed before parsing, and the error message quotes the text that
    // failed.
    const double inches = text.trimmed().toDouble(&ok);
    if (!ok)
        throw CorvaneError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return inches;
}

void RekeyPictureSize(TemplateNote &note, const QString &newImgFile)
{
    const QString oldImgFile = note.imgFile;
    note.imgFile = newImgFile;
    // The same base name (e.g. "a.jpg" to "a.png") keeps the key, so the stored ciphers stay valid
    // and only ImgFile changes.
    if (PictureSizeKey(oldImgFile) == PictureSizeKey(newImgFile))
        return;
    for (QString *size : {&note.tWidth, &note.tHeight}) {
        // An empty size stays empty instead of being deciphered.
        if (size->trimmed().isEmpty())
            continue;
        try {
            *size = DesEncryStrHex(InchesText(StoredPictureInches(size->trimmed(), oldImgFile)), PictureSizeKey(newImgFile));
        } catch (const CorvaneError &) {
            // unreadable under either name: kept as it came (printing refuses it either way)
        }
    }
}
