/*
 * Builds the SQL of the bill form's data sets and runs the form's smaller reads and writes on its
 * connection. Table and column names pass through SqlName and values are bound. The batch
 * statements take the ids or RefNos as one JSON array bound to json_each, so a single statement
 * serves any number of bills.
 */
#include "bills/form/BillFormData.h"

#include "core/db/AdoFunc.h"
#include "core/db/SqlName.h"
#include "core/db/TableCatalog.h"
#include "core/db/Transaction.h"
#include "core/dbfun/DeleteNoteTable.h"

namespace {

QString selectList(const QStringList &columns)
{
    // No columns means select every column.
    if (columns.isEmpty())
        return QStringLiteral("*");
    QStringList quoted;
    for (const QString &column : columns)
        quoted.append(SqlName(column));
    return quoted.join(QLatin1Char(','));
}

} // namespace

QString BillFormData::noBillStatement(const QString &table)
{
    // The condition 1=2 matches no row, so the set opens with the table's fields and nothing in
    // them.
    return QStringLiteral("select * from %1 where 1=2").arg(SqlName(table));
}

QString BillFormData::billStatement(const QString &table)
{
    return QStringLiteral("select * from %1 where id = ?").arg(SqlName(table));
}

QString BillFormData::savedBillsStatement(const QString &table)
{
    // The join keeps only the bills whose format is of the bound kind, newest id first.
    return QStringLiteral("select a.id, a.RefNo, a.NoteName from %1 a join p_NoteList b on a.NoteName = b.NoteName"
                          " where b.NoteType = ? order by a.id desc")
        .arg(SqlName(table));
}

QString BillFormData::detailRowsStatement(const QString &table)
{
    return QStringLiteral("select * from %1 where Refno = ?").arg(SqlName(table));
}

QString BillFormData::batchBillsStatement(const QString &table, const QStringList &columns)
{
    // json_each expands the bound array into one row per element; "[3,1,2]" matches ids 3, 1 and
    // 2. The statement sets no row order, and BatchBills finds each row by id.
    return QStringLiteral("select %1 from %2 where id in (select value from json_each(?))")
        .arg(selectList(columns), SqlName(table));
}

QString BillFormData::batchDetailRowsStatement(const QString &table, const QStringList &columns)
{
    // Ordering by Refno keeps each bill's rows next to one another, and ordering by rowid keeps
    // them in their stored order within the bill.
    return QStringLiteral("select %1 from %2 where Refno in (select value from json_each(?)) order by Refno, rowid")
        .arg(selectList(columns), SqlName(table));
}

qint64 BillFormData::newestBillId(const QString &table, const QString &noteName) const
{
    // Finds the largest id among the rows whose NoteTypeName equals the bound name.
    return SelTableIntValue(m_db, QStringLiteral("select max(id) from %1 where NoteTypeName = ?").arg(SqlName(table)),
                            {noteName});
}

void BillFormData::deleteBill(const QString &table, const QString &refNo, qint64 id) const
{
    // The detail rows are removed first and then the header row; commit is called only after both
    // statements have run.
    Transaction tx(m_db);
    DeleteNoteTable(m_db, table, refNo, id);
    ExecTmpQuery(m_db, QStringLiteral("delete from %1 where id = ?").arg(SqlName(table)), {id});
    tx.commit();
}

void BillFormData::voidBill(const QString &table, qint64 id) const
{
    // Voiding keeps the row and sets dis to 1, the mark that BatchPrintCheck counts.
    ExecTmpQuery(m_db, QStringLiteral("update %1 set dis = 1 where id = ?").arg(SqlName(table)), {id});
}

QStringList BillFormData::baseCodes(const QString &listName) const
{
    QStringList items;
    // A database without p_BaseCode gives an empty list instead of a failed query.
    if (IsTableExists(m_db, QStringLiteral("p_BaseCode")))
        SqlAddPickList(m_db, QStringLiteral("select DmValue from p_BaseCode where DmName = ?"), items, {listName});
    return items;
}

bool BillFormData::amountInFigures(const QString &table, const QString &amountField) const
{
    // True when a row exists in which the table is flagged bAmtNumInput = 1 and the field has flag
    // = 1.
    return !SqlTableIsEmpty(m_db,
                            QStringLiteral("select 1 from p_Tables a join p_TableFields b on a.RefNo = b.RefNo"
                                           " where a.bAmtNumInput = 1 and b.flag = 1 and a.TableName = ?"
                                           " and b.FieldName = ?"),
                            {table, amountField});
}

QString BillFormData::checkItems(const QString &table, const QString &field) const
{
    return SelTableStringValue(m_db,
                               QStringLiteral("select b.CheckItems from p_tables a join p_TableFields b on a.RefNo = b.RefNo"
                                              " where a.TableName = ? and b.FieldName = ?"),
                               {table, field});
}

int BillFormData::pickerNumber(const QString &pickName) const
{
    return int(SelTableIntValue(m_db, QStringLiteral("select tagid from p_pickList where PickName = ?"), {pickName}));
}

bool BillFormData::isProductCode(const QString &code) const
{
    // When the goods table is missing, the result is false and no lookup query runs.
    return IsTableExists(m_db, QStringLiteral("Bs_ProdList"))
        && !SqlTableIsEmpty(m_db, QStringLiteral("select 1 from Bs_ProdList where PartNo = ?"), {code});
}
