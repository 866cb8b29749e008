/*
 * Empties data tables after the user confirms. Base data is a fixed list of three tables. History
 * is every table named in p_tables together with its "明细" companion, leaving out the program's own
 * tables. PurgeData runs all deletes in one transaction. PurgeDataWithConfirmation first refuses
 * while a screen is editing, then asks, purges and makes open screens read the database again.
 */
#include "purge/PurgeData.h"

#include "core/db/AdoFunc.h"
#include "core/db/ShippedSchema.h"
#include "core/db/SqlName.h"
#include "core/db/TableCatalog.h"
#include "core/db/Transaction.h"
#include "core/globals/ScreensOverDatabase.h"
#include "gui/dialogs/MessageSeam.h"

#include <QStringList>

namespace {

QStringList tablesToPurge(const QSqlDatabase &db, bool history)
{
    // The base-data case skips IsProgramTable.
    if (!history)
        return {QStringLiteral("bs_complist"), QStringLiteral("Bs_Customer"), QStringLiteral("Bs_ProdList")};
    QStringList defined;
    // Without a p_tables table the history list is empty and the purge deletes nothing.
    if (IsTableExists(db, QStringLiteral("p_tables")))
        SqlAddPickList(db, QStringLiteral("select TableName from p_tables"), defined);
    // Whatever a definition names, the program's own tables (users, templates, stock, the
    // register...) are never emptied with the bills.
    QStringList tables;
    for (const QString &table : defined) {
        // A row "Sale" yields "Sale" and "Sale明细", each kept only if it is not a program table.
        for (const QString &name : {table, table + QStringLiteral("明细")}) {
            if (!IsProgramTable(name))
                tables.append(name);
        }
    }
    return tables;
}

} // namespace

void PurgeData(const QSqlDatabase &db, bool history)
{
    const QStringList tables = tablesToPurge(db, history);
    Transaction transaction(db);
    for (const QString &table : tables) {
        // Listed tables that do not exist are skipped instead of failing the whole purge.
        if (IsTableExists(db, table))
            ExecTmpQuery(db, QStringLiteral("delete from %1 ").arg(SqlName(table)));
    }
    // commit is reached only after every delete has run.
    transaction.commit();
}

void PurgeDataWithConfirmation(const QSqlDatabase &db, bool history)
{
    // A non-empty refusal from any editing screen stops the purge before the question is asked.
    if (const QString refusal = ScreensOverDatabase::editingRefusal(QStringLiteral("删除数据")); !refusal.isEmpty()) {
        MessageRequest refused;
        refused.icon = QMessageBox::Information;
        refused.title = QStringLiteral("提示");
        refused.text = refusal;
        MessageSeam::ask(refused);
        return;
    }
    MessageRequest question;
    question.icon = QMessageBox::Question;
    question.title = QStringLiteral("确认");
    question.text = QStringLiteral("删除数据之前最好先备份，是否确认删除？");
    question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    // Anything but OK, including closing the box, cancels.
    if (MessageSeam::ask(question) != QMessageBox::Ok)
        return;
    PurgeData(db, history);
    // Open screens read the database again so they stop showing the deleted rows.
    ScreensOverDatabase::readAllAgain();
    MessageRequest done;
    done.icon = QMessageBox::Information;
    done.title = QStringLiteral("提示");
    done.text = QStringLiteral("删除数据完成");
    MessageSeam::ask(done);
}
