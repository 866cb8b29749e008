#include "core/db/upgrade/MainDatabaseUpgrade.h"

#include "core/db/MainDatabase.h"
#include "core/db/upgrade/SchemaUpgrade.h"
#include "core/errors/CorvaneError.h"

MainDatabaseUpgrade UpgradeMainDatabase(QSqlDatabase &db, bool alone)
{
    const QString path = MainDatabaseFile();
    MainDatabaseUpgrade outcome;
    int version = 0;
    try {
        version = DatabaseSchemaVersion(db);
    } catch (const CorvaneError &e) {
        outcome.error = UpgradeFailureText(path, e.message());
        return outcome;
    }
    if (version > ProgramSchemaVersion()) {
        if (!OpenDatabaseFile(db, path, DatabaseAccess::ReadOnly))
            outcome.error = QStringLiteral("不能连接数据库，请检查数据库设置");
        else
            outcome.notice = NewerDatabaseWarning(path, version);
        return outcome;
    }
    // A file that cannot be written is read as it is (the start warns that it is read-only).
    if (version == ProgramSchemaVersion() || IsReadOnlyDatabase(db))
        return outcome;
    // Another program may be writing into the file the copy is taken from, or go on with the
    // old schema under the new one.
    if (!alone) {
        outcome.error = QStringLiteral("数据库需要升级到本版本，但另一个Quillet程序正在使用它。"
                                       "请先关闭其他的Quillet程序，再启动本程序。");
        return outcome;
    }
    const SchemaUpgradeResult upgraded = UpgradeSchema(db, path, UpgradeCopy::Keep);
    if (upgraded.outcome == SchemaUpgradeResult::Failed)
        outcome.error = UpgradeFailureText(path, upgraded.reason);
    return outcome;
}
