/*
 * Tests how a bill is laid out on its print template and how its texts reach the page. It covers
 * which texts land in which rectangles with which flags, how each field kind picks its text, how
 * grid rows step and continue, and how batches match single reads. It also covers how amounts and
 * strings split into boxes, how picture coordinates scale to printer pixels, and how fonts are
 * fitted and texts drawn. Every test gets a fresh PrintFixture from init, which cleanup releases;
 * changes a test makes through setField or ExecTmpQuery on CurAdo take effect in its later layOut
 * calls.
 */
#include "helpers/PrintFixture.h"

#include "bills/form/BatchBills.h"
#include "bills/form/BatchPrintCheck.h"
#include "bills/printing/BillLayout.h"
#include "bills/printing/FontFitter.h"
#include "bills/printing/LaidOutTexts.h"
#include "bills/printing/PaperLayout.h"
#include "bills/printing/PrintBoxes.h"
#include "bills/printing/PrintItemPainter.h"
#include "bills/printing/PrintRefusal.h"
#include "bills/printing/PrintTextForm.h"
#include "core/crypto/Des.h"
#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "core/printfun/Alignment.h"
#include "core/template/PictureSize.h"
#include "tav/TavCellContent.h"

#include <QPainter>

#include <QtTest>

namespace {

// One text the layout must produce, with the rectangle it must occupy and the flags it must carry;
// the test finds each by text and rectangle, then compares the flags.
struct Expected
{
    QString text;
    QRect rect;
    int flags;
};

// Keeps the boxes' order, since callers compare the result with an expected list position by
// position.
QStringList textsOf(const QList<PrintBox> &boxes)
{
    QStringList texts;
    for (const PrintBox &box : boxes)
        texts.append(box.text);
    return texts;
}

// Gives each box's x, in the boxes' order, for comparing positions with expected lefts.
QList<int> leftsOf(const QList<PrintBox> &boxes)
{
    QList<int> lefts;
    for (const PrintBox &box : boxes)
        lefts.append(box.x);
    return lefts;
}

// DES-encrypts a paper size text to hex under the key PictureSizeKey derives from the fixture's
// picture file. This lets a test give the fixture chosen sizes, such as zero or negative, as
// cipher text.
QString paperCipher(const QString &text)
{
    return DesEncryStrHex(text, PictureSizeKey(PrintFixture::kPictureFile));
}

} // namespace

// Where each text of a bill lands on its template, and on a printer's pixels.
class TestPrintLayout : public QObject
{
    Q_OBJECT

private:
    // Created in init and reset in cleanup, so the helpers below can only be used inside a running
    // test.
    std::unique_ptr<PrintFixture> m_fixture;

    // Reloads the template on each call, so field changes made earlier in the same test are seen;
    // bill 1 is the default.
    QList<PrintItem> layOut(qint64 billId = 1)
    {
        return LayOutBill(LoadPrintTemplate(CurAdo, PrintFixture::kNoteName), m_fixture->bill(billId));
    }

    // The texts standing in one field's rectangle.
    QStringList textsAt(const QList<PrintItem> &items, const QRect &rect)
    {
        // Matches the rectangle exactly and keeps the layout's order; a rectangle no item uses
        // gives an empty list.
        QStringList texts;
        for (const PrintItem &item : items) {
            if (item.rect == rect)
                texts.append(item.text);
        }
        return texts;
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<PrintFixture>();
    }
    void cleanup()
    {
        m_fixture.reset();
    }

    // The full list of what bill 1 prints. The size check before the lookups makes any extra item,
    // such as one from the grid's 否 column, fail the test.
    void placesEveryPrintedTextOfTheBill()
    {
        QList<Expected> expected = {
            {"华东机电公司", {60, 40, 300, 30}, 4},
            {"壹仟贰佰叁拾肆元伍角", {60, 90, 400, 30}, 4},
            {"26", {480, 90, 60, 30}, 4},
            {"零叁", {560, 90, 60, 30}, 4},
            {"零伍", {640, 90, 60, 30}, 4},
            {"√", {60, 140, 20, 20}, 4},
            {"附言", {120, 140, 60, 30}, 4},
        };
        // 1234.50 in 11 boxes of 20 pixels, centred on the field's height by the 12 points.
        const QStringList digits = {"￥", "1", "2", "3", "4", "5", "0"};
        // For example "￥" at i = 0 goes to 480 + 20 × 4 = 560 and "0" at i = 6 to 680; every top
        // is 40 + 18 / 2 = 49. The flags are 5 here and 4 for the plain texts.
        for (int i = 0; i < digits.size(); ++i)
            expected.append({digits.at(i), {480 + 20 * (4 + i), 40 + (30 - 12) / 2, 20, 30}, 5});
        // The grid's rows at its step of 160 / 4 pixels, although the grid itself is not
        // marked for printing; the column marked 否 stays out.
        const QList<QStringList> rows = {{"螺丝", "100", "12.50"}, {"垫片", "20", "3.00"}, {"扳手", "2", "56.78"}};
        for (int row = 0; row < rows.size(); ++row) {
            // Rows start at 200, 240 and 280, a step of 40.
            const int y = 200 + 40 * row;
            expected.append({rows[row][0], {60, y, 300, 40}, 4});
            expected.append({rows[row][1], {380, y, 100, 40}, 6});
            expected.append({rows[row][2], {500, y, 200, 40}, 6});
        }

        const QList<PrintItem> items = layOut();
        // Equal sizes plus every expected item found means nothing printed beyond the expected
        // list.
        QCOMPARE(items.size(), expected.size());
        for (const Expected &want : expected) {
            const auto found = std::find_if(items.cbegin(), items.cend(), [&](const PrintItem &item) {
                return item.text == want.text && item.rect == want.rect;
            });
            QVERIFY2(found != items.cend(), qPrintable(want.text));
            QCOMPARE(found->flags, want.flags);
        }
        // The loop above has already verified that the tick exists, so dereferencing the result is
        // valid here.
        const auto tick = std::find_if(items.cbegin(), items.cend(), [](const PrintItem &item) { return item.text == "√"; });
        QVERIFY(tick->font.bold());
        QCOMPARE(tick->font.pointSize(), 12);
        QCOMPARE(items.first().font.family(), QStringLiteral("宋体")); // the stored name; matching substitutes it
    }

    // Every row rewrites field 1006, the one printed in the tick rectangle (60, 140, 20, 20).
    // Captions are matched after trimming (" 货款 "). 多项勾选_多个 behaves as the bit kind. A column that
    // does not exist prints the caption, while an empty column name prints nothing at all.
    void fieldTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<qint64>("billId");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("tick set") << "勾选框" << "现金" << "现金" << qint64(1) << QStringList{"√"};
        QTest::newRow("tick clear") << "勾选框" << "现金" << "现金" << qint64(2) << QStringList{};
        QTest::newRow("one of several, its caption") << "多项勾选" << "用途" << " 货款 " << qint64(1) << QStringList{"√"};
        QTest::newRow("one of several, another") << "多项勾选" << "用途" << "运费" << qint64(1) << QStringList{};
        QTest::newRow("bit 3 of 5") << "多项勾选2" << "选项" << "3" << qint64(1) << QStringList{"√"};
        QTest::newRow("bit 2 of 5") << "多项勾选2" << "选项" << "2" << qint64(1) << QStringList{};
        QTest::newRow("bit kind, older name") << "多项勾选_多个" << "选项" << "1" << qint64(1) << QStringList{"√"};
        QTest::newRow("column missing: caption") << "编辑器" << "没有的列" << "替代" << qint64(1) << QStringList{"替代"};
        QTest::newRow("amount without column: caption") << "小写金额" << "没有的列" << "金额" << qint64(1) << QStringList{"金额"};
        QTest::newRow("no column named: never printed") << "编辑器" << "" << "空" << qint64(1) << QStringList{};
        QTest::newRow("amount as text") << "文本显示" << "金额" << "" << qint64(1) << QStringList{"1234.50"};
    }
    void fieldTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, column);
        QFETCH(QString, caption);
        QFETCH(qint64, billId);
        QFETCH(QStringList, texts);
        // Sets bill 2's 现金 to 0, so that the "tick clear" row sees a cleared value whatever the
        // fixture inserted.
        ExecTmpQuery(CurAdo, QStringLiteral("update 测试支票 set 现金 = 0 where id = 2"));
        m_fixture->setField(1006, "FieldEditType", kind);
        m_fixture->setField(1006, "DbFieldName", column);
        m_fixture->setField(1006, "CtlCName", caption);
        QCOMPARE(textsAt(layOut(billId), QRect(60, 140, 20, 20)), texts);
    }

    void fieldMarkedNotPrintedStaysOff()
    {
        // 否 in NeedPrint keeps the company name out of its rectangle.
        m_fixture->setField(1000, "NeedPrint", "否");
        QVERIFY(textsAt(layOut(), QRect(60, 40, 300, 30)).isEmpty());
    }

    // The grid is 160 pixels high. Each row top is rounded from its exact position, not from a
    // rounded step: with 3 lines the step is 53.33, so row 1 is at 253, row 2 at 306.67 → 307 and
    // row 4 at 413.33 → 413. A line count of 0 is treated as 1, giving a step of 160.
    void gridRowsBeyondItsLinesContinueBelow_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<int>>("tops");
        QTest::newRow("5 lines, 7 rows") << 5 << QList<int>{200, 232, 264, 296, 328, 360, 392};
        QTest::newRow("3 lines: step 53.3") << 3 << QList<int>{200, 253, 307, 360, 413, 467, 520};
        QTest::newRow("0 lines counts as 1") << 0 << QList<int>{200, 360, 520, 680, 840, 1000, 1160};
    }
    void gridRowsBeyondItsLinesContinueBelow()
    {
        QFETCH(int, lines);
        QFETCH(QList<int>, tops);
        m_fixture->setField(PrintFixture::kGridTag, "GridLineNum", lines);
        // Bill 1's three rows plus four more make the seven rows, four of them beyond the grid's
        // lines.
        m_fixture->addDetailRows(1, 4);
        QList<int> found;
        for (const PrintItem &item : layOut()) {
            // Only first-column texts from y 200 down. This leaves out the name, the amount in
            // words and the tick, which also sit at x 60 but higher up.
            if (item.rect.x() == 60 && item.rect.y() >= 200)
                found.append(item.rect.y());
        }
        QCOMPARE(found, tops);
    }

    // A batch read in blocks lays out each bill as reading that bill alone does, across block
    // ends, with a bill that is gone and one asked for twice.
    void batchBlocksGiveEachBillItsOwnRows()
    {
        // Rows added to bills 3 and 1 in mixed order check that each bill gets only its own rows.
        m_fixture->addDetailRows(3, 3);
        m_fixture->addDetailRows(1, 2);
        m_fixture->addDetailRows(3, 1);
        // The where 1=2 query opens with no rows, only the table's columns.
        DataSet formats;
        formats.setSql(QStringLiteral("select * from 测试支票 where 1=2"));
        formats.open();
        // Id 99 has no bill and 3 is asked for twice; the reference for each position is a single
        // read of the same id.
        const QList<qint64> ids{3, 1, 99, 2, 3};
        BatchBills batch(CurAdo, QStringLiteral("测试支票"), {{QStringLiteral("测试支票明细"), PrintFixture::kGridTag, {}}}, formats, ids, 2);
        const BillLayout layout(LoadPrintTemplate(CurAdo, PrintFixture::kNoteName));
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const QList<PrintItem> batched = layout.layOut(batch.bill(i));
            QCOMPARE(batched, layOut(ids[i]));
        }
    }

    // Before a batch's first page: a grid line's amount beyond its boxes names its bill, each
    // such bill once, with the format's limit; a bill that is gone passes.
    void batchCheckNamesEveryBillBeyondItsBoxes()
    {
        // Field 1011 becomes a small-amount field with four digit boxes, so 99.99 is the largest
        // amount it can hold.
        m_fixture->setField(1011, QStringLiteral("FieldEditType"), QStringLiteral("小写金额"));
        m_fixture->setField(1011, QStringLiteral("DigitalCount"), 4);  // 99.99 at most
        // Bill 2 gets one line over the limit and bill 3 two lines. The message lists bill 3 once,
        // with 250.50, and counts two bills.
        for (const auto &[billId, amount] : {std::pair{2, 100.0}, std::pair{3, 250.5}, std::pair{3, 300.0}})
            ExecTmpQuery(CurAdo, QStringLiteral("insert into 测试支票明细 (RefNo, 商品名称, 数量, 金额) values (?, '超', 1, ?)"),
                         {PrintFixture::billRefNo(billId), amount});
        DataSet formats;
        formats.setSql(QStringLiteral("select * from 测试支票 where 1=2"));
        formats.open();
        const BatchPrintCheck check(CurAdo, PrintFixture::kNoteName, QStringLiteral("测试支票"),
                                    {{QStringLiteral("测试支票明细"), PrintFixture::kGridTag, {}}}, formats, {1, 99, 2, 3});
        const QString limit = QStringLiteral("超出单据格式“%1”的金额格子：“金额”只有4格，最大金额为99.99元").arg(PrintFixture::kNoteName);
        QCOMPARE(check.refusal(), QStringLiteral("所选单据中有2张的金额超出金额格子，没有打印任何单据：\n单据号%1：金额100.00%3\n单据号%2：金额250.50%3")
                                      .arg(PrintFixture::billRefNo(2), PrintFixture::billRefNo(3), limit));
        // A refusal voids no bill.
        QCOMPARE(check.voided(), 0);
        // Bill 1 fits and bill 99 is gone, so this check has nothing to refuse.
        const BatchPrintCheck fits(CurAdo, PrintFixture::kNoteName, QStringLiteral("测试支票"),
                                   {{QStringLiteral("测试支票明细"), PrintFixture::kGridTag, {}}}, formats, {1, 99});
        QVERIFY(fits.refusal().isEmpty());
    }

    void gridsMatchTheirRowsByTag()
    {
        BillData bill = m_fixture->bill(1);
        // The detail set sits behind a const pointer, so its tag is changed through a cast. With a
        // tag no grid uses, no grid takes its rows.
        const_cast<DataSet *>(bill.details.first().set)->setTag(PrintFixture::kGridTag + 1);
        const QList<PrintItem> items = LayOutBill(LoadPrintTemplate(CurAdo, PrintFixture::kNoteName), bill);
        QVERIFY(std::none_of(items.cbegin(), items.cend(), [](const PrintItem &item) { return item.text == "螺丝"; }));

        // A missing column here makes the layout throw CorvaneError, unlike field 1006 in
        // fieldTexts, which printed its caption instead.
        m_fixture->setField(1009, "DbFieldName", "没有的列");
        QVERIFY_THROWS_EXCEPTION(CorvaneError, layOut());
    }

    // The texts show 12345000 units as 1234.50 and 12300 as 1.23. The lefts are round(i × width /
    // count) with halves going to even: 100 / 3 gives 0, 33, 67, and 2.5 per box gives 0, 2, 5, 8
    // and a width of 2. With three boxes 1.23 leaves no room for "￥"; with four it takes the
    // leftmost.
    void digitBoxes_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<int>("boxWidth");
        QTest::newRow("0 means 11 boxes") << qint64(12345000) << 220 << 0
                                          << QStringList{"", "", "", "", "￥", "1", "2", "3", "4", "5", "0"}
                                          << QList<int>{0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200} << 20;
        QTest::newRow("fen rightmost at round(2 x 100/3)") << qint64(12300) << 100 << 3 << QStringList{"1", "2", "3"}
                                                          << QList<int>{0, 33, 67} << 33;
        QTest::newRow("halves to even") << qint64(12300) << 10 << 4 << QStringList{"￥", "1", "2", "3"}
                                        << QList<int>{0, 2, 5, 8} << 2;
    }
    void digitBoxes()
    {
        QFETCH(qint64, units);
        QFETCH(int, width);
        QFETCH(int, count);
        // DigitBoxes lists the rightmost box first, so the test reverses it before comparing with
        // lists written from the left.
        const QList<PrintBox> boxes = DigitBoxes(Currency::fromUnits(units), width, count);
        // Listed from the left.
        QList<PrintBox> fromLeft(boxes.crbegin(), boxes.crend());
        QTEST(textsOf(fromLeft), "texts");
        QTEST(leftsOf(fromLeft), "lefts");
        QTEST(fromLeft.first().width, "boxWidth");
    }

    // The amount box on the screen puts every figure, sign and "￥" in the cell where the printed
    // boxes put them.
    void screenCellsAreThePrintedBoxes_data()
    {
        QTest::addColumn<QString>("amount");
        // The amounts cover a lone fen, a lone jiao, whole yuan and a value that fills ten of the
        // eleven cells.
        for (const char *amount : {"0.01", "0.1", "0.5", "0.05", "1", "12.3", "1234.5", "99999999.99"})
            QTest::newRow(amount) << QString::fromLatin1(amount);
    }
    void screenCellsAreThePrintedBoxes()
    {
        QFETCH(QString, amount);
        constexpr int cells = 11;
        // The result is dereferenced without a check; every row's text is a valid amount.
        const Currency money = *Currency::parse(amount);
        QList<PrintBox> boxes = DigitBoxes(money, cells * 20, cells);
        // Puts the printed boxes in the screen's left-to-right order.
        std::reverse(boxes.begin(), boxes.end());
        TavCurrencyStyle style;
        style.DigitalNumber = cells;
        style.DecimalNumber = 2;
        style.CurrencySymbol = QStringLiteral("￥");
        const TavCellContent screen = TavCellContent::ForAmount(style, money.toDouble(), 1, true);
        QStringList shown = screen.Cells;
        // A negative SymbolCell means the screen shows no symbol; otherwise that cell is set to
        // "￥" so both lists hold the same texts.
        if (screen.SymbolCell >= 0)
            shown[screen.SymbolCell] = style.CurrencySymbol;
        QCOMPARE(shown, textsOf(boxes));
    }

    // One character per box, box i at round(i × width / count): 90 / 4 = 22.5 gives 0, 22, 45, 68
    // with halves to even. Text beyond the last box is dropped, and missing characters leave blank
    // boxes. A surrogate pair stays in one box, and a count of 0 gives no boxes.
    void spacedBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("lefts");
        QTest::newRow("short text") << "AB3" << 100 << 5 << QStringList{"A", "B", "3", "", ""} << QList<int>{0, 20, 40, 60, 80};
        QTest::newRow("cells of 22.5") << "支付密码" << 90 << 4 << QStringList{"支", "付", "密", "码"} << QList<int>{0, 22, 45, 68};
        QTest::newRow("longer than its boxes") << "123456" << 40 << 2 << QStringList{"1", "2"} << QList<int>{0, 20};
        QTest::newRow("astral character in one box") << "\U00020000A" << 40 << 2 << QStringList{"\U00020000", "A"} << QList<int>{0, 20};
        QTest::newRow("no boxes set") << "AB" << 40 << 0 << QStringList{} << QList<int>{};
    }
    void spacedBoxes()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, count);
        const QList<PrintBox> boxes = SpacedBoxes(text, width, count);
        QTEST(textsOf(boxes), "texts");
        QTEST(leftsOf(boxes), "lefts");
    }

    // The form is trimmed and read without case. YY keeps the last two characters and y the last
    // one. RMB prefixes 人民币 and $ prefixes ￥, while any other or blank form leaves the text as it
    // is.
    void textForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("printed");
        QTest::newRow("YY") << "2026" << "YY" << "26";
        QTest::newRow("y in lower case") << "2026" << " y " << "6";
        QTest::newRow("RMB") << "100.00" << "rmb" << "人民币100.00";
        QTest::newRow("$") << "100.00" << "$" << "￥100.00";
        QTest::newRow("other") << "100.00" << "元" << "100.00";
        QTest::newRow("blank") << "100.00" << "  " << "100.00";
    }
    void textForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, form);
        QTEST(ApplyTextForm(text, form), "printed");
    }

    // The picture is 800 × 400 pixels on paper 8 × 4, so 100 picture pixels make one inch. At 150
    // dpi (1, 3, 2, 2) maps its corners: 1.5 → 2 and 4.5 → 4 on the left, 4.5 → 4 and 7.5 → 8 on
    // the right, so the width is 2. A −1 mm offset at 300 dpi is −11.8 pixels, so 300 lands at
    // 288.
    void pictureToPrinterPixels_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QPointF>("offsetMm");
        QTest::addColumn<QRect>("picture");
        QTest::addColumn<QRect>("device");
        QTest::newRow("2.54 mm at 600 dpi is 60 pixels") << 600 << QPointF(2.54, 0) << QRect(0, 0, 10, 10) << QRect(60, 0, 60, 60);
        QTest::newRow("share of the dpi") << 300 << QPointF(0, 0) << QRect(480, 40, 220, 30) << QRect(1440, 120, 660, 90);
        QTest::newRow("halves to even") << 150 << QPointF(0, 0) << QRect(1, 3, 2, 2) << QRect(2, 4, 2, 4);
        QTest::newRow("negative offset") << 300 << QPointF(-1.0, 2.0) << QRect(100, 100, 10, 10) << QRect(288, 324, 30, 30);
    }
    void pictureToPrinterPixels()
    {
        QFETCH(int, dpi);
        QFETCH(QPointF, offsetMm);
        QFETCH(QRect, picture);
        // The same dpi is used across and down; the offset is given in millimetres.
        const PaperScale scale(QSize(800, 400), QSizeF(8, 4), dpi, dpi, offsetMm);
        QTEST(scale.toDevice(picture), "device");
    }

    // Only the width is unusable in each row: zero, negative, not a number, not hex, or empty; the
    // height stays a valid 4.
    void unusablePaperSizeRefuses_data()
    {
        QTest::addColumn<QString>("tWidth");
        QTest::newRow("zero") << paperCipher("0.000000");
        QTest::newRow("negative") << paperCipher("-8.000000");
        QTest::newRow("no number") << paperCipher("abc");
        QTest::newRow("no hex text") << "zz";
        QTest::newRow("empty") << "";
    }
    void unusablePaperSizeRefuses()
    {
        QFETCH(QString, tWidth);
        m_fixture->setPaperSizeTexts(tWidth, paperCipher("4.000000"));
        const PrintTemplate tpl = LoadPrintTemplate(CurAdo, PrintFixture::kNoteName);
        try {
            PaperPrintItems(tpl, m_fixture->bill(1), {300, 300, {}});
            // Reaching this line means no refusal was thrown.
            QFAIL("printed without a paper size");
        } catch (const PrintRefusal &refusal) {
            // The refusal must name the note so the user knows which format to correct.
            QVERIFY(refusal.message().contains(PrintFixture::kNoteName));
        }
    }

    void drawnTextsBreakAtWordsAndStayInTheirRectangles()
    {
        // Dark pixels are later measured on a white page, so any ink outside the box shows up.
        QImage page(400, 200, QImage::Format_RGB32);
        page.fill(Qt::white);
        const QRect box(50, 50, 120, 60);
        const PrintItem item{QStringLiteral("1234567890123456 7890"), box, QFont(QStringLiteral("Arial"), 14), DT_LEFT};
        {
            QPainter painter(&page);
            DrawPrintItems(painter, {item});
        }
        QRect inked;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                // Gray below 128 counts as ink, and the bounding rectangle grows to cover each
                // such pixel.
                if (qGray(page.pixel(x, y)) < 128)
                    inked |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!inked.isEmpty());
        QVERIFY2(box.contains(inked), qPrintable(QStringLiteral("ink at %1,%2 %3x%4").arg(inked.x()).arg(inked.y()).arg(inked.width()).arg(inked.height())));
        // The long first word is drawn whole in a smaller font instead of being cut at the
        // box's edge, and the second word went to a second line instead of off the box.
        const QFont fitted = FittedFont(item, &page);
        // The 16-digit word cannot fit 120 pixels at 14 points, so the fitter must shrink it, and
        // the shrunk word must fit the box's width.
        QVERIFY(fitted.pointSizeF() < 14);
        QVERIFY(QFontMetrics(fitted, &page).horizontalAdvance(QStringLiteral("1234567890123456")) <= box.width());
        // Ink taller than one and a half ascents shows that " 7890" wrapped to a second line.
        QVERIFY(inked.height() > QFontMetrics(fitted, &page).ascent() * 3 / 2);
        // A text that fits keeps its font.
        const PrintItem fits{QStringLiteral("12"), box, QFont(QStringLiteral("Arial"), 14), DT_LEFT};
        QCOMPARE(FittedFont(fits, &page), fits.font);
    }

    // One job's fitter remembers each box's last fit; every text still gets the font a fresh
    // walk from the item's own size finds: shorter and longer texts after each other, wrapped
    // ones, one that fits and one that fits nowhere, repeated texts.
    void jobFitterFindsWhatEachTextAloneGets()
    {
        QImage page(400, 200, QImage::Format_RGB32);
        const QRect box(0, 0, 60, 20);
        const QStringList texts{QStringLiteral("付款日期 贰零贰陆"), QStringLiteral("贰零贰陆年拾贰月"), QStringLiteral("12"),
                                QStringLiteral("付款日期 贰零贰陆"), QStringLiteral("1234567890123456789012345678901234567890"),
                                QStringLiteral("支"), QStringLiteral("a b c d e f g h i j k l m n"), QStringLiteral("支"),
                                QStringLiteral("贰零贰陆年拾贰月")};
        FontFitter job(&page);
        QSet<qreal> sizes;
        for (const QFont &font : {QFont(QStringLiteral("Arial"), 14), QFont(QStringLiteral("宋体"), 10)}) {
            for (const QString &text : texts) {
                const PrintItem item{text, box, font, DT_CENTER};
                const QFont fitted = job.fitted(item);
                QCOMPARE(fitted, FittedFont(item, &page));
                sizes.insert(fitted.pointSizeF());
            }
        }
        // The texts take both fonts' own sizes and several smaller ones.
        QVERIFY(sizes.contains(14) && sizes.contains(10));
        // "12" and "支" fit at each font's own size, while the longer texts need several smaller
        // sizes.
        QVERIFY(sizes.size() >= 6);
    }

    // A job draws each text from the layout it made the first time; every page must look as
    // QPainter::drawText draws the item in its fitted font.
    void jobTextsDrawnAsDrawTextDraws_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::newRow("one line, left") << QStringLiteral("付款人 Acme 12") << int(DT_LEFT);
        // The rows cover wrapping under each alignment, control characters, a shrunk text and a
        // single character.
        QTest::newRow("wrapped, centred") << QStringLiteral("a b c d e f g h i j k l m n o p") << int(DT_CENTER);
        QTest::newRow("wrapped, right") << QStringLiteral("贰零贰陆年拾贰月 零壹日 星期六") << int(DT_RIGHT);
        QTest::newRow("line feeds, returns, tabs") << QStringLiteral("line one\r\nline\ttwo\nthree  ") << int(DT_RIGHT);
        QTest::newRow("too wide, shrunk") << QStringLiteral("1234567890123456789012345") << int(DT_CENTER);
        QTest::newRow("one character") << QStringLiteral("支") << int(DT_CENTER);
    }
    void jobTextsDrawnAsDrawTextDraws()
    {
        QFETCH(QString, text);
        QFETCH(int, flags);
        QList<PrintItem> items;
        for (const QFont &font : {QFont(QStringLiteral("Arial"), 14), QFont(QStringLiteral("宋体"), 11)})
            items.append({text, QRect(37, 23 + 70 * int(items.size()), 101, 43), font, flags});
        auto blankPage = [] {
            QImage page(300, 200, QImage::Format_RGB32);
            page.fill(Qt::white);
            return page;
        };
        QImage expected = blankPage();
        {
            QPainter painter(&expected);
            for (const PrintItem &item : items) {
                painter.setFont(FittedFont(item, &expected));
                // This reference draws without clipping in the fitted font; the job's pages must
                // match it pixel for pixel.
                painter.drawText(item.rect, QtTextFlags(item.flags) | Qt::TextDontClip, item.text);
            }
        }
        // The job is given the reference image for measuring; the pages are drawn on other images
        // of the same size and format.
        LaidOutTexts job(&expected);
        // The second page is drawn from the layouts the first page made, so both must equal the
        // reference.
        for (int page = 0; page < 2; ++page) {
            QImage drawn = blankPage();
            {
                QPainter painter(&drawn);
                DrawPrintItems(painter, items, job);
            }
            QVERIFY2(drawn == expected, qPrintable(QStringLiteral("page %1 differs").arg(page + 1)));
        }
    }

    void unreadablePictureRefuses()
    {
        // Every note's picture now names a file that does not exist.
        ExecTmpQuery(CurAdo, QStringLiteral("update p_NoteList set ImgFile = 'missing.jpg'"));
        try {
            PaperScaleFor(LoadPrintTemplate(CurAdo, PrintFixture::kNoteName), {300, 300, {}});
            QFAIL("printed without a picture");
        } catch (const PrintRefusal &refusal) {
            // The message is compared exactly, not just checked for the note name.
            QCOMPARE(refusal.message(), QStringLiteral("图片不正确"));
        }
    }
};

// Q_OBJECT is declared in this .cpp, so the generated moc file is included at its end.
QTEST_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
