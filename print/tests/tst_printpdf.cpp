/*
 * Prints bills through BillPrintEngine into a PDF file using a QPrinter set to 300 dpi, A4, full
 * page and no margins, then reads the words back with their boxes in millimetres. Before each
 * test, init builds a new PrintFixture and a printer that writes into the fixture's folder;
 * cleanup releases both. The position test converts template pixel positions to paper millimetres,
 * adds the calibration offset, and matches each expected text to its nearest printed word. The
 * other tests check four things: offsets shift every word by whole printer pixels, the document
 * holds no image and uses the substitute fonts, a batch gives one page per bill in the order
 * asked, and an unusable paper width is refused with a message before any file exists.
 */
#include "PdfWords.h"
#include "helpers/PrintFixture.h"
#include "ExternalTool.h"
#include "MessageScript.h"

#include "bills/printing/BillPrintEngine.h"
#include "core/crypto/Des.h"
#include "core/globals/PubDm.h"
#include "core/template/PictureSize.h"

#include <QPrinter>
#include <QtTest>

namespace {

// Also rounds calibration offsets to whole printer pixels in
// calibrationShiftsEveryTextByTheOffset.
constexpr int kPrinterDpi = 300;
constexpr double kMmPerInch = 25.4;

// Millimetres on paper of a picture coordinate: the picture's own dots per inch, plus the
// calibration offset.
double paperMm(int picturePixels, double offsetMm = 0)
{
    // The offset is added after scaling, so it is already in millimetres and does not depend on
    // the picture's dpi.
    return picturePixels * kMmPerInch / PrintFixture::kPictureDpi + offsetMm;
}

// Says which point of a word's box an expected x refers to: left-aligned texts use the left edge,
// digits use the centre of their box, and numbers in the item columns use the right edge.
enum Anchor { Left, Centre, Right };

// A text expected on paper: where the template puts its left edge, centre or right edge, and
// its top, in picture pixels.
struct ExpectedWord
{
    QString text;
    Anchor anchor;
    int x;
    int top;
};

// Pixel rounding at 300 dpi and the glyphs' side bearings stay well within this.
constexpr double kTolerance = 0.3;

double anchorOf(const PdfWord &word, Anchor anchor)
{
    // Works only on the horizontal axis; the vertical check always uses the box's top.
    switch (anchor) {
    case Left:
        return word.mm.left();
    case Centre:
        return word.mm.center().x();
    case Right:
        return word.mm.right();
    }
    // Reached only for a value outside the enum.
    return 0;
}

// The word of that text nearest to where it is expected (a digit may stand twice).
const PdfWord *nearest(const QList<PdfWord> &words, const ExpectedWord &want, QPointF mm)
{
    const PdfWord *best = nullptr;
    double bestDistance = 0;
    for (const PdfWord &word : words) {
        if (word.text != want.text)
            continue;
        // Measures from the anchor point at the word's top, so a digit printed in two boxes
        // resolves to the one near its expected place. Returns null when no word has the text. On
        // a tie, the first word found is kept.
        const double distance = QLineF(QPointF(anchorOf(word, want.anchor), word.mm.top()), mm).length();
        if (!best || distance < bestDistance) {
            best = &word;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

// Bills printed to PDF through QPrinter, read back by poppler.
class TestPrintPdf : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrintFixture> m_fixture;
    std::unique_ptr<QPrinter> m_printer;
    QString m_pdf;

    BillPrintEngine engine()
    {
        // Each call makes a new engine on CurAdo that prints to this test's printer.
        BillPrintEngine engine(CurAdo, nullptr, 0);
        engine.setPrinter(m_printer.get());
        return engine;
    }

    QList<PdfWord> printBill(qint64 billId = 1)
    {
        BillPrintEngine paper = engine();
        // qFatal stops the whole run, because with no PDF there is nothing to read back.
        if (!paper.printOnPaper(PrintFixture::kNoteName, m_fixture->bill(billId)))
            qFatal("refused");
        return PdfWords(m_pdf);
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<PrintFixture>();
        // The fixture comes first because the output path lies in its folder.
        m_pdf = m_fixture->file(QStringLiteral("tmp/bill.pdf"));
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdf);
        m_printer->setResolution(kPrinterDpi);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        // Full page with zero margins puts page coordinates at the paper's edge, so millimetres
        // read back compare directly with template positions.
        m_printer->setFullPage(true);
        m_printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    void cleanup()
    {
        m_printer.reset();
        m_fixture.reset();
    }

    void textsStandWhereTheTemplatePutsThem()
    {
        const QPointF offset(2.0, 1.0);
        m_fixture->setOffsets(offset.x(), offset.y());
        const QList<PdfWord> words = printBill();

        QList<ExpectedWord> expected = {
            {"华东机电公司", Left, 60, 40},
            {"壹仟贰佰叁拾肆元伍角", Left, 60, 90},
            {"26", Left, 480, 90},
            {"零叁", Left, 560, 90},
            {"零伍", Left, 640, 90},
            {"√", Left, 60, 140},
            {"附言", Left, 120, 140},
        };
        // Digit boxes of 20 pixels from x 480, centred; lowered by (30 - 12) / 2 pixels.
        const QStringList digits = {"￥", "1", "2", "3", "4", "5", "0"};
        for (int i = 0; i < digits.size(); ++i)
            expected.append({digits.at(i), Centre, 480 + 20 * (4 + i) + 10, 49});
        const QList<QStringList> rows = {{"螺丝", "100", "12.50"}, {"垫片", "20", "3.00"}, {"扳手", "2", "56.78"}};
        for (int row = 0; row < rows.size(); ++row) {
            // Rows step down 40 pixels from 200. The name is left-aligned at 60, the quantity
            // right-aligned at 480 and the price right-aligned at 700.
            expected.append({rows[row][0], Left, 60, 200 + 40 * row});
            expected.append({rows[row][1], Right, 480, 200 + 40 * row});
            expected.append({rows[row][2], Right, 700, 200 + 40 * row});
        }

        // The counts must match first, because the loop below only finds the nearest word and
        // would not notice a stray or duplicated one.
        QCOMPARE(words.size(), expected.size());
        for (const ExpectedWord &want : expected) {
            // For "26", x = paperMm(480, 2.0) and top = paperMm(90, 1.0).
            const QPointF mm(paperMm(want.x, offset.x()), paperMm(want.top, offset.y()));
            const PdfWord *found = nearest(words, want, mm);
            QVERIFY2(found, qPrintable(want.text));
            QVERIFY2(qAbs(anchorOf(*found, want.anchor) - mm.x()) < kTolerance,
                     qPrintable(QStringLiteral("%1 x %2 mm, expected %3").arg(want.text).arg(anchorOf(*found, want.anchor)).arg(mm.x())));
            QVERIFY2(qAbs(found->mm.top() - mm.y()) < kTolerance,
                     qPrintable(QStringLiteral("%1 y %2 mm, expected %3").arg(want.text).arg(found->mm.top()).arg(mm.y())));
        }
    }

    void calibrationShiftsEveryTextByTheOffset_data()
    {
        QTest::addColumn<QPointF>("offsetMm");
        QTest::newRow("right and down") << QPointF(5.0, 3.0);
        QTest::newRow("left and up") << QPointF(-1.5, -0.8);
    }
    void calibrationShiftsEveryTextByTheOffset()
    {
        QFETCH(QPointF, offsetMm);
        // The first print uses the fixture's offsets as they stand; only the second print sets the
        // test's offsets.
        const QList<PdfWord> unmoved = printBill();
        m_fixture->setOffsets(offsetMm.x(), offsetMm.y());
        const QList<PdfWord> moved = printBill();

        // The offset in whole printer pixels, as millimetres.
        const QPointF shift(std::nearbyint(offsetMm.x() / kMmPerInch * kPrinterDpi) * kMmPerInch / kPrinterDpi,
                            std::nearbyint(offsetMm.y() / kMmPerInch * kPrinterDpi) * kMmPerInch / kPrinterDpi);
        // Words are compared by index, so this relies on PdfWords returning them in the same order
        // for both prints.
        QCOMPARE(moved.size(), unmoved.size());
        for (qsizetype i = 0; i < moved.size(); ++i) {
            QCOMPARE(moved[i].text, unmoved[i].text);
            // Rounding matters here: for -1.5 mm, -17.72 printer pixels round to -18, which is
            // -1.524 mm. That differs from -1.5 by more than the 0.01 tolerance. For 5.0 mm, 59
            // pixels give 4.995 mm.
            QVERIFY(qAbs(moved[i].mm.left() - unmoved[i].mm.left() - shift.x()) < 0.01);
            QVERIFY(qAbs(moved[i].mm.top() - unmoved[i].mm.top() - shift.y()) < 0.01);
        }
    }

    void onlyTextsReachThePaper()
    {
        printBill();
        const ToolRun images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), m_pdf});
        QCOMPARE(images.exitCode, 0);
        // Only the two heading lines: no image in the document.
        QCOMPARE(QString::fromUtf8(images.output).trimmed().split(QLatin1Char('\n')).size(), 2);

        // Windows font names of the fields are printed in their installed substitutes.
        const QString fonts = QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {m_pdf}).output);
        for (const char *family : {"UMingCN", "UKaiCN", "WenQuanYiZenHei", "LiberationSans"})
            QVERIFY2(fonts.contains(QLatin1String(family)), family);
    }

    void batchPrintsOnePagePerBillInOneDocument()
    {
        QList<qint64> opened;
        BillPrintEngine paper = engine();
        // The loader callback records the order in which ids are asked for, so the engine must
        // load the bills in the given order.
        QVERIFY(paper.printBatch(PrintFixture::kNoteName, {3, 1, 2}, [&](qint64 id) {
            opened.append(id);
            return m_fixture->bill(id);
        }));
        QCOMPARE(opened, (QList<qint64>{3, 1, 2}));

        QStringList payees;
        int pages = 0;
        for (const PdfWord &word : PdfWords(m_pdf)) {
            // Page numbers come only from words, so a page with no words would not be counted.
            pages = std::max(pages, word.page);
            // The payee's box: the first line, left of the amount boxes.
            if (word.mm.top() < paperMm(70) && word.mm.left() < paperMm(400))
                payees.append(QStringLiteral("%1:%2").arg(word.page).arg(word.text));
        }
        QCOMPARE(pages, 3);
        // Page 1 carries the payee of bill 3, showing that pages follow the order of the ids.
        QCOMPARE(payees, (QStringList{"1:北方物流站", "2:华东机电公司", "3:南方五金厂"}));
    }

    void unusablePaperWidthRefusesBeforeTheDocument()
    {
        const QString key = PictureSizeKey(PrintFixture::kPictureFile);
        // The paper size texts are stored DES-encrypted in hex under a key derived from the
        // picture file. A width of 0 must make both the single print and the batch print refuse.
        m_fixture->setPaperSizeTexts(DesEncryStrHex(QStringLiteral("0.000000"), key), DesEncryStrHex(QStringLiteral("4.000000"), key));
        MessageScript boxes;
        BillPrintEngine paper = engine();
        QVERIFY(!paper.printOnPaper(PrintFixture::kNoteName, m_fixture->bill(1)));
        QVERIFY(!paper.printBatch(PrintFixture::kNoteName, {1, 2}, [&](qint64 id) { return m_fixture->bill(id); }));
        // Each refusal shows one message box. No PDF exists, because the refusal comes before the
        // document begins.
        QCOMPARE(boxes.texts().size(), 2);
        QVERIFY(boxes.lastText().contains(QStringLiteral("纸张尺寸不正确")));
        QVERIFY(!QFile::exists(m_pdf));
    }
};

QTEST_MAIN(TestPrintPdf)
#include "tst_printpdf.moc"
