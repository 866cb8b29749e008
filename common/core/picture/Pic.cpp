/*
 * Reads background picture files kept in one of two forms and gives back their JPEG bytes, size or
 * header density. ContentOf classifies the bytes: a leading JPEG start marker means form 0, raw
 * JPEG. Anything else is form 1, hex text that is either plain JPEG hex or the hex of bytes
 * decrypted with kPictureKey. Each public function turns form 1 back into bytes with
 * HexTextToBytes before use.
 */
#include "core/picture/Pic.h"

#include "core/files/WholeFile.h"

#include "core/crypto/Des.h"
#include "core/picture/PictureError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace {

const QByteArray kPictureKey = QByteArrayLiteral("quvrest.zd");
// Twenty bytes cover the JFIF APP0 header up to both density fields.
constexpr int kJfifHeaderSize = 20;

// A picture file's content: the JPEG bytes of form 0, the plain hex text of form 1.
struct PictureContent
{
    QByteArray data;
    quint16 form = 0;
};

QByteArray WithoutTrailingBlanks(QByteArray text)
{
    qsizetype end = text.size();
    // Only CR, LF, space and tab are stripped, and only at the end.
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n' || text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    text.truncate(end);
    return text;
}

PictureContent ContentOf(const QByteArray &content)
{
    if (content.startsWith("\xFF\xD8"))
        return {content, 0};
    QByteArray hex = WithoutTrailingBlanks(content);
    // Text already starting with FFD8 is plain JPEG hex; other text is decrypted, and the result
    // is trimmed again.
    if (!hex.startsWith("FFD8"))
        hex = WithoutTrailingBlanks(DecryStr(HexTextToBytes(hex), kPictureKey));
    return {hex, 1};
}

PictureContent ReadPicture(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureError(QStringLiteral("不能打开图片文件%1").arg(QDir::toNativeSeparators(fileName)));
    const WholeFile read = ReadRestOfFile(file);
    if (!read)
        throw PictureError(read.reason);
    return ContentOf(read.bytes);
}

bool IsJfifHeader(const QByteArray &header)
{
    // Start of image, then an APP0 marker, with the JFIF identifier and its zero byte at offset 6,
    // after the two length bytes.
    return header.size() >= kJfifHeaderSize && header.startsWith("\xFF\xD8\xFF\xE0")
        && header.mid(6, 5) == QByteArrayView("JFIF\0", 5);
}

} // namespace

std::optional<QSize> GetJpgSize(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    QImageReader reader(fileName, "jpeg");
    // Detection is off, so the file is read as JPEG only, whatever its content.
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        return std::nullopt;
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    return size;
}

JpegResolution GetJPEGRes(const QString &fileName)
{
    const PictureContent content = ReadPicture(fileName);
    // Form 1 needs 40 hex characters for the 20 header bytes, or fewer when the text is shorter.
    const QByteArray header = content.form == 0 ? content.data.left(kJfifHeaderSize)
                                                : HexTextToBytes(QByteArrayView(content.data).first(std::min<qsizetype>(content.data.size(), 2 * kJfifHeaderSize)));
    JpegResolution resolution;
    resolution.form = content.form;
    if (IsJfifHeader(header)) {
        // JFIF keeps the unit at byte 13 and big-endian X and Y densities at 14 and 16; without
        // that header, only the form is set.
        resolution.units = quint8(header[13]);
        resolution.xDensity = qFromBigEndian<quint16>(header.constData() + 14);
        resolution.yDensity = qFromBigEndian<quint16>(header.constData() + 16);
    }
    return resolution;
}

QSize SetJpegImg(const QString &fileName, QImage &image)
{
    const PictureContent content = ReadPicture(fileName);
    const QByteArray jpeg = content.form == 0 ? content.data : HexTextToBytes(content.data);
    if (!image.loadFromData(jpeg, "JPEG"))
        throw PictureError(QStringLiteral("图片文件%1不是有效的JPEG图片").arg(QDir::toNativeSeparators(fileName)));
    return image.size();
}

QByteArray PictureJpegBytes(const QByteArray &content)
{
    const PictureContent picture = ContentOf(content);
    return picture.form == 0 ? picture.data : HexTextToBytes(picture.data);
}
