/*
 * Serves the bills of a batch by their ids, one block at a time. The constructor opens an empty
 * header set that stands in for any id with no row. bill() reads the block holding the requested
 * index whenever that block is not in memory. readBlock runs one header query over the block's ids
 * and maps each id to its row, then runs one query per grid over the block's RefNos. Every set it
 * opens takes the display formats of the form's header, matched by field name.
 */
#include "bills/form/BatchBills.h"

#include "bills/form/BillFormData.h"
#include "core/dataset/DataField.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString jsonText(const QJsonArray &values)
{
    // Gives the compact JSON text that the json_each statements bind as their one parameter; for
    // example, ids 3, 1, 2 give "[3,1,2]".
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

// The columns named, with the keys a batch needs; none when every column is read.
QStringList withKeys(const QStringList &keys, const QStringList &columns)
{
    // An empty list stays empty so that the statement selects every column; adding the keys to it
    // would narrow the read to the keys alone.
    if (columns.isEmpty())
        return {};
    // The keys come first, and a column equal to a key in any letter case is not added again; for
    // example, keys id, RefNo and columns Amt, refno give id, RefNo, Amt.
    QStringList read = keys;
    for (const QString &column : columns)
        if (!read.contains(column, Qt::CaseInsensitive))
            read.append(column);
    return read;
}

} // namespace

// The block size is held at 1 or more because bill() takes the index modulo it. Named header
// columns gain id and RefNo, which readBlock needs to map rows and to find detail rows.
BatchBills::BatchBills(const QSqlDatabase &db, const QString &table, const QList<Grid> &grids, const DataSet &formats,
                       const QList<qint64> &ids, int blockSize, const QStringList &headerColumns)
    : m_db(db), m_table(table), m_grids(grids), m_formats(formats), m_ids(ids), m_blockSize(std::max(1, blockSize)),
      m_headerColumns(withKeys({QStringLiteral("id"), QStringLiteral("RefNo")}, headerColumns))
{
    // A rowless set with the table's fields; bill() points the header of an id that found no row
    // at it.
    m_none.setConnection(m_db);
    m_none.setSql(BillFormData::noBillStatement(m_table));
    m_none.open();
    takeFormats(m_none);
}

void BatchBills::takeFormats(DataSet &set) const
{
    // Fields that the set lacks, such as columns that were not read, are skipped.
    for (const DataField *field : m_formats.fields())
        if (DataField *same = set.findField(field->name()))
            same->setDisplayFormat(field->displayFormat());
}

void BatchBills::readBlock(qsizetype first)
{
    m_blockFirst = first;
    QJsonArray ids;
    for (qsizetype i = first; i < std::min(m_ids.size(), first + m_blockSize); ++i)
        ids.append(m_ids.at(i));
    // The BatchDetailRows are built from the sets that m_detailSets owns, so they are dropped
    // first. Replacing m_bills ends the use of any BillData handed out earlier.
    m_details.clear();
    m_detailSets.clear();
    m_bills = std::make_unique<DataSet>();
    m_bills->setConnection(m_db);
    m_bills->setSql(BillFormData::batchBillsStatement(m_table, m_headerColumns), {jsonText(ids)});
    m_bills->open();
    m_bills->fetchAll();
    takeFormats(*m_bills);

    // refNo is null when the table has no RefNo; no RefNos are then gathered, and each detail
    // query gets "[]" and returns no rows.
    const DataField *id = m_bills->findField(QStringLiteral("id"));
    const DataField *refNo = m_bills->findField(QStringLiteral("RefNo"));
    m_rowOfBill.clear();
    QJsonArray refNos;
    for (int row = 0; row < m_bills->recordCount(); ++row) {
        // An id with no row in the table gets no entry here.
        m_rowOfBill.insert(m_bills->value(row, id).toLongLong(), row);
        if (refNo)
            refNos.append(m_bills->value(row, refNo).toString());
    }
    for (const Grid &grid : std::as_const(m_grids)) {
        auto &rows = m_detailSets.emplace_back(std::make_unique<DataSet>());
        rows->setConnection(m_db);
        rows->setTag(grid.tag);
        rows->setSql(BillFormData::batchDetailRowsStatement(grid.table, withKeys({QStringLiteral("Refno")}, grid.columns)), {jsonText(refNos)});
        rows->open();
        rows->fetchAll();
        // m_details follows the order of m_grids, so a bill's details list the grids in that same
        // order.
        m_details.emplace_back(*rows);
    }
}

BillData BatchBills::bill(qsizetype index)
{
    // Reads the block whose start is the index rounded down to the block size; for example, with a
    // block size of 1000, index 2500 reads the block starting at 2000.
    if (m_blockFirst < 0 || index < m_blockFirst || index >= m_blockFirst + m_blockSize)
        readBlock(index - index % m_blockSize);
    BillData bill;
    const auto row = m_rowOfBill.constFind(m_ids.at(index));
    // A bill that is gone gets the rowless header and no detail rows.
    if (row == m_rowOfBill.cend()) {
        bill.header = &m_none;
        return bill;
    }
    bill.header = m_bills.get();
    bill.headerRow = *row;
    const DataField *refNo = m_bills->findField(QStringLiteral("RefNo"));
    // With no RefNo field the key is empty.
    const QString key = refNo ? m_bills->value(*row, refNo).toString() : QString();
    for (const BatchDetailRows &rows : m_details)
        bill.details.append(rows.of(key));
    return bill;
}
