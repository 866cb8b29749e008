/*
 * Gives 银行转帐单 the 业务类型 column and definition row, then places four tick fields bound to it on
 * format 1005, one over each box the printed picture draws. The tick fields go in only when format
 * 1005 is the 托收凭证 format over this table and none of its fields uses 业务类型 yet. Because of that
 * check, repeating the step adds no second set.
 */
#include "core/db/upgrade/CollectionVoucherKind.h"

#include "core/db/AdoFunc.h"
#include "core/db/upgrade/UpgradeActions.h"

namespace {

const QString kTable = QStringLiteral("银行转帐单");
const QString kKind = QStringLiteral("业务类型");

struct Tick
{
    const char *caption;
    // Written as Ctlx; all four boxes share the row CtlY = 84 and the size 18 by 18.
    int x;
};
// Where version 1's picture of the collection voucher draws the four boxes.
const Tick kTicks[] = {{"委托收款邮划", 198}, {"委托收款电划", 258}, {"托收承付邮划", 432}, {"托收承付电划", 492}};

} // namespace

void AddCollectionVoucherKind(const QSqlDatabase &db)
{
    TableFieldDef kind;
    kind.fieldName = kKind;
    kind.fieldType = QStringLiteral("字符型");
    kind.len = 20;
    AddDefinedField(db, kTable, kind, true);

    // The shipped format only (a format of the user's own is the user's), and only while none
    // of its fields is bound to the column yet.
    const QString refNo = QStringLiteral("1005");
    // Ends here when format 1005 is missing or is not the 托收凭证 format over this table, or when any
    // of its fields already uses 业务类型.
    if (SqlTableIsEmpty(db, QStringLiteral("select 1 from p_NoteList where RefNo = ? and NoteType = ? and DataTablename = ?"),
                        {refNo, QStringLiteral("托收凭证"), kTable})
        || !SqlTableIsEmpty(db, QStringLiteral("select 1 from p_NoteCntlList where RefNo = ? and DbFieldName = ?"), {refNo, kKind}))
        return;
    // The fields are inserted one at a time, so each AddFormatField call sees the tag the previous
    // one took and takes the next.
    for (const Tick &tick : kTicks) {
        AddFormatField(db, refNo,
                       {{QStringLiteral("ParentId"), 0},
                        {QStringLiteral("CtlCName"), QString::fromUtf8(tick.caption)},
                        {QStringLiteral("DbFieldName"), kKind},
                        {QStringLiteral("FieldEditType"), QStringLiteral("多项勾选")},
                        {QStringLiteral("Ctlx"), tick.x},
                        {QStringLiteral("CtlY"), 84},
                        {QStringLiteral("CtlW"), 18},
                        {QStringLiteral("CtlH"), 18},
                        {QStringLiteral("CtlFontName"), QStringLiteral("宋体;10;;;;")},
                        {QStringLiteral("xAlign"), QStringLiteral("居中")},
                        {QStringLiteral("yAlign"), QStringLiteral("居中")},
                        {QStringLiteral("NeedShow"), QStringLiteral("是")},
                        {QStringLiteral("NeedPrint"), QStringLiteral("是")},
                        {QStringLiteral("CaptionVisible"), QStringLiteral("否")},
                        {QStringLiteral("MultiLine"), QStringLiteral("否")},
                        {QStringLiteral("InitType"), 0},
                        {QStringLiteral("DropDownLevel"), 1}});
    }
}
