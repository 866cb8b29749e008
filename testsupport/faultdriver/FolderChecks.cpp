/*
 * Checks a program folder after a piece of work ran with a fault injected. CheckFolder first lets
 * the scenario look at the folder as it was left, then opens the database as the program's start
 * does. It then runs a fixed series of checks and returns the first fault text, or an empty
 * string: SQLite integrity and bill-table consistency, the scenario's own check, files nobody
 * expected, and a fresh bill save followed by the database checks again. Every query goes through
 * the shared CurAdo handle, which OpenProgramDatabase sets and CloseProgramDatabase clears, so the
 * database must be open before any check runs.
 */
#include "FolderChecks.h"

#include "bills/form/BillSave.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/db/MainDatabase.h"
#include "core/db/SqlName.h"
#include "core/db/TableCatalog.h"
#include "core/db/upgrade/MainDatabaseUpgrade.h"
#include "core/errors/CorvaneError.h"
#include "core/files/Leftovers.h"
#include "core/files/PendingFiles.h"
#include "core/globals/PubDm.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>

namespace {

// The single Qt SQL connection name, used both when the database is added and when it is removed.
const QString kConnection = QStringLiteral("fault-driver");

// Runs a statement on CurAdo and collects the first column of every row as text. A failing
// statement throws CorvaneError carrying the SQL, so callers get either the whole list or an
// exception. An empty list means no rows.
QStringList column(const QString &sql)
{
    QStringList values;
    QSqlQuery query(CurAdo);
    if (!query.exec(sql))
        throw CorvaneError(QStringLiteral("语句失败：") + sql);
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

// Returns a description of the first inconsistency found in the database, or an empty string when
// there is none.
QString databaseFaults()
{
    const QStringList integrity = column(QStringLiteral("PRAGMA integrity_check"));
    // SQLite reports a healthy file as exactly one row reading "ok". Any other rows are problem
    // lines and are joined into the fault text.
    if (integrity != QStringList{QStringLiteral("ok")})
        return QStringLiteral("integrity_check: ") + integrity.join(QLatin1Char(' '));
    // Every detail table with its header table (p_tables names the header of a detail); the
    // scenarios check that their own bills have all their lines (imported bills have none).
    QSqlQuery pairs(CurAdo);
    pairs.exec(QStringLiteral("select TableName, coalesce(MainTableName, '') from p_tables"));
    while (pairs.next()) {
        const QString table = pairs.value(0).toString();
        const QString header = pairs.value(1).toString();
        // Tables that p_tables lists but this database lacks are skipped rather than reported.
        if (!IsTableExists(CurAdo, table))
            continue;
        // coalesce turns a NULL MainTableName into '', which marks a header table. In a header
        // table a Refno may appear only once, so any Refno that groups to more than one row is a
        // fault.
        if (header.isEmpty()) {
            if (!column(QStringLiteral("select Refno from %1 group by Refno having count(*) > 1").arg(SqlName(table))).isEmpty())
                return QStringLiteral("two bills with one number in ") + table;
            continue;
        }
        // A detail table whose header table is absent is skipped.
        if (!IsTableExists(CurAdo, header))
            continue;
        // Anti-join: any detail row whose Refno matches no row of its header table is orphaned.
        if (!column(QStringLiteral("select d.id from %1 d where not exists (select 1 from %2 h where h.Refno = d.Refno)")
                        .arg(SqlName(table), SqlName(header)))
                 .isEmpty())
            return QStringLiteral("detail rows without their header in ") + table;
    }
    return {};
}

// Reads a file as UTF-8 lines and drops empty ones. A file that cannot be opened gives an empty
// list.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Lists the files below folder that did not exist before the work (files.txt in refs), that the
// scenario's mayCreate does not allow, and that are not pending images or icons. A missing
// files.txt makes every file count as new. Paths are compared in FilesBelow's relative form.
QString strayFiles(const FaultScenario &scenario, const QString &folder, const QString &refs)
{
    const QStringList before = readLines(QDir(refs).filePath(QStringLiteral("files.txt")));
    QStringList stray;
    for (const QString &file : FilesBelow(folder)) {
        if (before.contains(file) || scenario.mayCreate.contains(file))
            continue;
        // An image or icon that the database names as pending is an expected result of the work,
        // not a stray file.
        if ((file.startsWith(QLatin1String("images/")) || file.startsWith(QLatin1String("icons/")))
            && PendingFiles::isNamed(CurAdo, file))
            continue;
        stray.append(file);
    }
    return stray.isEmpty() ? QString() : QStringLiteral("stray files: ") + stray.join(QLatin1Char(' '));
}

} // namespace

// With asAtStart, the steps run in the program's own start order: an interrupted restore is
// resolved before the file is opened, then leftovers are removed and the upgrade runs. Any failure
// throws CorvaneError.
void OpenProgramDatabase(bool asAtStart)
{
    if (asAtStart)
        ResolveInterruptedRestore();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    if (!OpenDatabaseFile(db, MainDatabaseFile()))
        throw CorvaneError(QStringLiteral("the database cannot be opened"));
    CurAdo = db;
    if (asAtStart) {
        RemoveLeftovers(db);
        if (const MainDatabaseUpgrade upgrade = UpgradeMainDatabase(db, true); !upgrade.error.isEmpty())
            throw CorvaneError(upgrade.error);
        CurAdo = db;
    }
}

// Does nothing when no database is open. The handle is closed and CurAdo is reset before
// removeDatabase, because Qt keeps a connection in use while any QSqlDatabase copy of it is alive.
void CloseProgramDatabase()
{
    if (!CurAdo.isValid())
        return;
    CurAdo.close();
    CurAdo = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnection);
}

// Returns every file below folder, hidden and system files included, as sorted paths relative to
// folder. Directories are not listed, so empty folders never appear.
QStringList FilesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext())
        files.append(root.relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Builds a shipment bill with one header and `lines` detail rows, then saves it through SaveBill.
// It returns empty on success, "refused" when SaveBill returns false, or a failure text. For
// example, lines = 2 gives products P1 and P2 with quantities 1 and 2, both carrying the header's
// RefNo.
QString SaveShipmentBill(const QString &customer, int lines)
{
    DataSet header;
    // The id = -1 filter opens empty datasets that still have the table's columns, ready to append
    // to.
    header.setSql(QStringLiteral("select * from 出货单 where id = -1"));
    DataSet detail;
    detail.setSql(QStringLiteral("select * from 出货单明细 where id = -1"));
    // Cached updates keep the detail rows pending in memory until the save writes them. The
    // failure check below depends on that.
    detail.setCachedUpdates(true);
    try {
        header.open();
        detail.open();
        header.append();
        // Header and detail rows share this number, which the orphan check in databaseFaults
        // relies on.
        const QString refNo = QString::number(GetBillSysNo(CurAdo));
        header.fieldByName(QStringLiteral("RefNo"))->setValue(refNo);
        header.fieldByName(QStringLiteral("NoteName"))->setValue(QStringLiteral("送货单"));
        header.fieldByName(QStringLiteral("Flag"))->setValue(-1);
        header.fieldByName(QStringLiteral("收货单位"))->setValue(customer);
        for (int i = 1; i <= lines; ++i) {
            detail.append();
            detail.fieldByName(QStringLiteral("Refno"))->setValue(refNo);
            detail.fieldByName(QStringLiteral("产品编号"))->setValue(QStringLiteral("P%1").arg(i));
            detail.fieldByName(QStringLiteral("数量"))->setValue(i);
            detail.post();
        }
    } catch (const std::exception &e) {
        // An exception here means SaveBill was never reached.
        return QStringLiteral("failed before the save: ") + QString::fromUtf8(e.what());
    }
    try {
        if (!SaveBill(CurAdo, header, {&detail}))
            return QStringLiteral("refused");
    } catch (const std::exception &e) {
        // Nothing the user typed may be lost: the bill stays in edit, its lines pending.
        const bool kept = header.isEditing() && header.fieldByName(QStringLiteral("收货单位"))->asString() == customer
            && detail.hasPendingUpdates() && detail.recordCount() == lines;
        // Unless the header is still in edit with the customer intact and all `lines` detail rows
        // are still pending, the text starts with "LOST", which CheckFolder passes on at once.
        return (kept ? QStringLiteral("failed: ") : QStringLiteral("LOST what was typed: ")) + QString::fromUtf8(e.what());
    }
    return {};
}

QString CheckFolder(const FaultScenario &scenario, const QString &folder, const QString &refs, const QString &reported)
{
    // A save that lost the user's input is already the verdict, so no further check runs.
    if (reported.contains(QLatin1String("LOST")))
        return reported;
    // beforeStart sees the folder exactly as the work left it, before any start-up recovery
    // touches it.
    if (scenario.beforeStart) {
        if (QString fault = scenario.beforeStart(reported); !fault.isEmpty())
            return QStringLiteral("before the next start: ") + fault;
    }
    try {
        OpenProgramDatabase(true);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    if (QString fault = databaseFaults(); !fault.isEmpty())
        return fault;
    if (QString fault = scenario.check(refs, reported); !fault.isEmpty())
        return fault;
    if (QString fault = strayFiles(scenario, folder, refs); !fault.isEmpty())
        return fault;
    // A new bill saved after recovery shows the folder is still usable. databaseFaults then runs
    // again on the result.
    if (QString fault = SaveShipmentBill(QStringLiteral("后来的单据"), 1); !fault.isEmpty())
        return QStringLiteral("a later save failed: ") + fault;
    return databaseFaults();
}
