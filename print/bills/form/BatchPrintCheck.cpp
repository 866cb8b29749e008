/*
 * Checks a whole batch before anything is printed. The constructor loads the format and finds the
 * header and grid columns it places as amounts. It reads only those columns, the keys and the dis
 * mark through BatchBills, and passes each bill to DigitBoxRefusal. Bills with dis equal to 1 are
 * counted as voided. The refusal names the first kBillsNamed bills whose amounts do not fit and
 * counts the rest.
 */
#include "bills/form/BatchPrintCheck.h"

#include "bills/printing/DigitBoxLimit.h"
#include "bills/printing/PrintTemplate.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/TableCatalog.h"

#include <QStringList>

namespace {

// Bills named one by one in the refusal; the rest are counted.
constexpr int kBillsNamed = 10;

// The table's columns that the format places as amounts under `parent` (0: the page).
QStringList placedAmountColumns(const QSqlDatabase &db, const TemplateDocument &format, int parent, const QString &table)
{
    QStringList columns;
    // A column placed more than once, in any letter case, is listed once, and columns the table
    // lacks are skipped, so the narrowed select names only real columns.
    for (const TemplateField &field : format.placedFields(parent))
        if (field.kind == ekAmount && !columns.contains(field.column(), Qt::CaseInsensitive)
            && IsTableFieldsExists(db, table, field.column()))
            columns.append(field.column());
    return columns;
}

QString headerText(const BillData &bill, const QString &column)
{
    // A bill with no header row, or a column that was not read, gives an empty string; toInt on
    // that is 0, so such a bill does not count as voided.
    const DataField *field = bill.headerRow >= 0 ? bill.header->findField(column) : nullptr;
    return field ? bill.header->value(bill.headerRow, field).toString().trimmed() : QString();
}

} // namespace

BatchPrintCheck::BatchPrintCheck(const QSqlDatabase &db, const QString &noteName, const QString &table,
                                 const QList<BatchBills::Grid> &grids, const DataSet &formats, const QList<qint64> &ids)
{
    const PrintTemplate tpl = LoadPrintTemplate(db, noteName);
    QStringList headerColumns = placedAmountColumns(db, tpl.document, 0, table);
    // dis is read only when the table has it.
    if (IsTableFieldsExists(db, table, QStringLiteral("dis")))
        headerColumns.append(QStringLiteral("dis"));
    QList<BatchBills::Grid> amountGrids;
    // For each grid placed on the page, the form's grids with the same tag are copied and given
    // only the amount columns placed inside that grid. Grids that place no amount are left out, so
    // no detail query runs for them.
    for (const TemplateField &field : tpl.document.placedFields(0)) {
        for (BatchBills::Grid grid : grids) {
            if (!field.isGrid() || grid.tag != field.tag)
                continue;
            grid.columns = placedAmountColumns(db, tpl.document, field.tag, grid.table);
            if (!grid.columns.isEmpty())
                amountGrids.append(grid);
        }
    }
    // Only the keys when the page places no amount (no columns would read every one).
    if (headerColumns.isEmpty())
        headerColumns.append(QStringLiteral("id"));

    // Blocks of 1000 bills keep one block in memory however long the batch is.
    BatchBills bills(db, table, amountGrids, formats, ids, 1000, headerColumns);
    QStringList refused;
    qsizetype refusedBills = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const BillData bill = bills.bill(i);
        if (headerText(bill, QStringLiteral("dis")).toInt() == 1)
            ++m_voided;
        const QString amounts = DigitBoxRefusal(tpl.document, noteName, bill);
        if (amounts.isEmpty())
            continue;
        // Every refused bill is counted, but only the first kBillsNamed are named; for example, 13
        // refusals give ten lines and "……另有3张".
        if (++refusedBills <= kBillsNamed)
            refused.append(QStringLiteral("单据号%1：%2").arg(headerText(bill, QStringLiteral("RefNo")), amounts));
    }
    // With nothing refused, m_refusal stays empty, which refusal() reports as all fitting.
    if (refusedBills == 0)
        return;
    m_refusal = QStringLiteral("所选单据中有%1张的金额超出金额格子，没有打印任何单据：\n").arg(refusedBills) + refused.join(QLatin1Char('\n'));
    if (refusedBills > kBillsNamed)
        m_refusal += QStringLiteral("\n……另有%1张").arg(refusedBills - kBillsNamed);
}
