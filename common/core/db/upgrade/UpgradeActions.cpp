/*
 * Helpers for upgrade steps that write into the field-definition and format tables.
 * AddDefinedField finds the table's RefNo in p_tables. It adds the p_TableFields row when no field
 * of that name exists, then adds each derived column the table lacks. AddFormatField turns a
 * column-to-value map into one p_NoteCntlList insert.
 */
#include "core/db/upgrade/UpgradeActions.h"

#include "core/db/AdoFunc.h"
#include "core/db/SqlName.h"
#include "core/db/TableCatalog.h"
#include "core/dbfun/BillTableDdl.h"

#include <QStringList>

void AddDefinedField(const QSqlDatabase &db, const QString &table, const TableFieldDef &def, bool readOnly)
{
    if (!IsTableExists(db, table))
        return;
    const QString refNo = SelTableStringValue(db, QStringLiteral("select RefNo from p_tables where TableName = ? collate nocase"), {table});
    if (refNo.isEmpty())
        return;
    if (SqlTableIsEmpty(db, QStringLiteral("select 1 from p_TableFields where RefNo = ? and FieldName = ? collate nocase"),
                        {refNo, def.fieldName})) {
        // The new row goes after the table's highest seqno; with no fields yet, coalesce makes it
        // 1.
        const qint64 seqNo = SelTableIntValue(db, QStringLiteral("select coalesce(max(seqno), 0) + 1 from p_TableFields where RefNo = ?"), {refNo});
        ExecTmpQuery(db,
                     QStringLiteral("insert into p_TableFields (RefNo, seqno, FieldName, FieldType, LEN, smalltype, BigType, "
                                    "CheckItems, flag, readonly, Type) values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                     {refNo, seqNo, def.fieldName, def.fieldType, def.len, def.smallType, def.bigType, def.checkItems,
                      readOnly ? 1 : 0, def.type});
    }
    // Columns are checked even when the definition row already existed, so a table with the row
    // but without some derived column gets that column.
    for (const DdlColumn &column : ColumnsOfField(def))
        if (!IsTableFieldsExists(db, table, column.name))
            AddOrAlterColumn(db, table, column.name, column.sqlType, false);
}

void AddFormatField(const QSqlDatabase &db, const QString &refNo, QVariantMap row)
{
    row.insert(QStringLiteral("RefNo"), refNo);
    // Tags of fields outside grids start at 1000: with none yet this gives max(1000, 999 + 1) =
    // 1000; with 1003 the highest it gives 1004.
    row.insert(QStringLiteral("Tag"), SelTableIntValue(db, QStringLiteral("select max(1000, coalesce(max(Tag), 999) + 1) "
                                                                          "from p_NoteCntlList where RefNo = ? and Tag >= 1000"),
                                                       {refNo}));
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        // Column names pass through SqlName while every value is bound, and all three lists grow
        // in the same map order, so each name lines up with its value.
        columns.append(SqlName(it.key()));
        marks.append(QStringLiteral("?"));
        values.append(it.value());
    }
    ExecTmpQuery(db, QStringLiteral("insert into p_NoteCntlList (%1) values (%2)").arg(columns.join(QStringLiteral(", ")),
                                                                                     marks.join(QStringLiteral(", "))),
                 values);
}
