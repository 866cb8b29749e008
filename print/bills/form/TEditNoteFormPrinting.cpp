// The bill form's printing commands, handed to the print engine.
#include "bills/form/TEditNoteForm.h"

#include "bills/cheques/ChequePrintCheck.h"
#include "bills/form/BatchBills.h"
#include "bills/form/BatchPrintCheck.h"
#include "bills/form/BillFormData.h"
#include "bills/printing/CategoryFormats.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/PubDm.h"
#include "core/messages/WindowHandles.h"
#include "core/printfun/ParaSwitch.h"
#include "gui/dialogs/PrinterSetupSeam.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/dialogs/MessageSeam.h"

#include <QMenu>
#include <QPushButton>

#include <memory>
#include <utility>
#include <vector>

BillPrintEngine &TEditNoteForm::printEngine()
{
    if (!m_printEngine)
        m_printEngine = std::make_unique<BillPrintEngine>(connection(), this, HandleOf(this));
    return *m_printEngine;
}

// Pages are read as they print, so whatever would stop the batch is asked of every bill before
// the first page: an amount its boxes cannot hold refuses the whole batch, naming the bills;
// voided bills are asked about once, and 否 prints none.
bool TEditNoteForm::batchMayPrint(const QString &noteName, const QList<BatchBills::Grid> &grids, const QList<qint64> &ids)
{
    try {
        const BatchPrintCheck check(connection(), noteName, m_format.note.dataTableName, grids, *QueryHea, ids);
        if (!check.refusal().isEmpty()) {
            ShowMsgerror(check.refusal());
            return false;
        }
        return check.voided() == 0
               || ConfirmTitled(QStringLiteral("提示"), QStringLiteral("所选单据中有%1张已作废，是否仍要打印？").arg(check.voided()));
    } catch (const CorvaneError &error) {
        ShowMsgerror(error.message());
        return false;
    }
}

// The batch's bills are read a block at a time, headers in one query and each grid's detail
// rows in one more, and each page is laid out from the rows in memory; a bill that is gone
// prints as an empty one, as its reopening would show it.
void TEditNoteForm::printBatch(const QString &noteName)
{
    QList<BatchBills::Grid> grids;
    for (const DetailGrid &grid : std::as_const(m_grids))
        grids.append({grid.table, grid.query->tag(), {}});
    const QList<qint64> ids = std::exchange(m_batchIds, {});
    if (!batchMayPrint(noteName, grids, ids))
        return;
    BatchBills bills(connection(), m_format.note.dataTableName, grids, *QueryHea, ids);
    qsizetype next = 0;
    // The engine asks for the bills in the order of the ids, once each.
    printEngine().printBatch(noteName, ids, [&](qint64) { return bills.bill(next++); });
    // As when each bill is opened in turn, the form is left on the last one.
    if (!ids.isEmpty())
        OpenMainTable(ids.last());
}

BillData TEditNoteForm::billData() const
{
    BillData bill;
    bill.header = QueryHea;
    for (const DetailGrid &grid : m_grids)
        bill.details.append(grid.query);
    return bill;
}

// A voided bill prints only when the clerk says so.
bool TEditNoteForm::confirmVoidPrint()
{
    const DataField *dis = QueryHea->isActive() ? QueryHea->findField(QStringLiteral("dis")) : nullptr;
    if (!dis || dis->asInteger() != 1)
        return true;
    return ConfirmTitled(QStringLiteral("提示"), QStringLiteral("该单据已作废，是否仍要打印？"));
}

bool TEditNoteForm::refuseEmptyBill()
{
    const DataField *refNo = QueryHea->isActive() ? QueryHea->findField(QStringLiteral("RefNo")) : nullptr;
    if (refNo && !refNo->asString().trimmed().isEmpty())
        return false;
    MessageRequest request;
    request.icon = QMessageBox::NoIcon;
    request.text = QStringLiteral("空单据不能打印");
    MessageSeam::ask(request);
    return true;
}

void TEditNoteForm::printBill(PrintAction action)
{
    switch (action) {
    case PrintAction::Overlay: {
        if (refuseEmptyBill())
            return;
        [[fallthrough]];
    }
    case PrintAction::Preview: {
        const QStringList formats = CategoryFormats(connection(), m_format.note.noteName);
        if (formats.size() > 1)
            showFormatMenu(action, formats);
        else
            printWithFormat(action, m_format.note.noteName, true);
        return;
    }
    case PrintAction::PreviewPrint:
        if (confirmVoidPrint() && printEngine().followFormatPaper(printEngine().lastPrintedFormat()))
            printEngine().printOnPaper(printEngine().lastPrintedFormat(), billData());
        return;
    case PrintAction::Batch:
        printBatch(m_format.note.noteName);
        return;
    case PrintAction::Report:
        FrPrintBtnClick();
        return;
    }
}

// Every format of the category, the open one included; nothing prints until one is chosen.
void TEditNoteForm::showFormatMenu(PrintAction action, const QStringList &formats)
{
    delete PopupMenuPrint;
    PopupMenuPrint = new QMenu(this);
    PopupMenuPrint->setObjectName(QStringLiteral("PopupMenuPrint"));
    for (const QString &name : formats) {
        QAction *item = PopupMenuPrint->addAction(name);
        item->setData(name);
        connect(item, &QAction::triggered, this, [this, action, name] { printWithFormat(action, name, false); });
    }
    QPushButton *button = action == PrintAction::Preview ? PreviewFlatButton : BtnPrint;
    PopupMenuPrint->popup(button->mapToGlobal(QPoint(5, button->height())));
}

// The paper follows the format before the printer dialog shows; the cheque number is checked
// and the bill saved (direct path only, when the switch says so) before anything is drawn.
void TEditNoteForm::printWithFormat(PrintAction action, const QString &noteName, bool autoSave)
{
    const QSqlDatabase db = connection();
    if (!printEngine().amountsFit(noteName, billData()))
        return;
    if (action == PrintAction::Overlay
        && (!confirmVoidPrint() || !printEngine().followFormatPaper(noteName) || !PrinterSetupSeam::ask(this)))
        return;
    if (!WriteCheckNoStatus(db, noteName, *QueryHea))
        return;
    if (autoSave && ParaSwitchIsOn(db, QStringLiteral("打印时是否自动保存")) && QueryHea->isEditing())
        btnSaveClick();
    if (action == PrintAction::Preview)
        printEngine().preview(noteName, billData());
    else
        printEngine().printOnPaper(noteName, billData());
}
