/*
 * Performs the history screen's lookups in s_PrintType and p_NoteList and its batch writes on a
 * bill table, using the connection it was constructed with. The delete and move each run every row
 * inside one Transaction that commits only after the whole loop.
 */
#include "bills/history/HistoryData.h"

#include "core/db/AdoFunc.h"
#include "core/db/SqlName.h"
#include "core/db/Transaction.h"
#include "core/dbfun/DeleteNoteTable.h"
#include "core/printfun/NoteLookup.h"

QString HistoryData::mainTableOfKind(const QString &kindWord) const
{
    return SelTableStringValue(m_db, QStringLiteral("select MainTableName from s_printType where PrintName=?"), {kindWord});
}

QStringList HistoryData::kindsWithTables() const
{
    QStringList kinds;
    // SqlAddPickList fills the list; kinds whose MainTableName is null or blank are left out.
    SqlAddPickList(m_db, QStringLiteral("select PrintName from s_PrintType where trim(ifnull(MainTableName,''))<>''"
                                        " order by id"), kinds);
    return kinds;
}

QString HistoryData::kindOfBill(const QString &noteName, const QString &listedKind) const
{
    const QString kind = NoteBaseType(m_db, noteName);
    return kind.isEmpty() ? listedKind : kind;
}

void HistoryData::deleteBills(const QString &table, const QList<Bill> &bills) const
{
    Transaction tx(m_db);
    for (const Bill &bill : bills) {
        // Detail rows are removed by the bill's RefNo and id before the bill row itself.
        DeleteNoteTable(m_db, table, bill.refNo, bill.id);
        ExecTmpQuery(m_db, QStringLiteral("delete from %1 where id=?").arg(SqlName(table)), {bill.id});
    }
    tx.commit();
}

void HistoryData::moveBillsToFormat(const QString &table, const QList<qint64> &ids, const QString &noteName,
                                    const QString &category) const
{
    Transaction tx(m_db);
    for (const qint64 id : ids) {
        ExecTmpQuery(m_db, QStringLiteral("update %1 set Notename=?, NoteTypename=? where id=?").arg(SqlName(table)),
                     {noteName, category, id});
    }
    tx.commit();
}

Currency HistoryData::sumOncePerBill(const SqlCondition &list, const QString &column) const
{
    // Amounts in ten-thousandths, as the list's own footers add them.
    const QString units =
        QStringLiteral("case when typeof(%1) = 'integer' then %1 * 10000 else cast(round(%1 * 10000) as integer) end")
            .arg(SqlName(column));
    // Grouping by id and taking min gives one value per bill, so a bill listed on three detail
    // lines adds its amount once. The coalesce gives 0 when the list selects nothing.
    const QString sql = QStringLiteral("select coalesce(sum(u), 0) from (select min(%1) u from (%2) group by id)").arg(units, list.text);
    return Currency::fromUnits(SelTableIntegerValue(m_db, sql, list.params));
}
