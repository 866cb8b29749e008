/*
 * Converts the rows of a field-list DataSet into TableFieldDef values, checks a table's name
 * together with those definitions, and writes a table row with its field rows in one transaction.
 * FieldDefsOfRows feeds TableDefinitionFault. SaveTableDefinition numbers the field rows, posts
 * and applies both sets, refreshes the unique bill-number index and commits, throwing CorvaneError
 * at the first step that fails, so commit is only reached when every step succeeded.
 */
#include "designer/definitions/TableDefinitionSave.h"

#include "core/bfun/DetailSums.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/Transaction.h"
#include "core/dbfun/BillNumberIndex.h"
#include "core/dbfun/BillTableDdl.h"
#include "core/dbfun/TableFieldDef.h"
#include "core/errors/CorvaneError.h"

namespace {

QVariant rowValue(const DataSet &set, int row, const char *name)
{
    // A column the set lacks gives an invalid QVariant, so that part of the definition becomes
    // empty text or 0 instead of failing.
    const DataField *field = set.findField(QLatin1String(name));
    return field ? set.value(row, field) : QVariant();
}

} // namespace

QList<TableFieldDef> FieldDefsOfRows(const DataSet &fields)
{
    QList<TableFieldDef> defs;
    for (int row = 0; row < fields.recordCount(); ++row) {
        TableFieldDef def;
        def.fieldName = rowValue(fields, row, "FieldName").toString();
        def.fieldType = rowValue(fields, row, "FieldType").toString();
        def.len = rowValue(fields, row, "LEN").toInt();
        def.type = rowValue(fields, row, "Type").toInt();
        def.smallType = rowValue(fields, row, "smalltype").toString();
        def.bigType = rowValue(fields, row, "BigType").toString();
        def.checkItems = rowValue(fields, row, "CheckItems").toString();
        defs.append(def);
    }
    return defs;
}

std::optional<QString> TableDefinitionFault(const DataSet &table, const DataSet &fields)
{
    return DefinitionFault(table.fieldByName(QStringLiteral("TableName"))->asString().trimmed(), FieldDefsOfRows(fields));
}

void SaveTableDefinition(const QSqlDatabase &db, DataSet &table, DataSet &fields)
{
    Transaction transaction(db);
    // The field rows are numbered before applyUpdates so the new seqno values are written with the
    // rows.
    if (!SetDtlTableSeqNo(fields, QStringLiteral("seqno")))
        throw CorvaneError(QStringLiteral("字段序号不能保存"));
    if (table.isEditing() && !table.post())
        throw CorvaneError(QStringLiteral("数据表不能保存"));
    // The table is applied first; when it fails, the field rows are not applied.
    if (!table.applyUpdates() || !fields.applyUpdates())
        throw CorvaneError(QStringLiteral("数据表不能保存"));
    // A table just named a detail table loses the header's unique number index, and back.
    EnsureUniqueBillNumbers(db);
    transaction.commit();
}
