/*
 * Reads a bill table's saved field definitions in order and tells whether an amount field is shown
 * to the fen.
 */
#include "core/dbfun/TableFieldDef.h"

#include "core/db/ReadStatement.h"

QList<TableFieldDef> ReadTableFieldDefs(const QSqlDatabase &db, const QString &table)
{
    // Fields join their table by RefNo; ordering by seqno and then autoid keeps the order stable
    // when two fields share a seqno.
    ReadStatement query(db,
                        QStringLiteral("select b.FieldName, b.FieldType, b.LEN, b.Type, b.smalltype, b.BigType, b.CheckItems "
                                       "from p_tables a, p_TableFields b where a.RefNo = b.RefNo and a.TableName = ? "
                                       "order by b.seqno, b.autoid"),
                        {table});
    QList<TableFieldDef> defs;
    while (query.next()) {
        TableFieldDef def;
        def.fieldName = query.value(0).toString();
        def.fieldType = query.value(1).toString();
        // A NULL LEN reads as 0.
        def.len = query.value(2).toInt();
        def.type = query.value(3).toInt();
        def.smallType = query.value(4).toString();
        def.bigType = query.value(5).toString();
        def.checkItems = query.value(6).toString();
        defs.append(def);
    }
    return defs;
}

bool IsAmountToTheFen(const TableFieldDef &def)
{
    // True only for 金额 with digit boxes or any capital option: bigType 大写合并 qualifies, while a 金额
    // with both options empty does not.
    return def.fieldType.trimmed() == QStringLiteral("金额")
        && (def.smallType.trimmed() == QStringLiteral("小写拆分") || !def.bigType.trimmed().isEmpty());
}
