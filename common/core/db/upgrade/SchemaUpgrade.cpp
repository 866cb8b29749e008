/*
 * Reads the schema version a database records, compares it with the last step's version and brings
 * an older database forward. UpgradeSchema can first copy the file beside itself. It then runs
 * every step above the recorded version and writes the new number inside one transaction. Any
 * CorvaneError becomes a Failed result carrying its message. The two text builders format what the
 * user is shown for a newer database or a failed upgrade.
 */
#include "core/db/upgrade/SchemaUpgrade.h"

#include "core/db/AdoFunc.h"
#include "core/db/Transaction.h"
#include "core/db/upgrade/SchemaUpgradeSteps.h"
#include "core/errors/CorvaneError.h"
#include "core/files/DurableFile.h"

#include <QDir>

int DatabaseSchemaVersion(const QSqlDatabase &db)
{
    return int(SelTableIntValue(db, QStringLiteral("PRAGMA user_version")));
}

int ProgramSchemaVersion()
{
    const QList<SchemaUpgradeStep> &steps = SchemaUpgradeSteps();
    // With no steps the program's version is 0, which matches a database that recorded none.
    return steps.isEmpty() ? 0 : steps.last().version;
}

QString UpgradeCopyPath(const QString &database, int version)
{
    // The name carries the version upgraded from, e.g. "data.db.before-upgrade-v1" for version 1,
    // so upgrades from different versions leave separate copies.
    return database + QStringLiteral(".before-upgrade-v%1").arg(version);
}

SchemaUpgradeResult UpgradeSchema(const QSqlDatabase &db, const QString &path, UpgradeCopy copy)
{
    SchemaUpgradeResult result;
    try {
        result.from = DatabaseSchemaVersion(db);
        const int target = ProgramSchemaVersion();
        if (result.from == target) {
            result.outcome = SchemaUpgradeResult::Current;
            return result;
        }
        if (result.from > target) {
            result.outcome = SchemaUpgradeResult::Newer;
            return result;
        }
        // The database is idle (no transaction), so the file on the disk is all of it.
        if (copy == UpgradeCopy::Keep) {
            if (const QString problem = CopyFileDurably(path, UpgradeCopyPath(path, result.from), 0600); !problem.isEmpty()) {
                result.reason = QStringLiteral("无法保存数据库的副本：%1").arg(problem);
                return result;
            }
        }
        // The steps start only after the copy is written, so the copy holds the file as it was
        // before any step.
        Transaction transaction(db);
        for (const SchemaUpgradeStep &step : SchemaUpgradeSteps())
            if (step.version > result.from)
                step.apply(db);
        // The new number is written inside the same transaction as the steps, so it rises only
        // together with their changes.
        ExecTmpQuery(db, QStringLiteral("PRAGMA user_version = %1").arg(target));
        transaction.commit();
        result.outcome = SchemaUpgradeResult::Upgraded;
    } catch (const CorvaneError &e) {
        result.outcome = SchemaUpgradeResult::Failed;
        result.reason = e.message();
    }
    return result;
}

QString NewerDatabaseWarning(const QString &path, int version)
{
    return QStringLiteral("数据库文件%1由较新版本的Quillet建立（数据库版本%2，本程序只认识到版本%3）。"
                          "为了不损坏其中的数据，本程序只读打开它：单据可以查看和打印，但不能保存。"
                          "请使用新版本的程序。")
        .arg(QDir::toNativeSeparators(path))
        .arg(version)
        .arg(ProgramSchemaVersion());
}

QString UpgradeFailureText(const QString &path, const QString &reason)
{
    return QStringLiteral("数据库文件%1无法升级到本版本，数据库未改变：%2。"
                          "请排除原因后重新启动程序，启动时会再次升级。")
        .arg(QDir::toNativeSeparators(path), reason);
}
