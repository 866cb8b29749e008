// The bank forms: cheque, deposit slip, wire transfer, cash slip and collection voucher. Sizes
// are those of the common paper forms; all are drawn at 96 dots per inch.
#include "SheetLayout.h"
#include "ShippedSheets.h"

#include "core/dbfun/BillColumns.h"

namespace {

// Every sheet built through bankSheet gets this one table name. CashSlipSheet is the only form
// here that assigns its own dataTable afterwards.
const QString kTransferTable = QStringLiteral("银行转帐单");

// Fixes the table to kTransferTable so each form passes only its own kind, reference number, file
// stem, size in millimetres, ink colour and glyph. At 96 dots per inch, a 212 mm width comes to
// about 801 dots, which is the width the layouts below fill.
FormSheet bankSheet(const QString &kind, const QString &refNo, const QString &file, double widthMm, double heightMm,
                    const QColor &ink, const QString &glyph)
{
    return NewFormSheet(kind, refNo, file, kTransferTable, widthMm, heightMm, ink, glyph);
}

// A row of partyBlock. An empty column still gets its caption cell and row height, but no field,
// which leaves room for placeRow to fill.
struct PartyRow
{
    QString caption;
    QString column;
};

// One party of a two-party bank form: a stacked title column, then caption and value cells,
// one row each; `rowHeight` per row.
void partyBlock(SheetLayout &layout, const QRect &block, const QString &title, const QList<PartyRow> &rows, int rowHeight)
{
    FormCanvas &canvas = layout.canvas();
    canvas.frame(block, 1);
    // The stacked title sits in a 28-dot column, inset 6 dots at the top and the bottom so it
    // stays clear of the frame.
    canvas.stackedText(QRect(block.left(), block.top() + 6, 28, block.height() - 12), title, 14);
    // The divider at left + 28 is where every caption cell of the block begins.
    canvas.vLine(block.left() + 28, block.top(), block.bottom());
    int y = block.top();
    for (const PartyRow &row : rows) {
        // Each row is the block's width less the title column, and captionCell gets a 70-dot
        // caption. Example: a block at x 20 and 380 wide gives rows starting at x 48 and 352 wide,
        // so the value starts at 48 + 70 = 118.
        const QRect value = layout.captionCell(QRect(block.left() + 28, y, block.width() - 28, rowHeight), row.caption, 70);
        // Without a column, the value cell is left empty. The wire transfer's place rows rely on
        // this and draw their drop-downs over the same rectangle afterwards.
        if (!row.column.isEmpty())
            layout.fieldIn(row.caption, row.column, QStringLiteral("编辑器"), value);
        // y advances once per row, so callers size the block as the row count times rowHeight to
        // keep the last row inside the frame.
        y += rowHeight;
    }
}

// The place of a party: 省 and 市/县 drop-downs, the city list following the province.
void placeRow(SheetLayout &layout, const QRect &value, const QString &provinceColumn, const QString &cityColumn)
{
    FormCanvas &canvas = layout.canvas();
    // Example: a value cell at x 118 and 282 wide gives half = 141. The province field spans 118
    // to 229, "省" is drawn at 229, the city field spans 259 to 356, and "市/县" is drawn at right()
    // − 44 = 355.
    const int half = value.width() / 2;
    SheetField &province = layout.fieldIn(QStringLiteral("省"), provinceColumn, QStringLiteral("下拉选择"),
                                          QRect(value.left(), value.top(), half - 30, value.height()));
    province.dropDown = QStringLiteral("省");
    // Linking the province field to the city column is what makes the city list follow the chosen
    // province. The city field carries no such link.
    province.dropRelated = cityColumn;
    canvas.text(QRect(value.left() + half - 30, value.top(), 30, value.height()), QStringLiteral("省"), 14);
    SheetField &city = layout.fieldIn(QStringLiteral("市"), cityColumn, QStringLiteral("下拉选择"),
                                      QRect(value.left() + half, value.top(), half - 44, value.height()));
    city.dropDown = QStringLiteral("市");
    canvas.text(QRect(value.right() - 44, value.top(), 44, value.height()), QStringLiteral("市/县"), 14);
}

// A two-part signature box split at its centre. The left caption sits in the top-left corner; the
// right caption sits 30 dots above the bottom and is aligned right.
void signatureArea(FormCanvas &canvas, const QRect &area, const QString &left, const QString &right)
{
    canvas.frame(area, 1);
    canvas.vLine(area.center().x(), area.top(), area.bottom());
    canvas.text(QRect(area.left() + 10, area.top() + 6, area.width() / 2 - 20, 24), left, 14, Qt::AlignLeft | Qt::AlignTop);
    canvas.text(QRect(area.center().x() + 10, area.bottom() - 30, area.width() / 2 - 20, 24), right, 14,
                Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// 转账支票, 240 x 80 mm: the stub on the left, the cheque on the right of the perforation.
FormSheet ChequeSheet()
{
    // 240 × 80 mm at 96 dots per inch comes to about 907 × 302 dots. The cheque part spans from
    // 236 to the right edge.
    FormSheet sheet = bankSheet(QStringLiteral("支票"), QStringLiteral("1001"), QStringLiteral("cheque"), 240, 80,
                                QColor(0x1f, 0x6f, 0x4a), QStringLiteral("支"));
    sheet.layOut = [](SheetLayout &layout) {
        FormCanvas &c = layout.canvas();
        // The stub's contents stop by x 224, left of the dashed perforation drawn at 232.
        const int stubRight = 232;
        c.dashedVLine(stubRight, 4, layout.height() - 4);
        // Stub.
        c.title(QRect(8, 6, stubRight - 16, 30), QStringLiteral("转账支票存根"), 20);
        c.underlined(QRect(8, 44, 214, 22), QStringLiteral("支票号码"), 64);
        SheetField &numberField = layout.field(QStringLiteral("单据号码"), QStringLiteral("单据号码"), QStringLiteral("编辑器"),
                                               QRect(72, 44, 150, 22));
        // This is the only field in the sheet that has printed cleared.
        numberField.printed = false;
        c.text(QRect(8, 74, 214, 20), QStringLiteral("附加信息"), 14, Qt::AlignLeft | Qt::AlignVCenter);
        // Three ruled writing lines at y 118, 138 and 158 for the additional information.
        for (int y = 118; y <= 158; y += 20)
            c.hLine(y, 8, 222, 0.6);
        c.underlined(QRect(8, 170, 214, 22), QStringLiteral("出票日期"), 64);
        // The stub's issue date has its own caption, "存根出票日期", so it stays apart from the cheque's
        // own date fields, although both read 付款日期.
        layout.entryOnly(QStringLiteral("存根出票日期"), QStringLiteral("付款日期"), QStringLiteral("日期编辑"),
                         QRect(72, 170, 150, 22));
        c.frame(QRect(8, 200, 216, 94), 1);
        // The three arrays are read together by index, so they must keep the same order and the
        // three entries the loop expects.
        const char *stubRows[] = {"收款人：", "金　额：", "用　途："};
        const char *stubColumns[] = {"收款人名称", "金额", "用途"};
        const char *stubCaptions[] = {"存根收款人", "存根金额", "存根用途"};
        for (int i = 0; i < 3; ++i) {
            // The rows fall at y 206, 236 and 266. The separators are drawn 4 dots above the
            // second and third rows, at 232 and 262, inside the frame that starts at 200.
            const int y = 206 + i * 30;
            c.text(QRect(12, y, 58, 22), QString::fromUtf8(stubRows[i]), 14, Qt::AlignLeft | Qt::AlignVCenter);
            if (i > 0)
                c.hLine(y - 4, 8, 224, 0.6);
            // The stub shows text bound to the same columns as the cheque's own editors for payee,
            // amount and purpose.
            layout.field(QString::fromUtf8(stubCaptions[i]), QString::fromUtf8(stubColumns[i]), QStringLiteral("文本显示"),
                         QRect(70, y, 154, 22));
        }

        // Cheque.
        c.title(QRect(400, 4, 260, 36), QStringLiteral("转 账 支 票"), 26);
        c.text(QRect(240, 52, 148, 22), QStringLiteral("出票日期（大写）"), 14, Qt::AlignLeft | Qt::AlignVCenter);
        // Each part is an underline with a display field above it and its word after it, 22 dots
        // wide. The next part starts right after the word: 390 + 70 + 22 = 482, then 482 + 58 + 22
        // = 562.
        const struct { int x, w; const char *column, *caption, *word; } dateParts[] = {
            {390, 70, "付款日期_大写年", "出票年", "年"},
            {482, 58, "付款日期_大写月", "出票月", "月"},
            {562, 58, "付款日期_大写日", "出票日", "日"},
        };
        for (const auto &part : dateParts) {
            // The underline at y 73 runs along the bottom of the 22-dot-high text row that starts
            // at 52.
            c.hLine(73, part.x, part.x + part.w, 0.8);
            c.text(QRect(part.x + part.w, 52, 22, 22), QString::fromUtf8(part.word), 14);
            SheetField &printed = layout.field(QString::fromUtf8(part.caption), QString::fromUtf8(part.column),
                                               QStringLiteral("文本显示"), QRect(part.x, 52, part.w, 22));
            printed.xAlign = QStringLiteral("居中");
        }
        c.underlined(QRect(645, 52, 244, 22), QStringLiteral("付款行名称："), 92);
        layout.field(QStringLiteral("付款行名称"), QStringLiteral("付款银行"), QStringLiteral("编辑器"), QRect(737, 52, 152, 22));
        c.underlined(QRect(240, 82, 388, 22), QStringLiteral("收款人："), 72);
        layout.field(QStringLiteral("收款人"), QStringLiteral("收款人名称"), QStringLiteral("编辑器"), QRect(312, 82, 316, 22));
        c.underlined(QRect(645, 82, 244, 22), QStringLiteral("出票人账号："), 92);
        layout.field(QStringLiteral("出票人账号"), QStringLiteral("付款账户"), QStringLiteral("编辑器"), QRect(737, 82, 152, 22));

        // The amount: capitals beside the boxes, place names over them.
        c.frame(QRect(238, 112, 655, 64), 1);
        c.text(QRect(240, 112, 88, 64), QStringLiteral("人民币\n（大写）"), 14);
        c.vLine(328, 112, 176);
        c.vLine(638, 112, 176);
        // Both the words and the digits come from 金额. The words field reads the capital-amount
        // column derived from it.
        SheetField &words = layout.field(QStringLiteral("人民币大写"), CapitalAmountColumn(QStringLiteral("金额")),
                                         QStringLiteral("文本显示"), QRect(330, 128, 305, 40));
        words.font = QStringLiteral("宋体;12;;;;");
        // The place names, the boxes and the field's digits are all 11 and share one x range. With
        // 2 decimals, this leaves 9 places before the point, so a change to one of these must be
        // matched in the others.
        c.placeNames(QRect(641, 114, 249, 26), 11);
        c.cells(QRect(641, 141, 249, 33), 11);
        SheetField &amount = layout.field(QStringLiteral("小写金额"), QStringLiteral("金额"), QStringLiteral("小写金额"),
                                          QRect(641, 141, 249, 33));
        amount.digits = 11;
        amount.decimals = 2;
        amount.xAlign = QStringLiteral("居中");
        amount.font = QStringLiteral("宋体;12;;;;");

        c.underlined(QRect(240, 188, 388, 22), QStringLiteral("用途"), 62);
        layout.field(QStringLiteral("用途"), QStringLiteral("用途"), QStringLiteral("编辑器"), QRect(302, 188, 326, 22));
        c.text(QRect(645, 187, 76, 22), QStringLiteral("密码"), 14, Qt::AlignLeft | Qt::AlignVCenter);
        // The 16 drawn cells match the 16 digits of the password field laid over the same
        // rectangle.
        c.cells(QRect(721, 187, 168, 22), 16);
        SheetField &password = layout.field(QStringLiteral("支付密码"), QStringLiteral("支付密码"), QStringLiteral("等距字符串"),
                                            QRect(721, 187, 168, 22));
        password.digits = 16;
        password.xAlign = QStringLiteral("居中");
        c.text(QRect(240, 222, 330, 22), QStringLiteral("上列款项请从"), 14, Qt::AlignLeft | Qt::AlignVCenter);
        c.text(QRect(240, 244, 330, 22), QStringLiteral("我账户内支付"), 14, Qt::AlignLeft | Qt::AlignVCenter);
        c.text(QRect(240, 270, 330, 22), QStringLiteral("出票人签章"), 14, Qt::AlignLeft | Qt::AlignVCenter);
        c.text(QRect(645, 270, 244, 22), QStringLiteral("复核　　　　记账"), 14, Qt::AlignLeft | Qt::AlignVCenter);
        // The heavy outer frame of the cheque is drawn last, from x 236 to 4 dots short of the
        // right edge, top and bottom.
        c.frame(QRect(236, 4, layout.width() - 240, layout.height() - 8), 1.6);
    };
    return sheet;
}

// 进账单, 212 x 102 mm.
FormSheet DepositSlipSheet()
{
    // 212 × 102 mm comes to about 801 × 386 dots.
    FormSheet sheet = bankSheet(QStringLiteral("进账单"), QStringLiteral("1002"), QStringLiteral("deposit"), 212, 102,
                                QColor(0x2a, 0x4f, 0x9a), QStringLiteral("进"));
    sheet.layOut = [](SheetLayout &layout) {
        FormCanvas &c = layout.canvas();
        c.title(QRect(200, 6, 400, 36), QStringLiteral("进 账 单（回 单）"), 26);
        layout.datePartsInFigures(QPoint(470, 48), QStringLiteral("付款日期"), QStringLiteral("日期"));
        // Three rows of 34 make each party block 102 high, from y 76 to 178, where the amount row
        // begins. Its 60 dots bring the next row to 238, and that row's 34 dots bring the
        // signature area to 272.
        const int rowH = 34;
        partyBlock(layout, QRect(20, 76, 380, 3 * rowH), QStringLiteral("出票人"),
                   {{QStringLiteral("全　称"), QStringLiteral("付款人名称")},
                    {QStringLiteral("账　号"), QStringLiteral("付款账户")},
                    {QStringLiteral("开户银行"), QStringLiteral("付款银行")}},
                   rowH);
        partyBlock(layout, QRect(400, 76, 381, 3 * rowH), QStringLiteral("收款人"),
                   {{QStringLiteral("全　称"), QStringLiteral("收款人名称")},
                    {QStringLiteral("账　号"), QStringLiteral("收款账户")},
                    {QStringLiteral("开户银行"), QStringLiteral("收款银行")}},
                   rowH);
        layout.amountRow(QRect(20, 178, 761, 60), 98, QStringLiteral("金额"), 242);
        const QRect kind = layout.captionCell(QRect(20, 238, 380, rowH), QStringLiteral("票据种类"), 98);
        // The ticket kind is printed as fixed text, not a field.
        c.text(kind.adjusted(6, 0, 0, 0), QStringLiteral("转账支票"), 14, Qt::AlignLeft | Qt::AlignVCenter);
        const QRect number = layout.captionCell(QRect(400, 238, 381, rowH), QStringLiteral("票据号码"), 98);
        layout.fieldIn(QStringLiteral("票据号码"), QStringLiteral("单据号码"), QStringLiteral("编辑器"), number);
        signatureArea(c, QRect(20, 272, 761, 60), QStringLiteral("复核　　　　记账"), QStringLiteral("收款人开户银行签章"));
        c.text(QRect(20, 340, 761, 20), QStringLiteral("此联是收款人开户银行交给收款人的回单"), 12,
               Qt::AlignRight | Qt::AlignVCenter);
    };
    return sheet;
}

// 电汇凭证, 212 x 127 mm.
FormSheet WireTransferSheet()
{
    // 212 × 127 mm comes to about 801 × 480 dots.
    FormSheet sheet = bankSheet(QStringLiteral("电汇单"), QStringLiteral("1003"), QStringLiteral("wire"), 212, 127,
                                QColor(0x8a, 0x2b, 0x2b), QStringLiteral("汇"));
    sheet.layOut = [](SheetLayout &layout) {
        FormCanvas &c = layout.canvas();
        c.title(QRect(200, 6, 400, 36), QStringLiteral("电 汇 凭 证（回 单）"), 26);
        layout.datePartsInFigures(QPoint(470, 48), QStringLiteral("付款日期"), QStringLiteral("委托日期"));
        const int rowH = 34;
        // Four rows make the blocks 136 high, from y 76 to 212, so the amount row starts at 212.
        partyBlock(layout, QRect(20, 76, 380, 4 * rowH), QStringLiteral("汇款人"),
                   {{QStringLiteral("全　称"), QStringLiteral("付款人名称")},
                    {QStringLiteral("账　号"), QStringLiteral("付款账户")},
                    {QStringLiteral("汇出地点"), QString()},
                    {QStringLiteral("汇出行名称"), QStringLiteral("付款银行")}},
                   rowH);
        // This targets the third row, 汇出地点, at 76 + 2 × 34 = 144, whose column is empty. Its value
        // cell starts at 20 + 28 + 70 = 118 and is 380 − 98 = 282 wide. The payee side uses 400 +
        // 98 = 498 and 381 − 98 = 283.
        placeRow(layout, QRect(118, 76 + 2 * rowH, 282, rowH), QStringLiteral("付款人省"), QStringLiteral("付款人市"));
        partyBlock(layout, QRect(400, 76, 381, 4 * rowH), QStringLiteral("收款人"),
                   {{QStringLiteral("全　称"), QStringLiteral("收款人名称")},
                    {QStringLiteral("账　号"), QStringLiteral("收款账户")},
                    {QStringLiteral("汇入地点"), QString()},
                    {QStringLiteral("汇入行名称"), QStringLiteral("收款银行")}},
                   rowH);
        placeRow(layout, QRect(498, 76 + 2 * rowH, 283, rowH), QStringLiteral("收款人省"), QStringLiteral("收款人市"));
        layout.amountRow(QRect(20, 212, 761, 60), 98, QStringLiteral("金额"), 242);
        const QRect password = layout.captionCell(QRect(20, 272, 380, rowH), QStringLiteral("支付密码"), 98);
        // The password cells are inset 6 dots across and 5 dots down within the value cell of the
        // 34-high row.
        const QRect cells = password.adjusted(6, 5, -6, -5);
        c.cells(cells, 16);
        SheetField &passwordField = layout.field(QStringLiteral("支付密码"), QStringLiteral("支付密码"),
                                                 QStringLiteral("等距字符串"), cells);
        passwordField.digits = 16;
        passwordField.xAlign = QStringLiteral("居中");
        // The purpose frame spans y 272 to 372. The password row ends at 306, where the 66-high
        // signing frame continues the left column down to the same 372.
        c.frame(QRect(400, 272, 381, 100), 1);
        c.text(QRect(406, 276, 370, 22), QStringLiteral("附加信息及用途："), 14, Qt::AlignLeft | Qt::AlignVCenter);
        layout.field(QStringLiteral("附加信息及用途"), QStringLiteral("用途"), QStringLiteral("编辑器"), QRect(406, 302, 368, 26));
        c.frame(QRect(20, 306, 380, 66), 1);
        c.text(QRect(26, 310, 200, 22), QStringLiteral("汇款人签章"), 14, Qt::AlignLeft | Qt::AlignVCenter);
        signatureArea(c, QRect(20, 372, 761, 48), QStringLiteral("复核　　　　记账"), QStringLiteral("汇出行签章"));
    };
    return sheet;
}

// 托收凭证, 212 x 127 mm.
FormSheet CollectionSheet()
{
    FormSheet sheet = bankSheet(QStringLiteral("托收凭证"), QStringLiteral("1005"), QStringLiteral("collection"), 212, 127,
                                QColor(0x6a, 0x3d, 0x8f), QStringLiteral("托"));
    sheet.layOut = [](SheetLayout &layout) {
        FormCanvas &c = layout.canvas();
        c.title(QRect(200, 6, 400, 36), QStringLiteral("托 收 凭 证（受理回单）"), 26);
        layout.datePartsInFigures(QPoint(470, 48), QStringLiteral("付款日期"), QStringLiteral("委托日期"));
        const int rowH = 34;
        // The business-type row spans the full width of the form. Its value cell is filled by the
        // ticks below rather than by a field.
        const QRect kind = layout.captionCell(QRect(20, 76, 761, rowH), QStringLiteral("业务类型"), 98);
        // Four boxes, one ticked: the way of collection and of remitting. Each box is a tick of
        // 业务类型, whose value is the box's caption.
        const int boxSize = 14, boxTop = kind.top() + (kind.height() - boxSize) / 2;
        // words and box share this x and each one moves it forward, so the order of the calls
        // below sets where every caption and box lands.
        int x = kind.left() + 8;
        const auto words = [&](const QString &text, int width) {
            c.text(QRect(x, kind.top(), width, kind.height()), text, 14, Qt::AlignLeft | Qt::AlignVCenter);
            x += width;
        };
        const auto box = [&](const QString &value) {
            const QRect drawn(x + 2, boxTop, boxSize, boxSize);
            c.frame(drawn, 1);
            // The tick's field is 2 dots larger than the drawn box on every side, 18 × 18 for a
            // 14-dot box. All four ticks use the same column.
            SheetField &tick = layout.field(value, QStringLiteral("业务类型"), QStringLiteral("多项勾选"), drawn.adjusted(-2, -2, 2, 2));
            tick.xAlign = QStringLiteral("居中");
            x += boxSize + 4;
        };
        // Each way takes 72 + 18 + 42 + 18 + 44 + 40 = 234 dots. The second way therefore starts
        // 234 dots right of the first.
        for (const QString &way : {QStringLiteral("委托收款"), QStringLiteral("托收承付")}) {
            words(way + QStringLiteral("（"), 72);
            box(way + QStringLiteral("邮划"));
            words(QStringLiteral("邮划　"), 42);
            box(way + QStringLiteral("电划"));
            words(QStringLiteral("电划）"), 44);
            x += 40;
        }
        // The parties start at y 110, below the 34-high business-type row. Three rows end at 212,
        // where the amount row begins.
        partyBlock(layout, QRect(20, 110, 380, 3 * rowH), QStringLiteral("付款人"),
                   {{QStringLiteral("全　称"), QStringLiteral("付款人名称")},
                    {QStringLiteral("账　号"), QStringLiteral("付款账户")},
                    {QStringLiteral("开户行"), QStringLiteral("付款银行")}},
                   rowH);
        partyBlock(layout, QRect(400, 110, 381, 3 * rowH), QStringLiteral("收款人"),
                   {{QStringLiteral("全　称"), QStringLiteral("收款人名称")},
                    {QStringLiteral("账　号"), QStringLiteral("收款账户")},
                    {QStringLiteral("开户行"), QStringLiteral("收款银行")}},
                   rowH);
        layout.amountRow(QRect(20, 212, 761, 60), 98, QStringLiteral("金额"), 242);
        const QRect content = layout.captionCell(QRect(20, 272, 380, rowH), QStringLiteral("款项内容"), 98);
        layout.fieldIn(QStringLiteral("款项内容"), QStringLiteral("用途"), QStringLiteral("编辑器"), content);
        // The longer captions here get a 112-dot caption width instead of the 98 used elsewhere.
        const QRect papers = layout.captionCell(QRect(400, 272, 381, rowH), QStringLiteral("托收凭据名称"), 112);
        layout.fieldIn(QStringLiteral("托收凭据名称"), QStringLiteral("托收凭据名称"), QStringLiteral("编辑器"), papers);
        const QRect contract = layout.captionCell(QRect(20, 306, 380, rowH), QStringLiteral("合同名称号码"), 112);
        // The contract name and number are stored in the bill-number column.
        layout.fieldIn(QStringLiteral("合同名称号码"), QStringLiteral("单据号码"), QStringLiteral("编辑器"), contract);
        const QRect enclosed = layout.captionCell(QRect(400, 306, 381, rowH), QStringLiteral("附寄单证张数"), 112);
        layout.fieldIn(QStringLiteral("附寄单证张数"), QStringLiteral("附寄单证张数"), QStringLiteral("编辑器"), enclosed);
        const QRect note = layout.captionCell(QRect(20, 340, 761, rowH), QStringLiteral("备　注"), 98);
        layout.fieldIn(QStringLiteral("备注"), QStringLiteral("备注"), QStringLiteral("编辑器"), note);
        signatureArea(c, QRect(20, 374, 761, 64), QStringLiteral("复核　　　　记账"), QStringLiteral("收款人开户银行签章"));
    };
    return sheet;
}

// 现金缴款单, 212 x 140 mm: the denominations counted, and what they come to.
FormSheet CashSlipSheet()
{
    // 212 × 140 mm comes to about 801 × 529 dots. The signature area below ends at 528.
    FormSheet sheet = bankSheet(QStringLiteral("现金缴款单"), QStringLiteral("1004"), QStringLiteral("cashslip"), 212, 140,
                                QColor(0xa0, 0x52, 0x1a), QStringLiteral("现"));
    // This is the only bank form that assigns its own data table, replacing the one given through
    // bankSheet.
    sheet.dataTable = QStringLiteral("现金缴款单");
    sheet.layOut = [](SheetLayout &layout) {
        FormCanvas &c = layout.canvas();
        c.title(QRect(200, 6, 400, 36), QStringLiteral("现 金 缴 款 单"), 26);
        layout.datePartsInFigures(QPoint(470, 48), QStringLiteral("缴款日期"), QStringLiteral("日期"));
        const int rowH = 32;
        auto pair = [&](int y, const QString &leftCaption, const QString &leftColumn, const QString &rightCaption,
                        const QString &rightColumn) {
            const QRect left = layout.captionCell(QRect(20, y, 380, rowH), leftCaption, 98);
            layout.fieldIn(leftCaption, leftColumn, QStringLiteral("编辑器"), left);
            const QRect right = layout.captionCell(QRect(400, y, 381, rowH), rightCaption, 98);
            layout.fieldIn(rightCaption, rightColumn, QStringLiteral("编辑器"), right);
        };
        // Each pair fills a 32-high row, split at x 400 into two 98-dot captions with editors.
        // Rows fall at 76, 108 and 140, so the amount row starts at 172 and ends at 232.
        pair(76, QStringLiteral("收款单位"), QStringLiteral("收款人名称"), QStringLiteral("账　号"), QStringLiteral("收款账户"));
        pair(108, QStringLiteral("缴款人"), QStringLiteral("缴款人名称"), QStringLiteral("开户银行"), QStringLiteral("收款银行"));
        pair(140, QStringLiteral("币　种"), QStringLiteral("币种"), QStringLiteral("款项来源"), QStringLiteral("款项来源"));
        layout.amountRow(QRect(20, 172, 761, 60), 98, QStringLiteral("金额"), 242);

        // The denominations: counts typed, amounts worked out. Three blocks of five, so each
        // amount cell holds the most the total's boxes allow (999999999.99) at its font.
        const QStringList denominations{"1000元", "500元", "100元", "50元", "20元", "10元", "5元", "2元",
                                        "1元",    "5角",   "2角",   "1角",  "5分",  "2分",  "1分"};
        // width = (781 − 118) / 5 = 132, since 663 / 5 is truncated. The last cell takes the
        // remainder: x = 118 + 4 × 132 = 646, w = 135.
        const int left = 118, right = 781, top = 232, perBlock = 5, cellH = 24;
        const int width = (right - left) / perBlock;
        // 15 denominations in blocks of 5 give 3 blocks, each 3 × 24 = 72 high, at y 232, 304 and
        // 376.
        for (int block = 0; block < int(denominations.size()) / perBlock; ++block) {
            const int y = top + block * 3 * cellH;
            c.frame(QRect(20, y, right - 20, 3 * cellH), 1);
            c.text(QRect(20, y, 98, cellH), QStringLiteral("券　别"), 14);
            c.text(QRect(20, y + cellH, 98, cellH), QStringLiteral("张　数"), 14);
            c.text(QRect(20, y + 2 * cellH, 98, cellH), QStringLiteral("金　额"), 14);
            c.hLine(y + cellH, 20, right);
            c.hLine(y + 2 * cellH, 20, right);
            for (int i = 0; i < perBlock; ++i)
                c.vLine(left + i * width, y, y + 3 * cellH);
            for (int i = 0; i < perBlock; ++i) {
                // index runs from 0 to 14 and picks from CashCountFieldNames and
                // CashAmountFieldNames in the same order as denominations, so the three lists must
                // stay aligned.
                const int index = block * perBlock + i;
                const int x = left + i * width;
                // Only the last cell of a block absorbs the rounding left over from width.
                const int w = i + 1 < perBlock ? width : right - x;
                c.text(QRect(x, y, w, cellH), denominations.at(index), 12);
                SheetField &count = layout.field(denominations.at(index) + QStringLiteral("张数"), CashCountFieldNames[index],
                                                 QStringLiteral("编辑器"), QRect(x + 2, y + cellH + 2, w - 4, cellH - 4));
                count.xAlign = QStringLiteral("居中");
                count.font = QStringLiteral("宋体;9;;;;");
                // The amount is a display field, narrowed by 8 dots rather than 4, and aligned
                // right.
                SheetField &amount = layout.field(denominations.at(index) + QStringLiteral("金额"), CashAmountFieldNames[index],
                                                  QStringLiteral("文本显示"), QRect(x + 2, y + 2 * cellH + 2, w - 8, cellH - 4));
                amount.xAlign = QStringLiteral("居右");
                amount.font = QStringLiteral("宋体;9;;;;");
            }
        }
        // Coins in rolls, small notes and the rest, as amounts.
        const int restTop = top + 9 * cellH;
        c.frame(QRect(20, restTop, 761, rowH), 1);
        for (int i = 0; i < 5; ++i) {
            // Entries 15 to 19 follow the fifteen denominations. Each slot is 152 wide, a 52-dot
            // caption followed by a 100-dot editor, so the fifth slot runs from 628 to 780.
            const QString column = CashAmountFieldNames[15 + i];
            const int x = 20 + i * 152;
            // The column name is printed as the caption and also used as the field's caption and
            // column.
            c.text(QRect(x, restTop, 52, rowH), column, 14);
            c.vLine(x + 52, restTop, restTop + rowH, 0.8);
            // The first slot's left edge is the frame itself, so only the later slots draw a
            // divider there.
            if (i > 0)
                c.vLine(x, restTop, restTop + rowH);
            SheetField &amount = layout.fieldIn(column, column, QStringLiteral("编辑器"), QRect(x + 52, restTop, 100, rowH));
            amount.xAlign = QStringLiteral("居右");
        }
        // The signature area runs from 448 + 32 = 480 for 48 dots, ending at 528 near the bottom
        // of the sheet.
        signatureArea(c, QRect(20, restTop + rowH, 761, 48), QStringLiteral("复核　　　收款　　　记账"),
                      QStringLiteral("收款银行签章"));
    };
    return sheet;
}
