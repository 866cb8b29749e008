// Bills made from the bill shown: 转进账单 / 转支票, 复制 and 转快递单.
#include "bills/form/TEditNoteForm.h"

#include "bills/form/conversions/BankBillConversion.h"
#include "bills/form/conversions/BillCopy.h"
#include "bills/form/conversions/WaybillFromDeliveryNote.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/errors/CorvaneError.h"
#include "core/printfun/NoteLookup.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/dialogs/MessageSeam.h"

#include <QPushButton>

namespace {

// Shows one information message through the message seam; the title may be empty, as
// CopyButtonClick passes it.
void tell(const QString &title, const QString &text)
{
    MessageRequest request;
    request.icon = QMessageBox::Information;
    request.title = title;
    request.text = text;
    MessageSeam::ask(request);
}

} // namespace

// True only for an open header that holds a row and is not in edit or insert, so an unsaved or
// half-typed bill is never converted or copied.
bool TEditNoteForm::hasBillRow() const
{
    return QueryHea->isActive() && !QueryHea->isEmpty() && !QueryHea->isEditing();
}

// 0 when the header is closed or has no "id" column.
qint64 TEditNoteForm::currentBillId() const
{
    const DataField *id = QueryHea->isActive() ? QueryHea->findField(QStringLiteral("id")) : nullptr;
    return id ? id->asInteger() : 0;
}

// Shows a bill in its own format; the list of the kind is read again.
void TEditNoteForm::showConvertedBill(const ConvertedBill &bill)
{
    // The bill's format matches the one shown (letter case ignored), so the bill is opened in
    // place and the list refilled. Otherwise the surface is rebuilt for the other format, opening
    // the bill by id and refilling the list. RefreshQueryForm follows in both cases.
    if (bill.noteName.compare(m_format.note.noteName, Qt::CaseInsensitive) == 0) {
        OpenMainTable(bill.id);
        reopenSavedBills();
    } else {
        CreateEditForm(bill.noteName, false, bill.id, false, true);
    }
    RefreshQueryForm();
}

void TEditNoteForm::ConvertButtonClick()
{
    if (!hasBillRow()) {
        ShowMsgHint(QStringLiteral("数据表不能为空"));
        return;
    }
    // A convertKind of 1 turns a cheque into a slip; any other value turns a slip into a cheque.
    const bool toSlip = ConvertButton->property("convertKind").toInt() == 1;
    const QString target = GetDefaultNOte(connection(), toSlip ? QStringLiteral("进账单") : QStringLiteral("支票"));
    if (target.isEmpty()) {
        ShowMsgHint(QStringLiteral("没有设定默认的单据格式"));
        return;
    }
    const ConvertedBill partner = ConvertBankBill(connection(), m_format.note.dataTableName, currentBillId(), target,
                                                  toSlip ? BankConversion::ChequeToSlip : BankConversion::SlipToCheque);
    // A partner made earlier in a format deleted since cannot be shown: said in words.
    if (!IsNoteNameExists(connection(), partner.noteName)) {
        ShowMsgHint(QStringLiteral("对应的单据是用单据格式“%1”填写的，该格式已不存在，不能打开").arg(partner.noteName));
        return;
    }
    showConvertedBill(partner);
}

void TEditNoteForm::CopyButtonClick()
{
    const DataField *refNo = QueryHea->isActive() ? QueryHea->findField(QStringLiteral("RefNo")) : nullptr;
    if (!hasBillRow() || !refNo || refNo->asString().trimmed().isEmpty()) {
        tell(QString(), QStringLiteral("空单据不能复制"));
        return;
    }
    // Two grids may share a table, so duplicates are removed and each detail table is copied once.
    QStringList detailTables;
    for (const DetailGrid &grid : std::as_const(m_grids))
        detailTables.append(grid.table);
    detailTables.removeDuplicates();
    const qint64 copy = CopyWholeBill(connection(), m_format.note.dataTableName, detailTables, currentBillId());
    showConvertedBill({copy, m_format.note.noteName, true});
    tell(QStringLiteral("提示"), QStringLiteral("复制完成"));
}

void TEditNoteForm::CkdFlatButtonClick()
{
    if (!hasBillRow()) {
        ShowMsgHint(QStringLiteral("数据表不能为空"));
        return;
    }
    const QString waybillFormat = GetDefaultNOte(connection(), QStringLiteral("快递单"));
    if (waybillFormat.isEmpty()) {
        ShowMsgHint(QStringLiteral("没有设定默认的快递单"));
        return;
    }
    // Unlike ConvertButtonClick, a waybill whose recorded format no longer exists is not refused;
    // it is shown in the default waybill format instead.
    ConvertedBill waybill = WaybillOfDeliveryNote(connection(), currentBillId(), waybillFormat);
    if (!IsNoteNameExists(connection(), waybill.noteName))
        waybill.noteName = waybillFormat;
    showConvertedBill(waybill);
}
