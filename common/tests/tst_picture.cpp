/*
 * Checks the picture readers on the three forms a picture file can take: a raw JPEG, the same
 * bytes as uppercase hex text, and that hex text enciphered with DesEncryStrHex, each with or
 * without a trailing line end. GetJPEGRes reports the form (0 for raw, 1 for either text form) and
 * the JFIF density. SetJpegImg, GetJpgSize and ShowEncTxtJpgImage decode or size the picture, and
 * CheckTemplatePicture decides what may serve as a template background. Fixture bytes are built in
 * memory, written to one temporary folder under unique names, and read back through the functions
 * under test.
 */
#include "core/crypto/Des.h"
#include "core/crypto/DesError.h"
#include "core/picture/Pic.h"
#include "core/picture/PictureCheck.h"
#include "core/picture/PictureError.h"
#include "gui/picture/ShowEncTxtJpgImage.h"
#include "helpers/TestFiles.h"
#include "PictureFixtures.h"

#include <QBuffer>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A JPEG as the scanner leaves it: 200 dots per inch across, 150 down.
QByteArray JfifJpeg()
{
    return ::JfifJpeg(120, 80, 200, 150);
}

// The same picture without its JFIF segment: still a JPEG, but with no density.
QByteArray JpegWithoutJfif()
{
    const QByteArray jpeg = JfifJpeg();
    // Bytes 4 and 5 hold the big-endian length of the first segment after SOI, counting themselves
    // but not the two marker bytes, so adding 2 covers the whole segment. For a length of 16,
    // segment is 18, and the result keeps bytes 0 and 1, then everything from byte 20.
    const int segment = 2 + (quint8(jpeg[4]) << 8 | quint8(jpeg[5]));
    return jpeg.left(2) + jpeg.mid(2 + segment);
}

QByteArray HexForm(const QByteArray &jpeg)
{
    // Two uppercase hex digits per byte: the plain text form.
    return jpeg.toHex().toUpper();
}

QByteArray EncipheredForm(const QByteArray &jpeg, const QByteArray &plainEnd = {})
{
    // plainEnd is enciphered together with the hex, so a row can put a line end inside the
    // plaintext rather than after the file's text.
    return DesEncryStrHex(QString::fromLatin1(HexForm(jpeg) + plainEnd), QStringLiteral("quvrest.zd")).toLatin1();
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

private:
    QString write(const QByteArray &content)
    {
        // The counter gives each write a new name, so no two rows share a file.
        const QString name = m_dir.filePath(QStringLiteral("pic%1.jpg").arg(m_files++));
        QFile file(name);
        // A short write would make every later check meaningless, so the run stops.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(name));
        return name;
    }

    QTemporaryDir m_dir;
    int m_files = 0;

private Q_SLOTS:
    void initTestCase()
    {
        // The fixture itself: Qt writes the density into a JFIF header.
        const QByteArray jpeg = JfifJpeg();
        // JpegWithoutJfif assumes the JFIF APP0 segment follows SOI directly; bytes 6 to 10 must
        // hold its identifier.
        QCOMPARE(jpeg.mid(6, 5), QByteArray("JFIF\0", 5));
        QVERIFY(!JpegWithoutJfif().contains(QByteArray("JFIF")));
    }

    void everyFormGivesSizeAndDensity_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("xDensity");
        QTest::addColumn<int>("yDensity");
        for (const bool jfif : {true, false}) {
            const QByteArray jpeg = jfif ? JfifJpeg() : JpegWithoutJfif();
            // Without JFIF no density is known, so both densities are expected to be 0.
            const int x = jfif ? 200 : 0;
            const int y = jfif ? 150 : 0;
            const char *kind = jfif ? "JFIF" : "no JFIF";
            QTest::addRow("%s jpeg", kind) << jpeg << 0 << x << y;
            // Line ends after the text: CR LF, none, a bare LF, and spaces followed by two CR LF
            // pairs.
            for (const QByteArray &end : {QByteArray("\r\n"), QByteArray(), QByteArray("\n"), QByteArray(" \r\n\r\n")}) {
                // Percent-encoded so that the row name shows the line end as printable characters.
                const QByteArray shown = end.toPercentEncoding();
                QTest::addRow("%s hex end '%s'", kind, shown.data()) << HexForm(jpeg) + end << 1 << x << y;
                QTest::addRow("%s enciphered end '%s'", kind, shown.data()) << EncipheredForm(jpeg) + end << 1 << x << y;
            }
            QTest::addRow("%s enciphered with CR LF inside", kind) << EncipheredForm(jpeg, "\r\n") + "\r\n" << 1 << x << y;
        }
    }

    void everyFormGivesSizeAndDensity()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, form);
        QFETCH(int, xDensity);
        QFETCH(int, yDensity);
        const QString file = write(content);

        const JpegResolution resolution = GetJPEGRes(file);
        QCOMPARE(int(resolution.form), form);
        QCOMPARE(int(resolution.xDensity), xDensity);
        QCOMPARE(int(resolution.yDensity), yDensity);
        // Units is 1, JFIF's dots-per-inch unit, exactly when a density is present.
        QCOMPARE(int(resolution.units), xDensity ? 1 : 0);
        QCOMPARE(resolution.hasDensity(), xDensity != 0);

        QImage image;
        QCOMPARE(SetJpegImg(file, image), QSize(120, 80));
        QCOMPARE(image.size(), QSize(120, 80));
        // GetJpgSize answers only for a raw JPEG; the text forms give no size.
        QCOMPARE(GetJpgSize(file), form == 0 ? std::optional<QSize>(QSize(120, 80)) : std::nullopt);

        QLabel label;
        QCOMPARE(ShowEncTxtJpgImage(file, &label), QSize(120, 80));
        QCOMPARE(label.pixmap().size(), QSize(120, 80));
    }

    void filesThatHoldNoPictureAreRefused()
    {
        const QString missing = m_dir.filePath(QStringLiteral("missing.jpg"));
        QImage image;
        QVERIFY_THROWS_EXCEPTION(PictureError, GetJPEGRes(missing));
        QVERIFY_THROWS_EXCEPTION(PictureError, SetJpegImg(missing, image));
        // GetJpgSize reports a missing file as no size instead of throwing.
        QCOMPARE(GetJpgSize(missing), std::nullopt);

        const QString notAJpeg = write("FFD8" + QByteArray(64, '0') + "\r\n");
        QVERIFY_THROWS_EXCEPTION(PictureError, SetJpegImg(notAJpeg, image));
        // The density reader does not refuse this text; it simply finds no density.
        QCOMPARE(GetJPEGRes(notAJpeg).hasDensity(), false);

        const QString strayCharacter = write(HexForm(JfifJpeg()).insert(100, 'x') + "\r\n");
        // An x in the hex text sends it down the decipher path, which raises DesError rather than
        // PictureError.
        QVERIFY_THROWS_EXCEPTION(DesError, SetJpegImg(strayCharacter, image));

        QImage png(10, 10, QImage::Format_RGB32);
        png.fill(Qt::red);
        const QString pngFile = m_dir.filePath(QStringLiteral("picture.png"));
        QVERIFY(png.save(pngFile, "PNG"));
        QCOMPARE(GetJpgSize(pngFile), std::nullopt);
    }

    // A picture shown once is kept decoded; a file replaced under the same name is read again.
    void replacedPictureFileIsReadAgain_data()
    {
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QSize>("size"); // invalid: refused
        QTest::newRow("another picture") << ::JfifJpeg(60, 40, 200, 150) << QSize(60, 40);
        QTest::newRow("another picture, enciphered") << EncipheredForm(::JfifJpeg(60, 40, 200, 150)) + "\r\n" << QSize(60, 40);
        QTest::newRow("no picture") << "FFD8" + QByteArray(64, '0') + "\r\n" << QSize();
    }
    void replacedPictureFileIsReadAgain()
    {
        QFETCH(QByteArray, replacement);
        QFETCH(QSize, size);
        const QString name = write(JfifJpeg());
        QLabel label;
        QCOMPARE(ShowEncTxtJpgImage(name, &label), QSize(120, 80));
        QCOMPARE(ShowEncTxtJpgImage(name, &label), QSize(120, 80));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(replacement), replacement.size());
        // Later than the picture shown, whatever the file system's clock step.
        QVERIFY(file.setFileTime(QFileInfo(name).lastModified().addSecs(2), QFileDevice::FileModificationTime));
        file.close();
        if (!size.isValid()) {
            QVERIFY_THROWS_EXCEPTION(PictureError, ShowEncTxtJpgImage(name, &label));
            return;
        }
        // The new size shows that the cached picture was dropped and the file read again.
        QCOMPARE(ShowEncTxtJpgImage(name, &label), size);
        QCOMPARE(label.pixmap().size(), size);
    }

    // What may become a template's background: a complete JPEG in any of the three forms whose
    // paper is at most 2 m a side and that can be loaded; everything else says why not.
    void templatePictureCheck_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QSize>("size");        // accepted: the size; invalid: refused
        QTest::addColumn<QString>("message");   // part of the refusal
        const QByteArray jpeg = ::JfifJpeg(600, 300, 200, 200);
        const QString notJpeg = QStringLiteral("form.jpg不是有效的JPEG图片");
        QTest::newRow("jpeg") << jpeg << QSize(600, 300) << QString();
        QTest::newRow("hex text") << HexForm(jpeg) + "\r\n" << QSize(600, 300) << QString();
        QTest::newRow("enciphered") << EncipheredForm(jpeg) + "\r\n" << QSize(600, 300) << QString();
        QTest::newRow("no density") << JpegWithoutJfif() << QSize(120, 80) << QString();
        // 1574 px at 20 dpi is 78.7 in, or 1998.98 mm, under the 2000 mm limit. The 1576 px row
        // below comes to 2001.52 mm.
        QTest::newRow("just under 2 m") << ::JfifJpeg(1574, 100, 20, 20) << QSize(1574, 100) << QString();
        QTest::newRow("text file") << QByteArray("这不是图片\r\n").append("abc") << QSize() << notJpeg;
        QTest::newRow("png renamed") << PngPicture() << QSize() << notJpeg;
        QTest::newRow("valid hex, no jpeg") << PngPicture().toHex().toUpper() + "\r\n" << QSize() << notJpeg;
        QTest::newRow("hex text of FFD8 and zeros") << "FFD8" + QByteArray(64, '0') + "\r\n" << QSize() << notJpeg;
        QTest::newRow("truncated") << TruncatedJpeg(jpeg) << QSize() << notJpeg;
        QTest::newRow("truncated hex") << HexForm(TruncatedJpeg(jpeg)) + "\r\n" << QSize() << notJpeg;
        QTest::newRow("empty") << QByteArray() << QSize() << notJpeg;
        // 60000 px at 200 dpi is 300 in, or 7620 mm, the figure the message reports.
        QTest::newRow("header claims 60000 x 60000 at 200 dpi")
            << JpegClaimingSize(jpeg, 60000, 60000) << QSize() << QStringLiteral("7620 x 7620毫米，超过了2000毫米");
        QTest::newRow("just over 2 m") << ::JfifJpeg(1576, 100, 20, 20) << QSize() << QStringLiteral("超过了2000毫米");
        // With no density the size cannot become millimetres, so the pixel count itself is
        // refused.
        QTest::newRow("header claims 60000 x 60000, no density")
            << JpegClaimingSize(JpegWithoutJfif(), 60000, 60000) << QSize() << QStringLiteral("60000 x 60000像素，太大，不能载入");
    }
    void templatePictureCheck()
    {
        QFETCH(QByteArray, content);
        QFETCH(QSize, size);
        QFETCH(QString, message);
        if (size.isValid()) {
            const CheckedPicture checked = CheckTemplatePicture(content, QStringLiteral("form.jpg"));
            QCOMPARE(checked.size, size);
            // Content that starts with the JPEG SOI bytes is form 0; the text forms are 1.
            QCOMPARE(int(checked.resolution.form), content.startsWith("\xFF\xD8") ? 0 : 1);
            return;
        }
        try {
            CheckTemplatePicture(content, QStringLiteral("form.jpg"));
            QFAIL("accepted");
        } catch (const PictureError &refusal) {
            QVERIFY2(refusal.message().contains(message), qPrintable(refusal.message()));
        }
    }
};

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
