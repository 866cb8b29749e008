/*
 * Carries out the bill form's printing requests against a database of formats. Each request loads
 * the named format and runs its refusal checks: paper fit, amounts that fit their boxes, and
 * scale. Only then does it lay out and send pages or open a preview. Work runs inside refusedWith,
 * which turns a CorvaneError into an error message and a false result. The printer is the one
 * given to setPrinter or else CurrentPrinter().
 */
#include "bills/printing/BillPrintEngine.h"

#include "bills/printing/BillLayout.h"
#include "bills/printing/DigitBoxLimit.h"
#include "bills/printing/FormatPaper.h"
#include "bills/printing/PaperLayout.h"
#include "bills/printing/PaperPrintJob.h"
#include "bills/printing/PaperScale.h"
#include "bills/printing/PrintRefusal.h"
#include "bills/printing/PrintTemplate.h"
#include "bills/printing/TemplatePicture.h"
#include "bills/printing/TPreviewForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/errors/CorvaneError.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/printfun/CurrentPrinter.h"
#include "gui/progress/TProcStepForm.h"

#include <QPrinter>

namespace {

PaperTarget targetOf(const QPrinter &printer, const PrintTemplate &tpl)
{
    // The device's logical DPI and the format's calibration shift, used to place and scale items
    // for this printer.
    return {printer.logicalDpiX(), printer.logicalDpiY(), QPointF(tpl.note().xMove.value, tpl.note().yMove.value)};
}

void requireAmountsFit(const PrintTemplate &tpl, const BillData &bill)
{
    // A non-empty refusal text becomes a PrintRefusal thrown into refusedWith.
    const QString refusal = DigitBoxRefusal(tpl.document, tpl.note().noteName, bill);
    if (!refusal.isEmpty())
        throw PrintRefusal(refusal);
}

QString billNumberOf(const BillData &bill)
{
    // No active header or no RefNo field gives no number; the row follows the layout's rule:
    // explicit headerRow, else the current record.
    const DataField *refNo = bill.header && bill.header->isActive() ? bill.header->findField(QStringLiteral("RefNo")) : nullptr;
    if (!refNo)
        return {};
    const int row = bill.headerRow >= 0 ? bill.headerRow : bill.header->recNo() - 1;
    return bill.header->value(row, refNo).toString().trimmed();
}

} // namespace

BillPrintEngine::BillPrintEngine(const QSqlDatabase &db, QWidget *billForm, THandle billFormHandle)
    : m_db(db), m_billForm(billForm), m_billFormHandle(billFormHandle)
{
}

QPrinter &BillPrintEngine::printer() const
{
    // Read on every use, so a printer set between calls applies to the next request.
    return m_printer ? *m_printer : CurrentPrinter();
}

bool BillPrintEngine::refusedWith(const std::function<void()> &work)
{
    // Returns true when work threw a CorvaneError, after showing its message; other exceptions are
    // not caught here.
    try {
        work();
        return false;
    } catch (const CorvaneError &error) {
        ShowMsgerror(error.message());
        return true;
    }
}

void BillPrintEngine::requireFit(const PrintTemplate &tpl) const
{
    const QString refusal = PaperFitRefusal(tpl.note().noteName, StoredPaperInches(tpl), printer().pageLayout());
    if (!refusal.isEmpty())
        throw PrintRefusal(refusal);
}

void BillPrintEngine::nameJob(const QString &noteName, const BillData &bill, qsizetype bills) const
{
    QString name = noteName;
    // noteName "Sale", bill number "0012" and 3 bills name the job "Sale 0012 等3张"; an empty
    // number adds nothing.
    if (const QString number = billNumberOf(bill); !number.isEmpty())
        name += QLatin1Char(' ') + number;
    if (bills > 1)
        name += QStringLiteral(" 等%1张").arg(bills);
    printer().setDocName(name);
}

bool BillPrintEngine::amountsFit(const QString &noteName, const BillData &bill)
{
    return !refusedWith([&] { requireAmountsFit(LoadPrintTemplate(m_db, noteName), bill); });
}

bool BillPrintEngine::followFormatPaper(const QString &noteName)
{
    return FollowFormatPaper(m_db, noteName, printer());
}

bool BillPrintEngine::printOnPaper(const QString &noteName, const BillData &bill)
{
    // Recorded before any check, so even a refused format is the one the preview's request prints
    // again.
    m_lastFormat = noteName;
    return !refusedWith([&] {
        const PrintTemplate tpl = LoadPrintTemplate(m_db, noteName);
        // Paper fit, then amounts, then the full layout and job name, all before the job object
        // takes the printer.
        requireFit(tpl);
        requireAmountsFit(tpl, bill);
        const QList<PrintItem> items = PaperPrintItems(tpl, bill, targetOf(printer(), tpl));
        nameJob(noteName, bill);
        PaperPrintJob job(printer());
        job.printPage(items);
    });
}

bool BillPrintEngine::preview(const QString &noteName, const BillData &bill)
{
    m_lastFormat = noteName;
    return !refusedWith([&] {
        const PrintTemplate tpl = LoadPrintTemplate(m_db, noteName);
        // The same checks as on paper, so a preview never shows what printing would refuse.
        PaperScaleFor(tpl, targetOf(printer(), tpl));
        requireAmountsFit(tpl, bill);
        const QImage picture = TemplatePictureImage(tpl);
        const QList<PrintItem> items = PreviewPrintItems(tpl, bill);

        // Parented to the bill form, which owns it; m_preview only watches the newest window and
        // becomes null once that window is destroyed.
        auto *window = new TPreviewForm(m_billForm);
        window->setBillForm(m_billFormHandle);
        window->setPicture(picture, PreviewOffset(tpl));
        window->setItems(items);
        m_preview = window;
        window->show();
    });
}

bool BillPrintEngine::printBatch(const QString &noteName, const QList<qint64> &billIds,
                                 const std::function<BillData(qint64 billId)> &openBill)
{
    m_lastFormat = noteName;
    // An empty batch prints nothing, shows no progress and counts as done.
    if (billIds.isEmpty())
        return true;
    TProcStepForm progress(m_billForm);
    progress.SetMax(int(billIds.size()) - 1);
    progress.StartShow();
    const bool refused = refusedWith([&] {
        const PrintTemplate tpl = LoadPrintTemplate(m_db, noteName);
        // The requester set the format's paper before its printer dialog: what the user kept
        // there prints, as for one bill.
        requireFit(tpl);
        // Scale and layout are made once and reused for every page.
        const PaperScale scale = PaperScaleFor(tpl, targetOf(printer(), tpl));
        const BillLayout layout(tpl);
        // The first bill names the job, so it is read before the job starts.
        const BillData first = openBill(billIds.first());
        nameJob(noteName, first, billIds.size());
        PaperPrintJob job(printer());
        for (qsizetype i = 0; i < billIds.size(); ++i) {
            progress.IncStep(QStringLiteral("正在打印...%1/%2 ").arg(i + 1).arg(billIds.size()));
            // The first bill's data, already read for the job name, is reused rather than opened
            // again; a CorvaneError from a later bill stops the remaining pages.
            job.printPage(scale.toDevice(layout.layOut(i == 0 ? first : openBill(billIds.at(i)))));
        }
    });
    // Reached whether or not the work was refused, since refusedWith catches the refusal.
    progress.EndShow();
    return !refused;
}
