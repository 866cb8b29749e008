#include "core/dbfun/BillNumberIndex.h"

#include "core/db/AdoFunc.h"
#include "core/db/SqlName.h"
#include "core/db/TableCatalog.h"
#include "core/errors/CorvaneError.h"

#include <QStringList>

void EnsureUniqueBillNumbers(const QSqlDatabase &db)
{
    if (!IsTableExists(db, QStringLiteral("p_tables")))
        return;
    // Runs at every start: one look-up finds the header tables still without their index and the
    // detail tables that have one (a detail bill has one row per line under its header's number).
    QSqlQuery query = RunStatement(
        db, QStringLiteral("select t.TableName, coalesce(t.MainTableName, '') <> '' from p_tables t"
                           " where exists (select 1 from sqlite_master m where m.type = 'table'"
                           " and m.name = t.TableName collate nocase)"
                           " and (coalesce(t.MainTableName, '') = '') = not exists (select 1 from sqlite_master i"
                           " where i.type = 'index' and i.name = t.TableName || '_RefNo' collate nocase)"));
    QList<std::pair<QString, bool>> tables;
    while (query.next())
        tables.append({query.value(0).toString(), query.value(1).toBool()});
    query.finish();
    for (const auto &[table, detail] : std::as_const(tables)) {
        if (!IsValidSqlName(table))
            continue;
        const QString index = SqlName(table + QStringLiteral("_RefNo"));
        if (detail) {
            ExecTmpQuery(db, QStringLiteral("drop index if exists %1").arg(index));
            continue;
        }
        try {
            ExecTmpQuery(db, QStringLiteral("create unique index if not exists %1 on %2 (RefNo)").arg(index, SqlName(table)));
        } catch (const DatabaseError &) {
            // Numbers stored twice before: nothing to do here but keep the data.
        }
    }
}
