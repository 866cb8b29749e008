/*
 * Defines the fault suite's scenarios, each a prepare, run and check over the program folder named
 * by QUILLET_HOME and the global CurAdo connection. makeScenarios builds the list, FaultScenarios
 * keeps it in a function-local static, and FindFaultScenario searches it by name. Checks compare
 * database counts or file bytes with reference copies kept under refs, then pass "is the new
 * state" and "is the old state" to honest or honestWhenRenamed, which judge them against the
 * reported outcome. Archives, packages and database files are inspected on connections of their
 * own, so CurAdo is never switched.
 */
#include "FaultScenario.h"
#include "FolderChecks.h"

#include "backup/DatabaseBackup.h"
#include "bills/history/ShopOrderImport.h"
#include "designer/model/DesignFieldRows.h"
#include "designer/screen/TemplateOperations.h"
#include "backup/DatabaseRestore.h"
#include "purge/PurgeData.h"

#include "core/archive/PasswordArchive.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/db/MainDatabase.h"
#include "core/db/TableCatalog.h"
#include "core/db/upgrade/MainDatabaseUpgrade.h"
#include "core/db/upgrade/SchemaUpgrade.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/PubDm.h"
#include "core/import/BillSheetImport.h"
#include "core/package/PackageFile.h"
#include "core/spreadsheet/SheetCell.h"
#include "core/spreadsheet/SpreadsheetFile.h"
#include "core/spreadsheet/XlsxSheetWriter.h"

#include "PreviousVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

// archiveHasDatabase unpacks backups with this password, so it must match what BackupDatabase
// writes for the check to find any database.
const QString kBackupPassword = QStringLiteral("vorp");
// Report text honestWhenRenamed looks for, meaning the new file was written but its flush could
// not be confirmed.
const QString kUnflushed = QStringLiteral("已写入，但未能确认保存到磁盘");

// QUILLET_HOME is set by the driver to the program folder before any scenario step runs, so
// relative names land inside that folder.
QString file(const QString &relative)
{
    return QDir(QString::fromUtf8(qgetenv("QUILLET_HOME"))).filePath(relative);
}

// A missing or unreadable file reads as empty: two missing files compare equal, and the pkgimport
// check tests for empty to spot a missing picture.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write throws, so a prepare step stops instead of leaving half a file behind.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw CorvaneError(QStringLiteral("cannot write ") + path);
}

// Runs on CurAdo, so it reads whichever database the driver opened for the current step.
qint64 count(const QString &sql)
{
    return SelTableIntValue(CurAdo, sql);
}

void exec(const QString &sql, const QVariantList &params = {})
{
    ExecTmpQuery(CurAdo, sql, params);
}

// Produces the "ok" or "failed: <reason>" form that honest tests with startsWith.
QString reportOf(bool ok, const QString &reason)
{
    return ok ? QStringLiteral("ok") : QStringLiteral("failed: ") + reason;
}

// Which schema the database on `db` has: 0 for the previous version's whole, 1 for this
// version's whole, -1 for anything between (a mix) or a database that cannot be read.
int wholeSchemaVersion(const QSqlDatabase &db)
{
    // Any read that throws, such as a missing table, falls through to -1.
    try {
        const int version = DatabaseSchemaVersion(db);
        const bool column = IsTableFieldsExists(db, QStringLiteral("银行转帐单"), QStringLiteral("业务类型"));
        const qint64 definitions = SelTableIntValue(db, QStringLiteral("select count(*) from p_TableFields where FieldName = '业务类型'"));
        const qint64 ticks = SelTableIntValue(db, QStringLiteral("select count(*) from p_NoteCntlList where RefNo = '1005' and DbFieldName = '业务类型'"));
        // The OLD1 row is inserted by the upgrade scenario's prepare and must survive in either
        // whole state.
        const bool old = SelTableIntValue(db, QStringLiteral("select count(*) from 银行转帐单 where RefNo = 'OLD1'")) == 1;
        const qint64 voucherColumns = SelTableIntValue(
            db, QStringLiteral("select count(*) from pragma_table_info('银行转帐单') where name in ('托收凭据名称', '附寄单证张数', '备注')"));
        const qint64 voucherDefinitions = SelTableIntValue(
            db, QStringLiteral("select count(*) from p_TableFields where RefNo = '101' and FieldName in ('托收凭据名称', '附寄单证张数', '备注')"));
        // A lost OLD1 row means lost data, so the answer is -1 whatever the schema looks like.
        if (!old)
            return -1;
        if (version == 0 && !column && definitions == 0 && ticks == 0 && voucherColumns == 0 && voucherDefinitions == 0)
            return 0;
        // Example: an upgraded file needs the program's version, the column, one definition, four
        // ticks, three voucher columns and three voucher definitions; the column without its
        // definition gives -1.
        if (version == ProgramSchemaVersion() && column && definitions == 1 && ticks == 4 && voucherColumns == 3
            && voucherDefinitions == 3)
            return 1;
    } catch (const std::exception &) {
    }
    return -1;
}

// wholeSchemaVersion of a database file, opened on a connection of its own.
int wholeSchemaVersionOf(const QString &path)
{
    int version = -1;
    {
        // A separate connection name keeps CurAdo untouched, and the inner block ends the handle
        // before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema-check"));
        if (OpenDatabaseFile(db, path))
            version = wholeSchemaVersion(db);
        db.close();
    }
    // Called only after the block, when no handle refers to the connection any more.
    QSqlDatabase::removeDatabase(QStringLiteral("schema-check"));
    return version;
}

// The outcome must match the report: success means the new state, failure the old one.
QString honest(const QString &reported, bool isNew, bool isOld)
{
    // When neither state holds, the check fails whatever was reported.
    if (!isNew && !isOld)
        return QStringLiteral("neither the old nor the complete new state");
    // Example: "ok" with the old state fails here, and "failed: x" with the new state fails below.
    if (reported.startsWith(QLatin1String("ok")) && !isNew)
        return QStringLiteral("reported success, but the work is not there");
    if (reported.startsWith(QLatin1String("failed")) && !isOld)
        return QStringLiteral("reported failure, but the work was done (") + reported + QLatin1Char(')');
    // An empty report, as after a kill, passes whenever either state holds, as does a report
    // starting with neither word.
    return {};
}

// As above for work that writes a new file by a rename: a failed flush of the folder comes after
// the new file took its place, so a failure saying so must find the new file whole.
QString honestWhenRenamed(const QString &reported, bool isNew, bool isOld)
{
    // Once the file has taken its place, only the new state is acceptable for this report; isOld
    // does not count.
    if (reported.contains(kUnflushed))
        return isNew ? QString() : QStringLiteral("said written but unconfirmed, and the new file is not there");
    return honest(reported, isNew, isOld);
}

// Exports go to a folder of the user's, which no start of the program cleans: only the next
// export into it may take away what an interrupted one left there.
const QString kExportFolder = QStringLiteral("exports");

// Path of a file in the exports folder under the program folder.
QString exported(const QString &name)
{
    return file(kExportFolder + QLatin1Char('/') + name);
}

// The next export into the folder, after the start: it must succeed.
QString laterExport(const std::function<bool()> &exportOnce)
{
    // Runs inside the check, after the next start; the file it writes is listed in the scenario's
    // mayCreate.
    return exportOnce() ? QString() : QStringLiteral("the next export into the folder failed");
}

// The designer's template: the shipped cheque; its first field and its horizontal offset change.
const QString kDesignRefNo = QStringLiteral("1001");

int firstFieldTag()
{
    // The lowest Tag among the template's fields; prepare, run and check each look it up again, so
    // they agree on the field while the set of tags stays the same.
    return int(SelTableIntValue(CurAdo, QStringLiteral("select min(Tag) from p_NoteCntlList where RefNo = ?"), {kDesignRefNo}));
}

// Three shop orders, T1..T3, as a shop writes its order list.
const QByteArray kShopOrders = QByteArray("订单编号,收货人姓名,收货地址,联系电话,宝贝标题\r\n"
                                          "T1,张三,北京市1号,010-1,货品一\r\n"
                                          "T2,李四,上海市2号,021-2,货品二\r\n"
                                          "T3,王五,广州市3号,020-3,货品三\r\n");

// Three rows "<word>1".."<word>3" under one header, as the grid export writes them.
SheetWriteResult writeExportRows(const QString &path, const QString &word)
{
    // Rows word1/100, word2/200 and word3/300 under the two-column header.
    QList<QList<SheetCell>> rows;
    for (int i = 1; i <= 3; ++i)
        rows.append({SheetCell::text(word + QString::number(i)), SheetCell::number(i * 100)});
    return WriteXlsxSheet(path, {QStringLiteral("名称"), QStringLiteral("金额")}, rows);
}

bool exportHolds(const QString &path, const QString &word)
{
    try {
        const SheetData sheet = SpreadsheetFile(path).sheet(QStringLiteral("Sheet1"));
        // Four rows are the header and three data rows; row 3 must carry word + "3" and 300, and
        // the old and new sheets use different words.
        return sheet.rowCount() == 4 && sheet.cell(3, 0).toText() == word + QLatin1Char('3')
               && sheet.cell(3, 1).numberValue() == 300;
    } catch (const std::exception &) {
        // A missing or unreadable sheet counts as not holding the export.
        return false;
    }
}

// The archive holds an intact database with (or without) the marked goods row.
bool archiveHasDatabase(const QString &archive, bool marked)
{
    // The extracted files go when out leaves scope.
    QTemporaryDir out;
    // A truncated or damaged archive fails to unpack and counts as not holding a database.
    if (!UnZipFiles(archive, out.path(), kBackupPassword))
        return false;
    const QString db = QDir(out.path()).filePath(QStringLiteral("data.db"));
    const QString name = QStringLiteral("archive-check");
    bool found = false;
    {
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Opened read-only so the check cannot change the extracted copy.
        if (OpenDatabaseFile(side, db, DatabaseAccess::ReadOnly)) {
            QSqlQuery q(side);
            // Example: with marked true exactly one MARK row is needed; with marked false any
            // count but one passes; a failed query gives false.
            found = q.exec(QStringLiteral("select count(*) from Bs_ProdList where PartNo = 'MARK'")) && q.next()
                && (q.value(0).toInt() == 1) == marked;
        }
        side.close();
    }
    // Removed after the block, once no handle to it remains.
    QSqlDatabase::removeDatabase(name);
    return found;
}

bool packageSays(const QString &package, const QString &text)
{
    QTemporaryDir out;
    const ArchiveResult unzipped = UnZipFiles(package, out.path(), PackagePassword());
    // A package must hold exactly one entry, the template's XML.
    if (!unzipped || unzipped.names.size() != 1)
        return false;
    const QByteArray xml = bytesOf(QDir(out.path()).filePath(unzipped.names.first()));
    // The XML is decoded as GBK before the search, so Chinese text compares correctly.
    QStringDecoder gbk("GBK");
    const QString decoded = gbk(xml);
    return decoded.contains(text);
}

void seedBills()
{
    // Two shipment bills, passing 2 to SaveShipmentBill, plus one receipt: the old state the purge
    // check counts as two bills, four lines and one receipt.
    for (const QString &customer : {QStringLiteral("甲公司"), QStringLiteral("乙公司")})
        if (const QString fault = SaveShipmentBill(customer, 2); !fault.isEmpty())
            throw CorvaneError(fault);
    exec(QStringLiteral("insert into 收据 (Refno, NoteName, Flag) values ('900001', '收据', -1)"));
}

QList<FaultScenario> makeScenarios()
{
    QList<FaultScenario> list;

    // billsave needs nothing prepared; its bills are told apart by the 账单 prefix of their customer
    // names.
    list.append({QStringLiteral("billsave"), [](const QString &, const QString &) {},
                 [] {
                     int saved = 0;
                     QString why;
                     for (const QString &customer : {QStringLiteral("账单一"), QStringLiteral("账单二")}) {
                         const QString fault = SaveShipmentBill(customer, 3);
                         // A LOST fault is returned at once, without the saved= tail, so the
                         // check's tail test does not find the stored count in it.
                         if (fault.contains(QLatin1String("LOST")))
                             return fault;
                         if (fault.isEmpty())
                             ++saved;
                         else
                             why = fault;
                     }
                     // Example: one save failing gives "<its reason> saved=1"; both succeeding
                     // give "ok saved=2".
                     return (saved == 2 ? QStringLiteral("ok") : why) + QStringLiteral(" saved=%1").arg(saved);
                 },
                 [](const QString &, const QString &reported) -> QString {
                     const qint64 bills = count(QStringLiteral("select count(*) from 出货单 where 收货单位 like '账单%'"));
                     // Each bill is saved with three lines, so a bill stored without all its lines
                     // breaks lines == 3 × bills.
                     if (count(QStringLiteral("select count(*) from 出货单明细 d join 出货单 h on h.Refno = d.Refno "
                                              "where h.收货单位 like '账单%'"))
                         != 3 * bills)
                         return QStringLiteral("a bill without all its lines");
                     // Example: "ok saved=2" needs two bills stored; the empty report after a kill
                     // skips this test.
                     if (!reported.isEmpty() && !reported.endsWith(QStringLiteral("saved=%1").arg(bills)))
                         return QStringLiteral("%1 bills stored, the save said %2").arg(bills).arg(reported);
                     return {};
                 },
                 {}});

    list.append({QStringLiteral("sheetimport"),
                 [](const QString &folder, const QString &) {
                     QList<QList<SheetCell>> rows;
                     for (int i = 1; i <= 3; ++i)
                         rows.append({SheetCell::text(QStringLiteral("导入%1").arg(i)), SheetCell::amount(i * 12300),
                                      SheetCell::date(QDate(2024, 3, i))});
                     const SheetWriteResult written =
                         WriteXlsxSheet(QDir(folder).filePath(QStringLiteral("upload/rows.xlsx")),
                                        {QStringLiteral("收货单位"), QStringLiteral("合计金额"), QStringLiteral("出货日期")}, rows);
                     if (!written.ok)
                         throw CorvaneError(QStringLiteral("cannot write the sheet"));
                 },
                 [] {
                     try {
                         // Any exception becomes a "failed:" report instead of leaving the driver.
                         ImportBillSheet(CurAdo, QString(), QStringLiteral("出货单"), file(QStringLiteral("upload/rows.xlsx")));
                         return QStringLiteral("ok");
                     } catch (const std::exception &e) {
                         return QStringLiteral("failed: ") + QString::fromUtf8(e.what());
                     }
                 },
                 [](const QString &, const QString &reported) {
                     const qint64 rows = count(QStringLiteral("select count(*) from 出货单 where 收货单位 like '导入%'"));
                     // The import must be all or nothing: three rows or none.
                     return honest(reported, rows == 3, rows == 0);
                 },
                 {}});

    list.append({QStringLiteral("purge"), [](const QString &, const QString &) { seedBills(); },
                 [] {
                     try {
                         // A purge that throws is reported as failed, so the check expects the
                         // seeded data to be whole.
                         PurgeData(CurAdo, true);
                         return QStringLiteral("ok");
                     } catch (const std::exception &e) {
                         return QStringLiteral("failed: ") + QString::fromUtf8(e.what());
                     }
                 },
                 [](const QString &, const QString &reported) {
                     // The later save of the check adds one bill after this runs.
                     const qint64 bills = count(QStringLiteral("select count(*) from 出货单"));
                     const qint64 lines = count(QStringLiteral("select count(*) from 出货单明细"));
                     // Each seeded bill has two lines, so any other ratio means a bill lost part
                     // of its lines.
                     if (bills * 2 != lines)
                         return QStringLiteral("bills without all their lines");
                     const qint64 receipts = count(QStringLiteral("select count(*) from 收据"));
                     // New means everything gone; old means the seeded two bills, four lines and
                     // one receipt.
                     return honest(reported, bills == 0 && lines == 0 && receipts == 0,
                                   bills == 2 && lines == 4 && receipts == 1);
                 },
                 {}});

    list.append({QStringLiteral("backup"),
                 [](const QString &folder, const QString &refs) {
                     // The old archive is made before the MARK row exists, so a new backup differs
                     // from it.
                     const QString archive = QDir(folder).filePath(QStringLiteral("backup/old.bak"));
                     const ArchiveResult old = BackupDatabase(MainDatabaseFile(), archive);
                     if (!old)
                         throw CorvaneError(old.reason);
                     // Kept outside the folder as the byte-for-byte reference for the old archive.
                     QFile::copy(archive, QDir(refs).filePath(QStringLiteral("old.bak")));
                     exec(QStringLiteral("insert into Bs_ProdList (PartNo, PartName, Unit) values ('MARK', '标记', '个')"));
                 },
                 [] {
                     // Writes over the same archive path the prepare step used.
                     const ArchiveResult result = BackupDatabase(MainDatabaseFile(), file(QStringLiteral("backup/old.bak")));
                     return reportOf(result.ok, result.reason);
                 },
                 [](const QString &refs, const QString &reported) {
                     const QString archive = file(QStringLiteral("backup/old.bak"));
                     // Old means unchanged bytes; new needs changed bytes and an intact database
                     // holding the MARK row.
                     const bool old = bytesOf(archive) == bytesOf(QDir(refs).filePath(QStringLiteral("old.bak")));
                     return honestWhenRenamed(reported, !old && archiveHasDatabase(archive, true), old);
                 },
                 {}});

    list.append({QStringLiteral("restore"),
                 [](const QString &folder, const QString &) {
                     // The backup is made while MARK exists and the row is then deleted, so a
                     // restore brings it back.
                     exec(QStringLiteral("insert into Bs_ProdList (PartNo, PartName, Unit) values ('MARK', '标记', '个')"));
                     const ArchiveResult made =
                         BackupDatabase(MainDatabaseFile(), QDir(folder).filePath(QStringLiteral("backup/marked.bak")));
                     if (!made)
                         throw CorvaneError(made.reason);
                     exec(QStringLiteral("delete from Bs_ProdList where PartNo = 'MARK'"));
                     // Group read is added so the check can tell whether a restore kept the file's
                     // mode.
                     QFile::setPermissions(MainDatabaseFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
                 },
                 [] {
                     const RestoreResult result = RestoreDatabase(file(QStringLiteral("backup/marked.bak")), CurAdo);
                     // Only the Restored outcome counts as success.
                     return reportOf(result.outcome == RestoreResult::Restored, result.reason);
                 },
                 [](const QString &, const QString &reported) -> QString {
                     // The expected set also holds ReadUser and WriteUser, which Qt reports
                     // alongside the owner flags when the current user owns the file.
                     if (QFileInfo(MainDatabaseFile()).permissions() != (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                                         | QFile::ReadUser | QFile::WriteUser))
                         return QStringLiteral("the database file lost its mode");
                     const qint64 marked = count(QStringLiteral("select count(*) from Bs_ProdList where PartNo = 'MARK'"));
                     // One MARK row is the restored state, none the old one.
                     return honest(reported, marked == 1, marked == 0);
                 },
                 {}});

    // The start on a database of the previous version: a copy kept beside it, then the upgrade.
    list.append({QStringLiteral("upgrade"),
                 [](const QString &, const QString &) {
                     // The database is closed before its file is replaced by the previous
                     // version's and is opened again afterwards.
                     CloseProgramDatabase();
                     WritePreviousVersionDatabase(MainDatabaseFile());
                     OpenProgramDatabase(false);
                     // OLD1 is the row wholeSchemaVersion requires in both whole states.
                     exec(QStringLiteral("insert into 银行转帐单 (RefNo, NoteName, NoteTypeName, Flag, 收款人名称, 金额)"
                                         " values ('OLD1', '托收凭证', '托收凭证', -1, '旧公司', 88)"));
                 },
                 [] {
                     const MainDatabaseUpgrade upgrade = UpgradeMainDatabase(CurAdo, true);
                     if (!upgrade.error.isEmpty())
                         return reportOf(false, upgrade.error);
                     // A file SQLite could open for reading only is used as it is, with the
                     // start's read-only warning: no upgrade, and none claimed. A read that fails
                     // here stops the start with its message, as the program's error handler does.
                     try {
                         // A database opened for reading only reports failure with the start's
                         // warning instead of claiming an upgrade.
                         if (IsReadOnlyDatabase(CurAdo))
                             return reportOf(false, ReadOnlyDatabaseWarning());
                         // Success only when the schema version equals the program's.
                         return reportOf(DatabaseSchemaVersion(CurAdo) == ProgramSchemaVersion(), QStringLiteral("not upgraded"));
                     } catch (const std::exception &e) {
                         return reportOf(false, QString::fromUtf8(e.what()));
                     }
                 },
                 [](const QString &, const QString &) -> QString {
                     // After the next start the database must be fully upgraded, whatever the run
                     // reported.
                     if (wholeSchemaVersion(CurAdo) != 1)
                         return QStringLiteral("the next start did not finish the upgrade");
                     // Copy number 0 is the file listed in mayCreate, and it must be a whole
                     // previous-version database.
                     if (wholeSchemaVersionOf(UpgradeCopyPath(MainDatabaseFile(), 0)) != 0)
                         return QStringLiteral("no whole copy of the previous version's database beside it");
                     return {};
                 },
                 {QStringLiteral("data/data.db.before-upgrade-v0")},
                 [](const QString &reported) -> QString {
                     // Before the next start either whole version may be left behind, but a
                     // reported success needs the upgraded one.
                     const int version = wholeSchemaVersionOf(MainDatabaseFile());
                     if (version < 0)
                         return QStringLiteral("neither the previous version's database nor the upgraded one");
                     if (reported.startsWith(QLatin1String("ok")) && version != 1)
                         return QStringLiteral("reported success, but the database is not upgraded");
                     return {};
                 }});

    list.append({QStringLiteral("pkgimport"),
                 [](const QString &folder, const QString &refs) {
                     // The package is exported from the current template, so importing it later
                     // brings back the current captions and picture.
                     const QString package = QDir(folder).filePath(QStringLiteral("download/cheque.pnt"));
                     const ArchiveResult made = GetXmlFileByNote(CurAdo, QStringLiteral("支票"), package, PackagePassword());
                     if (!made)
                         throw CorvaneError(made.reason);
                     const QString picture = QDir(folder).filePath(QStringLiteral("images/cheque.jpg"));
                     // The current picture is kept in refs as the expected result of the import.
                     QFile::copy(picture, QDir(refs).filePath(QStringLiteral("new.jpg")));
                     // Here the template is older: other captions and another picture.
                     exec(QStringLiteral("update p_NoteCntlList set CtlCName = CtlCName || '旧' where RefNo = '1001'"));
                     // Captions get an 旧 suffix and the picture gets extra bytes, so the old state
                     // differs from what the package holds.
                     writeBytes(picture, bytesOf(picture) + QByteArray("OLD PICTURE"));
                 },
                 [] {
                     try {
                         const PackageFileImport result = InputPackageFile(
                             CurAdo, file(QStringLiteral("download/cheque.pnt")),
                             {QStringLiteral("admin"), [](const QString &) { return true; }});
                         // Success is taken to mean the import names a template.
                         return reportOf(!result.noteName.isEmpty(), result.failure);
                     } catch (const std::exception &e) {
                         return QStringLiteral("failed: ") + QString::fromUtf8(e.what());
                     }
                 },
                 [](const QString &refs, const QString &reported) -> QString {
                     // The package is good: a full disk or a failed write is no bad file.
                     if (reported.contains(QStringLiteral("文件格式错误")))
                         return QStringLiteral("a good package was refused as a bad file: ") + reported;
                     // The import must leave exactly one template of that name, never a duplicate.
                     if (count(QStringLiteral("select count(*) from p_NoteList where NoteName = '支票'")) != 1)
                         return QStringLiteral("the template is not there once");
                     // The RefNo is looked up by template name instead of using the shipped 1001.
                     const QString refNo = SelTableStringValue(CurAdo, QStringLiteral("select RefNo from p_NoteList where NoteName = '支票'"));
                     const qint64 fields = count(QStringLiteral("select count(*) from p_NoteCntlList where RefNo = '%1'").arg(refNo));
                     const qint64 oldFields = count(
                         QStringLiteral("select count(*) from p_NoteCntlList where RefNo = '%1' and CtlCName like '%旧'").arg(refNo));
                     const QString picture = file(QStringLiteral("images/")
                                                  + SelTableStringValue(CurAdo, QStringLiteral("select ImgFile from p_NoteList where NoteName = '支票'")));
                     const QByteArray bytes = bytesOf(picture);
                     const QByteArray fresh = bytesOf(QDir(refs).filePath(QStringLiteral("new.jpg")));
                     if (bytes.isEmpty())
                         return QStringLiteral("the template's picture is missing");
                     // Example: new means 15 fields with no 旧 suffix and the reference picture;
                     // old means all 15 suffixed and the picture with the appended bytes; seven
                     // suffixed is neither.
                     const bool isNew = fields == 15 && oldFields == 0 && bytes == fresh;
                     const bool isOld = fields == 15 && oldFields == 15 && bytes == fresh + QByteArray("OLD PICTURE");
                     return honest(reported, isNew, isOld);
                 },
                 {}});

    list.append({QStringLiteral("pkgexport"),
                 [](const QString &folder, const QString &refs) {
                     QDir(folder).mkpath(kExportFolder);
                     const QString package = QDir(folder).filePath(kExportFolder + QStringLiteral("/cheque.pnt"));
                     // The old package is exported into the exports folder and kept in refs before
                     // the captions change.
                     const ArchiveResult made = GetXmlFileByNote(CurAdo, QStringLiteral("支票"), package, PackagePassword());
                     if (!made)
                         throw CorvaneError(made.reason);
                     QFile::copy(package, QDir(refs).filePath(QStringLiteral("old.pnt")));
                     // The 新 suffix lets packageSays tell a new package from the old one.
                     exec(QStringLiteral("update p_NoteCntlList set CtlCName = CtlCName || '新' where RefNo = '1001'"));
                 },
                 [] {
                     const ArchiveResult result =
                         GetXmlFileByNote(CurAdo, QStringLiteral("支票"), exported(QStringLiteral("cheque.pnt")), PackagePassword());
                     return reportOf(result.ok, result.reason);
                 },
                 [](const QString &refs, const QString &reported) {
                     const QString package = exported(QStringLiteral("cheque.pnt"));
                     const bool old = bytesOf(package) == bytesOf(QDir(refs).filePath(QStringLiteral("old.pnt")));
                     // New needs changed bytes and XML that holds 新; unchanged bytes are the old
                     // state.
                     if (QString fault = honestWhenRenamed(reported, !old && packageSays(package, QStringLiteral("新")), old);
                         !fault.isEmpty())
                         return fault;
                     // Whatever the interrupted export left, a later export into the same folder
                     // must still succeed.
                     return laterExport([] {
                         return bool(GetXmlFileByNote(CurAdo, QStringLiteral("支票"), exported(QStringLiteral("later.pnt")),
                                                      PackagePassword()));
                     });
                 },
                 {QStringLiteral("exports/later.pnt")}});
    list.append({QStringLiteral("sheetexport"),
                 [](const QString &folder, const QString &refs) {
                     QDir(folder).mkpath(kExportFolder);
                     const QString sheet = QDir(folder).filePath(kExportFolder + QStringLiteral("/rows.xlsx"));
                     // The old sheet holds 旧 rows, the new one 新 rows, so exportHolds can tell
                     // them apart.
                     if (!writeExportRows(sheet, QStringLiteral("旧")))
                         throw CorvaneError(QStringLiteral("cannot write the sheet"));
                     QFile::copy(sheet, QDir(refs).filePath(QStringLiteral("old.xlsx")));
                 },
                 [] {
                     const SheetWriteResult written = writeExportRows(exported(QStringLiteral("rows.xlsx")), QStringLiteral("新"));
                     return reportOf(written.ok, written.reason);
                 },
                 [](const QString &refs, const QString &reported) {
                     const QString sheet = exported(QStringLiteral("rows.xlsx"));
                     // Unchanged bytes mean the old sheet is still in place.
                     const bool old = bytesOf(sheet) == bytesOf(QDir(refs).filePath(QStringLiteral("old.xlsx")));
                     if (QString fault = honestWhenRenamed(reported, !old && exportHolds(sheet, QStringLiteral("新")), old);
                         !fault.isEmpty())
                         return fault;
                     // The later sheet goes to later.xlsx, which mayCreate allows.
                     return laterExport([] { return bool(writeExportRows(exported(QStringLiteral("later.xlsx")), QStringLiteral("后"))); });
                 },
                 {QStringLiteral("exports/later.xlsx")}});

    list.append({QStringLiteral("designsave"),
                 [](const QString &, const QString &) {
                     // Known old values: offset 0 and x 100 on the first field, which the check's
                     // old state expects.
                     exec(QStringLiteral("update p_NoteList set Xmove = 0 where RefNo = ?"), {kDesignRefNo});
                     exec(QStringLiteral("update p_NoteCntlList set Ctlx = 100 where RefNo = ? and Tag = ?"),
                          {kDesignRefNo, firstFieldTag()});
                 },
                 [] {
                     // As the designer's 保存 does: the template's row and the page's fields.
                     DataSet header;
                     header.setSql(QStringLiteral("select * from p_NoteList where RefNo = '%1'").arg(kDesignRefNo));
                     DesignFieldRows rows;
                     int tag = 0;
                     try {
                         // Failures before the save are reported separately and leave the stored
                         // template as it was.
                         tag = firstFieldTag();
                         header.open();
                         if (!rows.open(kDesignRefNo))
                             return QStringLiteral("failed before the save: no template");
                         // The new x of 321 is only staged in rows until the save writes it.
                         rows.setValues(tag, {{QStringLiteral("Ctlx"), 321}});
                         header.edit();
                         // The header row is put in edit with the new offset of 7.
                         header.fieldByName(QStringLiteral("Xmove"))->setValue(7);
                     } catch (const std::exception &e) {
                         return QStringLiteral("failed before the save: ") + QString::fromUtf8(e.what());
                     }
                     try {
                         // The field rows are written through the callback that save receives.
                         TemplateOperations(CurAdo).save(header, [&rows] { rows.write(); });
                     } catch (const std::exception &e) {
                         // What was typed stays: the row in edit with its offset, the fields unsaved.
                         const bool kept = header.isEditing() && header.fieldByName(QStringLiteral("Xmove"))->asInteger() == 7
                             && rows.hasUnsavedChanges() && rows.integer(tag, QStringLiteral("Ctlx")) == 321;
                         // kept means the typed offset and field value survive the failure, so the
                         // user could save again.
                         return (kept ? QStringLiteral("failed: ") : QStringLiteral("LOST what was typed: ")) + QString::fromUtf8(e.what());
                     }
                     // After a successful save the rows must count as clean; otherwise the run
                     // reports a failure with that reason.
                     return rows.hasUnsavedChanges() ? QStringLiteral("failed: saved, but the fields count as unsaved") : QStringLiteral("ok");
                 },
                 [](const QString &, const QString &reported) {
                     const qint64 offset = count(QStringLiteral("select Xmove from p_NoteList where RefNo = '%1'").arg(kDesignRefNo));
                     const qint64 x = SelTableIntValue(CurAdo, QStringLiteral("select Ctlx from p_NoteCntlList where RefNo = ? and Tag = ?"),
                                                       {kDesignRefNo, firstFieldTag()});
                     const qint64 fields = count(QStringLiteral("select count(*) from p_NoteCntlList where RefNo = '%1'").arg(kDesignRefNo));
                     // New means offset 7, x 321 and all 15 fields; old means offset 0, x 100 and
                     // 15 fields.
                     return honest(reported, offset == 7 && x == 321 && fields == 15, offset == 0 && x == 100 && fields == 15);
                 },
                 {}});

    list.append({QStringLiteral("shopimport"),
                 [](const QString &folder, const QString &) {
                     // The CSV holds orders T1..T3, and one company row with bSelf 1 and kdDefault
                     // 1 is added.
                     writeBytes(QDir(folder).filePath(QStringLiteral("upload/orders.csv")), kShopOrders);
                     exec(QStringLiteral("insert into bs_complist (bSelf, compname, contact, compaddr, phone, kdDefault)"
                                         " values (1, '本公司', '发货员', '深圳市1号', '0755-1', 1)"));
                 },
                 [] {
                     try {
                         // A fixed date keeps the run independent of the current day.
                         const ShopOrderImport made =
                             ImportShopOrders(CurAdo, ReadShopOrderFile(file(QStringLiteral("upload/orders.csv"))), QDate(2024, 5, 1));
                         // Success only when exactly three waybills were made.
                         return made.refNos.size() == 3 ? QStringLiteral("ok")
                                                        : QStringLiteral("failed: %1 waybills made").arg(made.refNos.size());
                     } catch (const std::exception &e) {
                         return QStringLiteral("failed: ") + QString::fromUtf8(e.what());
                     }
                 },
                 [](const QString &, const QString &reported) {
                     const qint64 made = count(QStringLiteral("select count(*) from 快递单 where 淘宝订单号 in ('T1', 'T2', 'T3')"));
                     // The import must be all or nothing: three waybills or none.
                     return honest(reported, made == 3, made == 0);
                 },
                 {}});
    return list;
}

} // namespace

const QList<FaultScenario> &FaultScenarios()
{
    // Built on the first call; FindFaultScenario returns pointers into this list, which stays
    // alive until the program ends.
    static const QList<FaultScenario> scenarios = makeScenarios();
    return scenarios;
}

const FaultScenario *FindFaultScenario(const QString &name)
{
    // The first scenario with a matching name wins; null when none matches, which main reports as
    // an unknown scenario.
    for (const FaultScenario &scenario : FaultScenarios())
        if (scenario.name == name)
            return &scenario;
    return nullptr;
}
