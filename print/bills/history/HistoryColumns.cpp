/*
 * Maps bill-table column names to the titles the history list shows, and gathers the derived
 * columns of a table's field definitions, which the list keeps hidden.
 */
#include "bills/history/HistoryColumns.h"

#include "core/dbfun/BillTableDdl.h"
#include "core/dbfun/TableFieldDef.h"

#include <QHash>

QString HistoryColumnTitle(const QString &column)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("id"), QStringLiteral("编号")},           {QStringLiteral("notetypename"), QStringLiteral("单据类型")},
        {QStringLiteral("notename"), QStringLiteral("单据名称")}, {QStringLiteral("refno"), QStringLiteral("单据号")},
        {QStringLiteral("refautoid"), QStringLiteral("关联单据")}, {QStringLiteral("printcount"), QStringLiteral("打印次数")},
        {QStringLiteral("flag"), QStringLiteral("审核标志")},     {QStringLiteral("dis"), QStringLiteral("作废标志")},
        {QStringLiteral("sel"), QStringLiteral("选中")}};
    // A detail column is titled by its own name, as the bill form names it.
    const bool detail = column.startsWith(QLatin1String("c."), Qt::CaseInsensitive);
    // For example, "C.Flag" loses its prefix, is lower-cased to "flag" and gets "审核标志". "c.品名" has
    // no entry and falls back to "品名". "备注" has no prefix and no entry, so it gets an empty title.
    const QString own = detail ? column.mid(2) : column;
    return titles.value(own.toLower(), detail ? own : QString());
}

QSet<QString> DerivedColumnsOf(const QSqlDatabase &db, const QString &table)
{
    QSet<QString> derived;
    for (const TableFieldDef &def : ReadTableFieldDefs(db, table)) {
        const QList<DdlColumn> columns = ColumnsOfField(def);
        // Names from all fields go into one set, so a column derived by two fields appears once.
        for (qsizetype i = 1; i < columns.size(); ++i)  // the first is the field's own column
            derived.insert(columns.at(i).name.toLower());
    }
    return derived;
}
