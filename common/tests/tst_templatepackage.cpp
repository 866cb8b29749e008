/*
 * Exercises template packages end to end. A template is built in a fresh program folder and
 * exported with GetXmlFileByNote or ExportPrintNoteStyle into a store that outlives the folders.
 * The package is checked with unzip and Python, imported into another fresh folder, and compared
 * with the source column by column through the sqlite3 shell. freshFolder must run before anything
 * touches CurAdo or m_folder, and exportedPackage leaves the source folder open, so tests call
 * freshFolder again before importing. Crafted packages come from craftedPackage, failing imports
 * are judged by comparing snapshot() before and after, and cleanup drops the folder and every
 * installed handler after each test.
 */
#include "BuiltFolders.h"
#include "TestProgramFolder.h"
#include "MessageScript.h"
#include "ExternalTool.h"
#include "SqliteShell.h"
#include "helpers/TestFiles.h"

#include "core/archive/PasswordArchive.h"
#include "core/db/AdoFunc.h"
#include "core/db/Transaction.h"
#include "core/dbfun/BillTableDdl.h"
#include "core/globals/PubDm.h"
#include "core/package/PackageFile.h"
#include "core/package/PackageFormatError.h"
#include "core/package/StagedFile.h"
#include "core/crypto/Des.h"
#include "core/template/PictureSize.h"
#include "core/template/TemplateStore.h"
#include "core/text/GbkCodec.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/dialogs/FileDialogSeam.h"
#include "gui/package/ExportPrintNoteStyle.h"
#include "gui/package/GetPrintNoteFromFile.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Markup characters, quotes, a placeholder's own text, a separator and a character GBK has no
// form for: all must come back as they were.
const QString kNoteName = QStringLiteral("工行\"支票\" & <转账> 'A' **x偏移** 😀/1");
// The entry name expected for kNoteName: quotes and markup stay, the emoji and slash near the end
// show up as underscores, and .xml is appended.
const QString kEntryName = QStringLiteral("工行\"支票\" & <转账> 'A' **x偏移** __1.xml");
const QString kCategory = QStringLiteral("工行支票");
const QString kMainTable = QStringLiteral("测试表");
const QString kDetailTable = QStringLiteral("测试表明细");
const QString kPicture = QStringLiteral("票样&1");
const QString kIcon = QStringLiteral("图标 1");

// Columns of a template's fields as the sqlite3 shell reads them, in print order.
const QString kFieldColumns = QStringLiteral(
    "Tag,ParentId,CtlCName,DbFieldName,FieldEditType,quote(Ctlx),CtlY,CtlW,CtlH,CtlFontName,xAlign,yAlign,"
    "NeedShow,NeedPrint,CaptionVisible,MultiLine,SumField,InitType,DropDownName,DropDownLevel,DropRelComp,"
    "PickListName,pickSetFields,CheckRaidioCols,DigitalCount,FitParam,hex(CtlType),GridTitleH,GridLineNum,"
    "hex(GridCal),readOnly,bEditDisplay");

// A 16 x 16 red BMP written as the template's icon file. Its bytes are compared after import.
QByteArray bitmap()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The package's entries as Python's zipfile reads them with `password`: GBK names (no UTF-8
// flag), the XML decoded strictly as GBK and parsed by Python's own XML reader.
const char *pythonPackageReader = R"(
import json, re, sys, zipfile
import xml.etree.ElementTree as ET
z = zipfile.ZipFile(sys.argv[1])
entries = z.infolist()
info = entries[0]
name = info.filename if info.flag_bits & 0x800 else info.filename.encode('cp437').decode('gbk')
text = z.read(info, pwd=sys.argv[2].encode()).decode('gbk')
root = ET.fromstring(re.sub(r'^<\?xml[^>]*\?>', '', text))
print(json.dumps({'count': len(entries), 'utf8': bool(info.flag_bits & 0x800), 'name': name,
                  'declaration': text.splitlines()[0], 'NoteName': root.findtext('NoteName'),
                  'GridCal': root.find('Components')[1].findtext('GridCal'),
                  'tables': [t.findtext('TableName') + ':' + t.findtext('Type') for t in root.find('Tables')]}))
)";

// Sorted names of everything in a folder, hidden entries included, so any stray or half-written
// file changes the listing.
QStringList folderListing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Template packages: export, the archive as other tools read it, import into a fresh program
// folder, refusal of crafted packages and all-or-nothing imports.
class TestTemplatePackage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_store; // packages outlive the program folders
    // Replaced by each freshFolder call and dropped in cleanup.
    std::unique_ptr<TestProgramFolder> m_folder;

    QString stored(const QString &name) const { return m_store.filePath(name); }
    // Runs SQL through the sqlite3 shell rather than the program's connection and joins the output
    // lines with newlines. Within a row, the columns appear separated by |, as the expected values
    // show.
    QString shell(const QString &sql) const
    {
        return SqliteShellRows(m_folder->databasePath(), sql).join(QLatin1Char('\n'));
    }

    // A fresh program folder with the shipped text templates.
    void freshFolder()
    {
        // The old folder is destroyed before the new one is built, so the two never exist at once.
        m_folder.reset();
        m_folder = std::make_unique<TestProgramFolder>();
        const QDir shipped(ShippedFolder() + QStringLiteral("/xml"));
        // Copies the shipped xml templates into the new folder before its database is opened.
        for (const QString &name : shipped.entryList(QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(name), m_folder->file(QStringLiteral("xml/") + name)));
        m_folder->openDatabase();
        // With the shipped formats gone, p_NoteList holds only what a test adds or imports.
        // Several checks select from p_NoteList with no filter and expect a single row.
        m_folder->removeShippedFormats();
        // The current user for saves. importFile also passes tester.
        sCurUserId = QStringLiteral("tester");
    }

    // Inserts the table into p_tables and its fields into p_TableFields, with seqno counting from
    // 1. Each field list holds name, type, length, smalltype, BigType, CheckItems and Type, in
    // that order. It then builds the real table and requires BuildBillTable to report Done.
    void defineTable(const QString &refNo, const QString &table, const QList<QStringList> &fields)
    {
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p_tables (RefNo, TableName) values (?, ?)"), {refNo, table});
        int seq = 0;
        for (const QStringList &f : fields) {
            ExecTmpQuery(CurAdo,
                         QStringLiteral("insert into p_TableFields (RefNo, seqno, FieldName, FieldType, LEN, "
                                        "smalltype, BigType, CheckItems, Type) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {refNo, ++seq, f[0], f[1], f[2].toInt(), f[3], f[4], f[5], f[6].toInt()});
        }
        QCOMPARE(int(BuildBillTable(CurAdo, table, false).outcome), int(BillTableOutcome::Done));
    }

    // Adds a placed field of the given edit kind at x = 10 + tag % 100, y 20, size 120 x 24: tag
    // 1000 lands at x 10, tag 1001 at x 11. The caption carries markup characters. Unset counts
    // become 0, while counts already set are kept.
    static TemplateField &field(TemplateDocument &document, int tag, const QString &kind, const QString &column)
    {
        TemplateField &row = document.addField(EditKindIndex(GetEditType(kind)));
        row.tag = tag;
        row.caption = column + QStringLiteral(" & <标题>");
        row.dbFieldName = column;
        row.placed = true;
        row.rect = PictureRect::fromRect(QRect(10 + tag % 100, 20, 120, 24));
        for (std::optional<int> *count : {&row.checkRadioCols, &row.digitalCount, &row.fitParam, &row.gridTitleH, &row.gridLineNum})
            *count = count->value_or(0);
        return row;
    }

    // Saves a template with NewTemplateDocument's defaults under the given name and category, for
    // tests that only need another format to be present.
    static void addTemplate(const QString &name, const QString &category)
    {
        TemplateDocument document = NewTemplateDocument(CurAdo, QStringLiteral("x"), QDate(2024, 1, 1));
        document.note.noteName = name;
        document.note.noteNameType = category;
        SaveTemplate(CurAdo, document);
    }

    // A template with two data tables, a picture, an icon and fields of several kinds.
    void makeTemplate(const QString &name)
    {
        // Main table 901 has four fields. The round trip later expects the column 性别_女 VARCHAR(1),
        // made from the checkbox field's items 男 ; 女.
        defineTable(QStringLiteral("901"), kMainTable,
                    {{QStringLiteral("金额"), QStringLiteral("金额"), QStringLiteral("0"), QStringLiteral("小写拆分"),
                      QStringLiteral("合并+拆分"), QString(), QStringLiteral("0")},
                     {QStringLiteral("付款日期"), QStringLiteral("日期"), QStringLiteral("0"), QString(),
                      QStringLiteral("大写合并"), QString(), QStringLiteral("0")},
                     {QStringLiteral("性别"), QStringLiteral("复选框"), QStringLiteral("2"), QString(), QString(),
                      QStringLiteral("男 ; 女"), QStringLiteral("1")},
                     {QStringLiteral("名称&<x>"), QStringLiteral("字符型"), QStringLiteral("40"), QString(),
                      QString(), QString(), QStringLiteral("0")}});
        defineTable(QStringLiteral("902"), kDetailTable,
                    {{QStringLiteral("数量"), QStringLiteral("整数"), QStringLiteral("0"), QString(), QString(),
                      QString(), QStringLiteral("0")}});
        // A 64 x 40 JPEG at 200 x 100 dpi. The round trip expects xDpi 200 and yDpi 100 from it.
        writeFile(m_folder->file(QStringLiteral("images/") + kPicture + QStringLiteral(".jpg")), JfifJpeg(64, 40, 200, 100));
        writeFile(m_folder->file(QStringLiteral("icons/") + kIcon + QStringLiteral(".bmp")), bitmap());

        TemplateDocument document = NewTemplateDocument(CurAdo, QStringLiteral("maker"), QDate(2024, 3, 9));
        TemplateNote &note = document.note;
        note.noteName = name;
        note.noteNameType = kCategory;
        note.noteType = QStringLiteral("支票");
        note.dataTableName = kMainTable;
        note.detailTableName = kDetailTable;
        // Offsets of 1.5 and -2.25 mm check that fractions and signs survive the trip.
        note.xMove = Millimetres(1.5);
        note.yMove = Millimetres(-2.25);
        note.imgFile = kPicture + QStringLiteral(".jpg");
        note.imgEnc = 0;
        // tWidth and tHeight hold arbitrary text here; only storePaperSize puts enciphered sizes
        // into them.
        note.tWidth = QStringLiteral("a1b2c3");
        note.tHeight = QStringLiteral("d4e5f6");
        note.smallpic = kIcon + QStringLiteral(".bmp");
        note.area = QStringLiteral("广东");
        note.bankName = QStringLiteral("工商银行");

        // Four fields: amount field 1000, grid 500, editor column 1001 placed inside the grid
        // through parentId, and unplaced field 1002. Tests that count p_NoteCntlList rows expect
        // these four.
        field(document, 1000, QStringLiteral("小写金额"), QStringLiteral("金额"));
        TemplateField &grid = field(document, 500, QStringLiteral("表格"), kDetailTable);
        grid.gridLineNum = 3;
        grid.gridTitleH = 18;
        // A grid formula with CR LF, a tab and markup. The field columns read it through hex, so
        // it is compared byte for byte after the trip.
        grid.gridCal = QStringLiteral("金额 =单价 *数量\r\n\t<下一行>");
        TemplateField &column = field(document, 1001, QStringLiteral("编辑器"), QStringLiteral("数量"));
        column.parentId = 500;
        column.sumField = QStringLiteral("是");
        TemplateField &unplaced = field(document, 1002, QStringLiteral("等距字符串"), QStringLiteral("名称&<x>"));
        unplaced.placed = false;
        unplaced.textForm = QStringLiteral("  %s  ");
        unplaced.readOnly = 1;
        SaveTemplate(CurAdo, document);
    }

    // The template's paper: 8.5 x 3.25 inches, enciphered under its picture's name.
    static void storePaperSize()
    {
        // The key comes from the picture's file name, so the size reads back only under that name.
        // Every p_NoteList row is updated, and the tests that call this hold a single template.
        const QString key = PictureSizeKey(kPicture + QStringLiteral(".jpg"));
        ExecTmpQuery(CurAdo, QStringLiteral("update p_NoteList set tWidth = ?, tHeight = ?"),
                     {DesEncryStrHex(InchesText(8.5), key), DesEncryStrHex(InchesText(3.25), key)});
    }

    // Single quotes in the name are doubled for the SQL literal. Rows come in autoid order, so two
    // folders compare line by line.
    QString fieldRows(const QString &name) const
    {
        return shell(QStringLiteral("select %1 from p_NoteCntlList where RefNo = (select RefNo from p_NoteList "
                                    "where NoteName = '%2') order by autoid")
                         .arg(kFieldColumns, QString(name).replace('\'', QLatin1String("''"))));
    }

    // The table's field definitions in seqno order, joined through p_tables by table name.
    QString definitionRows(const QString &table) const
    {
        return shell(QStringLiteral("select b.seqno, b.FieldName, b.FieldType, b.LEN, b.smalltype, b.BigType, "
                                    "b.CheckItems, b.Type from p_tables a join p_TableFields b on a.RefNo = b.RefNo "
                                    "where a.TableName = '%1' order by b.seqno")
                         .arg(table));
    }

    // The state an import must leave alone when it fails: every row of the tables it writes,
    // the schema, the counter and the picture folders.
    QString snapshot() const
    {
        // All statements run in one shell call. Listings of images, icons and the folder root are
        // appended, so a file left behind also counts as a change.
        return shell(QStringLiteral("select * from p_NoteList; select * from p_NoteCntlList; select * from p_tables; "
                                    "select * from p_TableFields; select * from s_ui; select * from Bs_SysSet; "
                                    "select name, sql from sqlite_master order by name"))
            + folderListing(m_folder->file(QStringLiteral("images"))).join(QLatin1Char(','))
            + folderListing(m_folder->file(QStringLiteral("icons"))).join(QLatin1Char(','))
            + folderListing(m_folder->path()).join(QLatin1Char(','));
    }

    // A package of the template made in a fresh source folder, kept outside any program folder.
    QString exportedPackage(const QString &name, const QString &file)
    {
        // The package lands in the store, which survives when m_folder is replaced. On failure the
        // reason is logged and an empty path is returned for the caller to check.
        freshFolder();
        makeTemplate(name);
        const QString package = stored(file);
        const ArchiveResult written = GetXmlFileByNote(CurAdo, name, package, PackagePassword());
        if (!written)
            qWarning() << written.reason;
        return written ? package : QString();
    }

    QString importFile(const QString &file)
    {
        // Imports as user tester with a callback that returns true for any text it is given. Only
        // the imported name is returned, and it is empty when the import did not happen.
        return InputPackageFile(CurAdo, file, {QStringLiteral("tester"), [](const QString &) { return true; }}).noteName;
    }

    // The package XML with one text replaced, as a package zipped by the zip tool.
    QString craftedPackage(const QString &package, const QString &from, const QString &to)
    {
        // Unzips with the package password, decodes the first entry as GBK, replaces every
        // occurrence of from, and re-encodes as GBK. Any failed step gives an empty path,
        // including from not appearing in the XML. A row whose text no longer matches the export
        // therefore fails, instead of silently testing an unchanged package.
        QTemporaryDir work;
        const ArchiveResult unzipped = UnZipFiles(package, work.path(), PackagePassword());
        if (!unzipped)
            return {};
        const QString xmlPath = QDir(work.path()).filePath(unzipped.names.first());
        QString xml = fromGbk(readFile(xmlPath));
        if (!xml.contains(from))
            return {};
        writeFile(QDir(work.path()).filePath(QStringLiteral("crafted.xml")), toGbk(xml.replace(from, to)));
        const QString crafted = stored(QStringLiteral("crafted.pnt"));
        // zip adds to an existing archive, so the old crafted.pnt is removed first. zip runs
        // inside the work folder, so the entry is stored under the bare name crafted.xml.
        QFile::remove(crafted);
        const ToolRun zip = runTool(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-P"), PackagePassword(),
                                                            crafted, QStringLiteral("crafted.xml")},
                                    work.path());
        return zip.exitCode == 0 ? crafted : QString();
    }

private Q_SLOTS:
    // The store must exist before any test writes a package into it.
    void init() { QVERIFY(m_store.isValid()); }
    void cleanup()
    {
        // Clears the handlers that tests install, so a fake dialog or opener cannot answer in the
        // next test. The folder is dropped last.
        MessageSeam::setHandler({});
        FileDialogSeam::setHandler({});
        DesktopOpener::setHandler({});
        m_folder.reset();
    }

    void packageOpensWithOtherTools()
    {
        const QString package = exportedPackage(kNoteName, QStringLiteral("one.pnt"));
        QVERIFY(!package.isEmpty());
        // The package must pass unzip's integrity test with the right password and fail it with a
        // wrong one, so the entry is encrypted.
        QCOMPARE(runTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), QStringLiteral("-P"), PackagePassword(), package})
                     .exitCode,
                 0);
        QVERIFY(runTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), QStringLiteral("-P"), QStringLiteral("wrong"), package})
                    .exitCode
                != 0);

        // The Python reader looks only at the first entry, so the count check makes sure there is
        // no other.
        const ToolRun run = runPython(pythonPackageReader, {package, PackagePassword()});
        QVERIFY2(run.exitCode == 0, run.errors.constData());
        const QJsonObject seen = QJsonDocument::fromJson(run.output).object();
        QCOMPARE(seen.value("count").toInt(), 1);
        QCOMPARE(seen.value("utf8").toBool(), true); // the name reads right in every archive tool
        QCOMPARE(seen.value("name").toString(), kEntryName);
        QCOMPARE(seen.value("declaration").toString(), QStringLiteral("<?xml version=\"1.0\" encoding=\"GBK\"?>"));
        QCOMPARE(seen.value("NoteName").toString(), kNoteName);
        QCOMPARE(seen.value("GridCal").toString(), QStringLiteral("金额 =单价 *数量\r\n\t<下一行>"));
        QCOMPARE(seen.value("tables").toVariant().toStringList(),
                 QStringList({kMainTable + QStringLiteral(":0"), kDetailTable + QStringLiteral(":1")}));
    }

    void emptyPasswordUsesTheKey()
    {
        // This export only builds the source folder and template; the file it writes is not used.
        exportedPackage(QStringLiteral("无密码"), QStringLiteral("unused.pnt"));
        const QString package = stored(QStringLiteral("key.pnt"));
        QVERIFY(GetXmlFileByNote(CurAdo, QStringLiteral("无密码"), package, QString()));
        // After an export with an empty password, Python reads the entry with EmptyPasswordKey, so
        // that key is what the entry is encrypted with.
        const ToolRun run = runPython(pythonPackageReader, {package, EmptyPasswordKey()});
        QVERIFY2(run.exitCode == 0, run.errors.constData());
        QCOMPARE(QJsonDocument::fromJson(run.output).object().value("NoteName").toString(), QStringLiteral("无密码"));
        QCOMPARE(EmptyPasswordKey().size(), 10);

        // What the bulk export writes imports again.
        freshFolder();
        QCOMPARE(importFile(package), QStringLiteral("无密码"));
        // All four fields made by makeTemplate arrive.
        QCOMPARE(shell(QStringLiteral("select count(*) from p_NoteCntlList")), QStringLiteral("4"));
    }

    // DefNote marks the kind's default category: a re-import over a format keeps it, an import
    // into a kind without a default makes it the default, and one into a kind that has another
    // default leaves that alone.
    void importKeepsTheKindsDefault()
    {
        const QString package = exportedPackage(QStringLiteral("乙"), QStringLiteral("d.pnt"));
        // The kind is read in the source folder, so the same NoteType can then be cleared in the
        // fresh folder.
        const QString kind = shell(QStringLiteral("select NoteType from p_NoteList where NoteName = '乙'"));
        const auto defNote = [this] { return shell(QStringLiteral("select \"default\", DefNote from p_NoteList where NoteName = '乙'")); };

        freshFolder();
        // Deleting every format of the kind leaves the kind without a default.
        ExecTmpQuery(CurAdo, QStringLiteral("delete from p_NoteList where NoteType = ?"), {kind});
        QCOMPARE(importFile(package), QStringLiteral("乙"));
        // The shell prints "default" and DefNote joined by |.
        QCOMPARE(defNote(), QStringLiteral("是|1"));
        QCOMPARE(importFile(package), QStringLiteral("乙"));
        QCOMPARE(defNote(), QStringLiteral("是|1"));

        freshFolder();
        ExecTmpQuery(CurAdo, QStringLiteral("delete from p_NoteList where NoteType = ?"), {kind});
        // 丁, in another category, is already marked as the kind's default.
        TemplateDocument other = NewTemplateDocument(CurAdo, QStringLiteral("x"), QDate(2024, 1, 1));
        other.note.noteName = QStringLiteral("丁");
        other.note.noteNameType = QStringLiteral("别的分类");
        other.note.noteType = kind;
        other.note.defNote = 1;
        SaveTemplate(CurAdo, other);
        QCOMPARE(importFile(package), QStringLiteral("乙"));
        QCOMPARE(defNote(), QStringLiteral("是|0"));
        QCOMPARE(shell(QStringLiteral("select DefNote from p_NoteList where NoteName = '丁'")), QStringLiteral("1"));
    }

    void exportReplacesAnOldFileWhole()
    {
        exportedPackage(QStringLiteral("甲"), QStringLiteral("unused.pnt"));
        const QString package = stored(QStringLiteral("old.pnt"));
        writeFile(stored(QStringLiteral("other.txt")), "other");
        // old.pnt starts as an encrypted zip holding other.txt. Exporting over it must leave only
        // the template's entry, not add that entry to the old one.
        QVERIFY(ZipFileLists({stored(QStringLiteral("other.txt"))}, package, PackagePassword()));
        QVERIFY(GetXmlFileByNote(CurAdo, QStringLiteral("甲"), package, PackagePassword()));
        const ToolRun run = runPython(pythonPackageReader, {package, PackagePassword()});
        QCOMPARE(QJsonDocument::fromJson(run.output).object().value("count").toInt(), 1);

        // Exporting a template that does not exist fails, and the existing package must read
        // exactly as it did before.
        QVERIFY(!GetXmlFileByNote(CurAdo, QStringLiteral("没有这个"), package, PackagePassword()));
        QCOMPARE(runPython(pythonPackageReader, {package, PackagePassword()}).output, run.output);
    }

    void roundTripIntoAFreshFolder()
    {
        const QString package = exportedPackage(kNoteName, QStringLiteral("trip.pnt"));
        QVERIFY(!package.isEmpty());
        // Everything is captured from the source folder before freshFolder discards it.
        const QString sourceFields = fieldRows(kNoteName);
        const QStringList sourceColumns = SqliteShellColumns(m_folder->databasePath(), kMainTable);
        const QString sourceDefinition = definitionRows(kMainTable);
        const QString sourceNote = shell(QStringLiteral("select NoteName, NoteNameType, NoteType, DataTablename, "
                                                        "DetailTableName, Xmove, Ymove, tWidth, tHeight, ImgFile, ImgEnc, "
                                                        "smallpic, Area, BankName, ReviseBy, ReviseDate from p_NoteList"));
        const QByteArray picture = readFile(m_folder->file(QStringLiteral("images/") + kPicture + QStringLiteral(".jpg")));
        const QByteArray icon = readFile(m_folder->file(QStringLiteral("icons/") + kIcon + QStringLiteral(".bmp")));
        const QString firstXml = QString::fromUtf8(runPython(pythonPackageReader, {package, PackagePassword()}).output);

        freshFolder();
        // The fresh folder has no main table yet, so the columns compared later must have been
        // created by the import.
        QVERIFY(!IsTableExistsInShell());
        QCOMPARE(importFile(package), kNoteName);

        QCOMPARE(shell(QStringLiteral("select NoteName, NoteNameType, NoteType, DataTablename, DetailTableName, Xmove, "
                                      "Ymove, tWidth, tHeight, ImgFile, ImgEnc, smallpic, Area, BankName, ReviseBy, "
                                      "ReviseDate from p_NoteList")),
                     sourceNote);
        // These columns are not in sourceNote. default is expected as 是, and xDpi 200 and yDpi 100
        // match the densities the picture was made with.
        QCOMPARE(shell(QStringLiteral("select \"default\", xDpi, yDpi, DpiUnit from p_NoteList")),
                 QStringLiteral("是|200|100|1"));
        QCOMPARE(fieldRows(kNoteName), sourceFields);
        QCOMPARE(readFile(m_folder->file(QStringLiteral("images/") + kPicture + QStringLiteral(".jpg"))), picture);
        QCOMPARE(readFile(m_folder->file(QStringLiteral("icons/") + kIcon + QStringLiteral(".bmp"))), icon);
        QCOMPARE(SqliteShellColumns(m_folder->databasePath(), kMainTable), sourceColumns);
        QVERIFY(SqliteShellColumns(m_folder->databasePath(), kMainTable).contains(QStringLiteral("性别_女 VARCHAR(1)")));
        QCOMPARE(definitionRows(kMainTable), sourceDefinition);
        // The detail table's definition records the main table it belongs to.
        QCOMPARE(shell(QStringLiteral("select MainTableName from p_tables where TableName = '%1'").arg(kDetailTable)),
                 kMainTable);
        // A single s_ui row for admin on tab 1, pointing at the new template's RefNo and captioned
        // with the category.
        QCOMPARE(shell(QStringLiteral("select UserId, TabNo, ModId = (select RefNo from p_NoteList), Caption from s_ui")),
                 QStringLiteral("admin|1|1|") + kCategory);

        // Exported again, the package says the same.
        const QString again = stored(QStringLiteral("again.pnt"));
        // Exporting the imported copy must give the same Python reading, so nothing was lost or
        // altered on the way in.
        QVERIFY(GetXmlFileByNote(CurAdo, kNoteName, again, PackagePassword()));
        QCOMPARE(QString::fromUtf8(runPython(pythonPackageReader, {again, PackagePassword()}).output), firstXml);
    }

    void replacingAsksAndKeepsTheNumber()
    {
        const QString package = exportedPackage(QStringLiteral("乙"), QStringLiteral("b.pnt"));
        freshFolder();
        // Another default format of the category is already here.
        addTemplate(QStringLiteral("丙"), kCategory);

        // MessageScript records the messages shown and supplies the answers queued with answer().
        // With none queued, this first import must ask nothing.
        MessageScript script;
        QCOMPARE(GetPrintNoteFromFile(CurAdo, package), QStringLiteral("乙"));
        QVERIFY(script.shown().isEmpty());
        // With 丙 already the category's default, the imported 乙 is not made the default.
        QCOMPARE(shell(QStringLiteral("select \"default\" from p_NoteList where NoteName = '乙'")), QStringLiteral("否"));
        const QString number = shell(QStringLiteral("select RefNo from p_NoteList where NoteName = '乙'"));
        // Changes the template's field rows and adds a data row to the bill table, to show what a
        // replacement overwrites and what it keeps.
        ExecTmpQuery(CurAdo, QStringLiteral("update p_NoteCntlList set CtlCName = 'changed'"));
        ExecTmpQuery(CurAdo, QStringLiteral("insert into \"测试表\" (NoteName) values ('kept')"));
        const QString before = snapshot();

        // Declining returns an empty name after exactly one question, and the state must match the
        // snapshot exactly.
        script.answer(QMessageBox::No);
        QCOMPARE(GetPrintNoteFromFile(CurAdo, package), QString());
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().title, QStringLiteral("询问"));
        QCOMPARE(script.shown().first().text, QStringLiteral("该单据已经存在，要覆盖吗？"));
        QCOMPARE(script.shown().first().icon, QMessageBox::Question);
        QCOMPARE(snapshot(), before);

        script.answer(QMessageBox::Yes);
        // Accepting keeps the RefNo and replaces all four field rows, so none still reads changed.
        // It adds no second s_ui or p_tables row and keeps the bill's data row.
        QCOMPARE(GetPrintNoteFromFile(CurAdo, package), QStringLiteral("乙"));
        QCOMPARE(shell(QStringLiteral("select RefNo from p_NoteList where NoteName = '乙'")), number);
        QCOMPARE(shell(QStringLiteral("select count(*), sum(CtlCName = 'changed') from p_NoteCntlList")),
                 QStringLiteral("4|0"));
        QCOMPARE(shell(QStringLiteral("select count(*) from s_ui")), QStringLiteral("1"));
        QCOMPARE(shell(QStringLiteral("select count(*) from p_tables where TableName = '测试表'")), QStringLiteral("1"));
        QCOMPARE(shell(QStringLiteral("select NoteName from \"测试表\"")), QStringLiteral("kept"));
    }

    // The picture takes a free name when its own is taken (by another file, or by the template
    // being replaced), and the stored paper size reads back under the name it got.
    void importedPictureKeepsItsPaperSize_data()
    {
        QTest::addColumn<QString>("clash");
        QTest::addColumn<int>("imports");
        QTest::addColumn<QString>("storedName");
        // Traced for one template: the first import takes the plain name; the second finds it held
        // by the template it replaces and takes _2; the third finds _2 held and the plain name
        // free again. With a foreign file under the plain name, the first import takes _2 and the
        // second, replacing itself, takes _3.
        QTest::newRow("name free") << "none" << 1 << kPicture + ".jpg";
        QTest::newRow("another picture of that name") << "foreign" << 1 << kPicture + "_2.jpg";
        QTest::newRow("over its own template") << "none" << 2 << kPicture + "_2.jpg";
        QTest::newRow("over its own template again") << "none" << 3 << kPicture + ".jpg";
        QTest::newRow("foreign picture, then over itself") << "foreign" << 2 << kPicture + "_3.jpg";
    }
    void importedPictureKeepsItsPaperSize()
    {
        QFETCH(QString, clash);
        QFETCH(int, imports);
        QFETCH(QString, storedName);
        freshFolder();
        makeTemplate(QStringLiteral("甲"));
        // The size is stored under the original picture name before export. The import must leave
        // it readable under whatever name the picture gets.
        storePaperSize();
        const QString package = stored(QStringLiteral("size.pnt"));
        QVERIFY(GetXmlFileByNote(CurAdo, QStringLiteral("甲"), package, PackagePassword()));

        freshFolder();
        const QByteArray foreign = JfifJpeg(30, 30, 96, 96);
        if (clash == QLatin1String("foreign"))
            writeFile(m_folder->file(QStringLiteral("images/") + kPicture + QStringLiteral(".jpg")), foreign);
        // Repeated imports of the same package each replace the previous one, since importFile's
        // callback returns true.
        for (int i = 0; i < imports; ++i)
            QCOMPARE(importFile(package), QStringLiteral("甲"));

        const QStringList note = shell(QStringLiteral("select ImgFile, tWidth, tHeight from p_NoteList")).split(QLatin1Char('|'));
        QCOMPARE(note.value(0), storedName);
        QCOMPARE(StoredPictureInches(note.value(1), note.value(0)), 8.5);
        QCOMPARE(StoredPictureInches(note.value(2), note.value(0)), 3.25);
        QVERIFY(QFile::exists(m_folder->file(QStringLiteral("images/") + storedName)));
        if (clash == QLatin1String("foreign"))
            QCOMPARE(readFile(m_folder->file(QStringLiteral("images/") + kPicture + QStringLiteral(".jpg"))), foreign);
        // The replaced pictures are gone: one picture of the template is left beside the foreign one.
        QCOMPARE(folderListing(m_folder->file(QStringLiteral("images"))).size(), clash == QLatin1String("foreign") ? 2 : 1);
    }

    // A picture that gives no paper size can only print with the size the package stores:
    // without one the package is refused, saying where to set it, and nothing is written.
    void packagePictureWithoutUsablePaper_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<bool>("storedSize");
        QTest::addColumn<bool>("imported");
        QByteArray noDensity = JfifJpeg(64, 40, 96, 96);
        // Offset 6 must hold the JFIF identifier. The five bytes from offset 13 are then the APP0
        // density unit and the two densities.
        Q_ASSERT(noDensity.mid(6, 5) == QByteArray("JFIF\0", 5));
        noDensity.replace(13, 5, QByteArray(5, '\0'));  // no unit, densities 0: a phone photo's header
        const QByteArray screenDensity = JfifJpeg(2000, 100, 72, 72);  // 706 mm wide
        QTest::newRow("no density, size stored") << noDensity << true << true;
        QTest::newRow("no density, no size stored") << noDensity << false << false;
        QTest::newRow("72 dpi photo, size stored") << screenDensity << true << true;
        QTest::newRow("72 dpi photo, no size stored") << screenDensity << false << false;
        // 64 x 40 pixels at 200 x 100 dpi give their own paper size, so this picture imports
        // without a stored one.
        QTest::newRow("scan density, no size stored") << JfifJpeg(64, 40, 200, 100) << false << true;
    }
    void packagePictureWithoutUsablePaper()
    {
        QFETCH(QByteArray, picture);
        QFETCH(bool, storedSize);
        QFETCH(bool, imported);
        freshFolder();
        makeTemplate(QStringLiteral("己"));
        // The chosen picture overwrites the one makeTemplate wrote, so the export carries it.
        writeFile(m_folder->file(QStringLiteral("images/") + kPicture + QStringLiteral(".jpg")), picture);
        if (storedSize)
            storePaperSize();
        const QString package = stored(QStringLiteral("paper.pnt"));
        QVERIFY(GetXmlFileByNote(CurAdo, QStringLiteral("己"), package, PackagePassword()));

        freshFolder();
        // Taken in the target folder, before any import is tried.
        const QString before = snapshot();
        if (imported) {
            QCOMPARE(importFile(package), QStringLiteral("己"));
            if (storedSize) {
                const QStringList note = shell(QStringLiteral("select ImgFile, tWidth from p_NoteList")).split(QLatin1Char('|'));
                // The stored 8.5 inches reads back under the picture's name.
                QCOMPARE(StoredPictureInches(note.value(1), note.value(0)), 8.5);
            }
            return;
        }
        try {
            importFile(package);
            QFAIL("imported");
        } catch (const PackageFormatError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("没有可用的纸张尺寸")) && error.message().contains(kPicture)
                         && error.message().endsWith(QStringLiteral("请在导出它的程序的设计界面重新选择背景图片，填写纸张的实际尺寸，再导出这个单据格式")),
                     qPrintable(error.message()));
        }
        QCOMPARE(snapshot(), before);
    }

    // A package whose kind is not defined here brings the kind along, with its tables.
    void unknownKindIsCreated()
    {
        freshFolder();
        makeTemplate(QStringLiteral("报销甲"));
        // A kind that a fresh folder does not define.
        ExecTmpQuery(CurAdo, QStringLiteral("update p_NoteList set NoteType = '报销单'"));
        const QString package = stored(QStringLiteral("kind.pnt"));
        QVERIFY(GetXmlFileByNote(CurAdo, QStringLiteral("报销甲"), package, PackagePassword()));
        freshFolder();
        QCOMPARE(importFile(package), QStringLiteral("报销甲"));
        // The new s_PrintType row names both tables, has SubTableCount 1 and holds the highest
        // PageNo.
        QCOMPARE(shell(QStringLiteral("select PrintName, MainTableName, DtlTableName, SubTableCount,"
                                      " PageNo = (select max(PageNo) from s_PrintType) from s_PrintType where PrintName = '报销单'")),
                 QStringLiteral("报销单|%1|%2|1|1").arg(kMainTable, kDetailTable));
        QCOMPARE(shell(QStringLiteral("select NoteType from p_NoteList")), QStringLiteral("报销单"));
        // Imported again: the kind is not made twice.
        QCOMPARE(importFile(package), QStringLiteral("报销甲"));
        // A second import must not create the kind again.
        QCOMPARE(shell(QStringLiteral("select count(*) from s_PrintType where PrintName = '报销单'")), QStringLiteral("1"));
    }

    void craftedPackageIsRefused_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The exported XML writes & as &amp;, so the search text must use that form.
        const QString picture = QStringLiteral("<imgName>票样&amp;1</imgName>");
        const QString icon = QStringLiteral("<img2Name>") + kIcon + QStringLiteral("</img2Name>");
        // Picture and icon names that would place a file outside images or icons.
        QTest::newRow("picture leaves images") << picture << QStringLiteral("<imgName>../../evil</imgName>");
        QTest::newRow("picture in a sub-folder") << picture << QStringLiteral("<imgName>sub/evil</imgName>");
        QTest::newRow("icon is a backslash path") << icon << QStringLiteral("<img2Name>..\\..\\evil</img2Name>");
        QTest::newRow("icon is ..") << icon << QStringLiteral("<img2Name>..</img2Name>");
        // Names that would break a quoted SQL identifier, an unknown field type, and table names
        // the program keeps for itself.
        QTest::newRow("table name with a quote")
            << QStringLiteral("<TableName>测试表明细</TableName>")
            << QStringLiteral("<TableName>x\"; drop table p_NoteList; --</TableName>");
        QTest::newRow("column name with a quote")
            << QStringLiteral("<FieldName>数量</FieldName>") << QStringLiteral("<FieldName>数'量</FieldName>");
        QTest::newRow("unknown field type") << QStringLiteral("<FieldType>整数</FieldType>")
                                            << QStringLiteral("<FieldType>blob</FieldType>");
        QTest::newRow("main table with a bracket")
            << QStringLiteral("<DataTableName>测试表</DataTableName>")
            << QStringLiteral("<DataTableName>测试表]</DataTableName>");
        QTest::newRow("bills kept in the users' table")
            << QStringLiteral("<DataTableName>测试表</DataTableName>") << QStringLiteral("<DataTableName>bs_user</DataTableName>");
        QTest::newRow("table defined as the goods table")
            << QStringLiteral("<TableName>测试表明细</TableName>") << QStringLiteral("<TableName>Bs_ProdList</TableName>");
        // The picture is stored as hex text after <imgfile>; ZZ makes it no hex at all.
        QTest::newRow("picture is no hex") << QStringLiteral("<imgfile>FFD8") << QStringLiteral("<imgfile>ZZD8");
        QTest::newRow("position is no number") << QStringLiteral("<Ctlx>10</Ctlx>") << QStringLiteral("<Ctlx>ten</Ctlx>");
        QTest::newRow("no template name") << QStringLiteral("<NoteName>丁</NoteName>")
                                          << QStringLiteral("<NoteName> </NoteName>");
        // Renaming the root's opening tag leaves a document that is not a package.
        QTest::newRow("no package document") << QStringLiteral("<PrintNote>") << QStringLiteral("<Other>");
    }

    void craftedPackageIsRefused()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        const QString package = exportedPackage(QStringLiteral("丁"), QStringLiteral("d.pnt"));
        freshFolder();
        // craftedPackage touches only the store and a temporary folder, so the snapshot below is
        // of the untouched target folder.
        const QString crafted = craftedPackage(package, from, to);
        QVERIFY(!crafted.isEmpty());
        const QString before = snapshot();
        QVERIFY_THROWS_EXCEPTION(PackageFormatError, importFile(crafted));
        QCOMPARE(snapshot(), before);
        // m_folder->file with .. points one level above the program folder, where an escaping
        // picture or icon would land.
        for (const QString &evil : {QStringLiteral("../evil.jpg"), QStringLiteral("../evil.bmp")})
            QVERIFY(!QFileInfo::exists(m_folder->file(evil)));
    }

    // The package XML saved again by an editor in UTF-8, declared so (or marked by the byte
    // order mark), zipped by the zip tool: it imports as the package did. Declared UTF-8 but
    // holding GBK bytes, it is refused saying so.
    void resavedInUtf8Imports_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<bool>("byteOrderMark");
        QTest::addColumn<bool>("gbkBytes");
        QTest::newRow("declared UTF-8") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << false << false;
        QTest::newRow("declared utf8, single quotes") << "<?xml version='1.0' encoding='utf8'?>" << false << false;
        QTest::newRow("byte order mark, no encoding") << "<?xml version=\"1.0\"?>" << true << false;
        QTest::newRow("declared UTF-8, GBK inside") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << false << true;
    }

    void resavedInUtf8Imports()
    {
        QFETCH(QString, declaration);
        QFETCH(bool, byteOrderMark);
        QFETCH(bool, gbkBytes);
        const QString package = exportedPackage(kNoteName, QStringLiteral("utf8.pnt"));
        QVERIFY(!package.isEmpty());
        const QString sourceFields = fieldRows(kNoteName);
        freshFolder();
        QTemporaryDir work;
        const ArchiveResult unzipped = UnZipFiles(package, work.path(), PackagePassword());
        QVERIFY(unzipped);
        QString xml = fromGbk(readFile(QDir(work.path()).filePath(unzipped.names.first())));
        QVERIFY(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"GBK\"?>")));
        // Replaces everything up to and including the first ?> with the row's declaration.
        xml.replace(0, xml.indexOf(QStringLiteral("?>")) + 2, declaration);
        // The byte order mark row has no encoding in its declaration, so the three bytes EF BB BF
        // alone mark the text as UTF-8. The last row writes GBK bytes under a UTF-8 declaration.
        const QByteArray bytes = (byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + (gbkBytes ? toGbk(xml) : xml.toUtf8());
        writeFile(QDir(work.path()).filePath(QStringLiteral("resaved.xml")), bytes);
        const QString resaved = stored(QStringLiteral("resaved.pnt"));
        // As in craftedPackage, the old archive is removed first so that zip does not add to it.
        QFile::remove(resaved);
        QCOMPARE(runTool(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-P"), PackagePassword(), resaved,
                                                 QStringLiteral("resaved.xml")},
                         work.path())
                     .exitCode,
                 0);
        if (gbkBytes) {
            const QString before = snapshot();
            try {
                importFile(resaved);
                QFAIL("a package declared UTF-8 holding GBK was read");
            } catch (const PackageFormatError &e) {
                // The refusal must mention UTF-8 and must change nothing.
                QVERIFY2(e.message().contains(QStringLiteral("UTF-8")), qPrintable(e.message()));
            }
            QCOMPARE(snapshot(), before);
            return;
        }
        QCOMPARE(importFile(resaved), kNoteName);
        // The field rows must equal the source's, so text read as UTF-8 matches what the GBK
        // package gave.
        QCOMPARE(fieldRows(kNoteName), sourceFields);
    }

    // Fields that could never be seen are brought onto the 64 x 40 page of the picture (a size
    // it cannot have becomes the kind's new-field size: 180 x 22 for the amount field 1000); a
    // picture that is no usable JPEG refuses the whole package, saying why, with nothing changed.
    void packageGeometryAndPicture_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("geometry");  // of field 1000 after the import; empty: refused
        QTest::addColumn<QString>("refusal");
        const QString imported = QString();
        // Replacing <NoteName> with itself sends an unchanged package through the same crafting
        // path, and field 1000 keeps 10|20|120|24.
        QTest::newRow("as exported") << QStringLiteral("<NoteName>") << QStringLiteral("<NoteName>")
                                     << QStringLiteral("10|20|120|24") << imported;
        // The field is 120 wide on a 64-wide page, so x ends at 0 both when it overshoots and when
        // it is negative.
        QTest::newRow("x 99999") << QStringLiteral("<Ctlx>10</Ctlx>") << QStringLiteral("<Ctlx>99999</Ctlx>")
                                 << QStringLiteral("0|20|120|24") << imported;
        QTest::newRow("x -500") << QStringLiteral("<Ctlx>10</Ctlx>") << QStringLiteral("<Ctlx>-500</Ctlx>")
                                << QStringLiteral("0|20|120|24") << imported;
        // y 40 on a page 40 high moves the 24-high field up to 40 - 24 = 16.
        QTest::newRow("y past the page") << QStringLiteral("<CtlY>20</CtlY>") << QStringLiteral("<CtlY>40</CtlY>")
                                         << QStringLiteral("10|16|120|24") << imported;
        // A width of -50 or a height of 0 is replaced by the new-field size, 180 or 22, in that
        // dimension only.
        QTest::newRow("width -50") << QStringLiteral("<CtlW>120</CtlW>") << QStringLiteral("<CtlW>-50</CtlW>")
                                   << QStringLiteral("10|20|180|24") << imported;
        QTest::newRow("height 0") << QStringLiteral("<CtlH>24</CtlH>") << QStringLiteral("<CtlH>0</CtlH>")
                                  << QStringLiteral("10|20|120|22") << imported;
        QTest::newRow("picture is hex of no JPEG") << QStringLiteral("<imgfile>FFD8") << QStringLiteral("<imgfile>8950")
                                                   << QString() << QStringLiteral("文件格式错误！背景图片票样&1.jpg不是有效的JPEG图片");
        // The frame header of the 64 x 40 picture at 200 x 100 dpi: FF C0, length 17, precision 8, 40, 64.
        QTest::newRow("header claims 60000 x 60000") << QStringLiteral("FFC0001108002800400")
                                                     << QStringLiteral("FFC0001108EA60EA600")
                                                     << QString() << QStringLiteral("超过了2000毫米");
    }
    void packageGeometryAndPicture()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, geometry);
        QFETCH(QString, refusal);
        const QString package = exportedPackage(QStringLiteral("戊"), QStringLiteral("e.pnt"));
        freshFolder();
        const QString crafted = craftedPackage(package, from, to);
        QVERIFY(!crafted.isEmpty());
        const QString before = snapshot();
        // The listing before the import, so the check below can require exactly one added picture.
        const QStringList imagesBefore = folderListing(m_folder->file(QStringLiteral("images")));
        if (geometry.isEmpty()) {
            try {
                importFile(crafted);
                QFAIL("imported");
            } catch (const PackageFormatError &error) {
                QVERIFY2(error.message().contains(refusal), qPrintable(error.message()));
            }
            QCOMPARE(snapshot(), before);
            return;
        }
        QCOMPARE(importFile(crafted), QStringLiteral("戊"));
        QCOMPARE(shell(QStringLiteral("select Ctlx, CtlY, CtlW, CtlH from p_NoteCntlList where Tag = 1000")), geometry);
        QStringList images = imagesBefore + QStringList{kPicture + QStringLiteral(".jpg")};
        images.sort();
        QCOMPARE(folderListing(m_folder->file(QStringLiteral("images"))), images);
    }

    void failureHalfWayLeavesNothing_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("new template") << false;
        QTest::newRow("replacing a template") << true;
    }

    void failureHalfWayLeavesNothing()
    {
        QFETCH(bool, replacing);
        const QString package = exportedPackage(QStringLiteral("戊"), QStringLiteral("e.pnt"));
        freshFolder();
        const QString picture = m_folder->file(QStringLiteral("images/") + kPicture + QStringLiteral(".jpg"));
        if (replacing) {
            QCOMPARE(importFile(package), QStringLiteral("戊"));
            // Removing the detail table and its definition makes the replacing import create them
            // again, so the work that must be undone includes a schema change.
            ExecTmpQuery(CurAdo, QStringLiteral("drop table \"测试表明细\""));
            ExecTmpQuery(CurAdo, QStringLiteral("delete from p_tables where TableName = '测试表明细'"));
            // Marker content that shows whether the old picture is put back.
            writeFile(picture, "the picture before");
        }
        // The trigger aborts the insert of field 1001, so the import fails while writing its field
        // rows.
        ExecTmpQuery(CurAdo, QStringLiteral("create trigger refuse before insert on p_NoteCntlList when NEW.Tag = 1001 "
                                            "begin select raise(abort, 'refused'); end"));
        const QString before = snapshot();

        // The full result is used here because the failure text must carry the trigger's message.
        const PackageFileImport result =
            InputPackageFile(CurAdo, package, {QStringLiteral("tester"), [](const QString &) { return true; }});
        QCOMPARE(result.noteName, QString());
        QVERIFY(result.failure.contains(QStringLiteral("refused")));
        QCOMPARE(snapshot(), before);
        if (replacing)
            QCOMPARE(readFile(picture), QByteArray("the picture before"));
        else
            QVERIFY(!QFileInfo::exists(picture));
    }

    // Pictures move in with the import's transaction: kept on commit, put back on rollback.
    void stagedFilesFollowTheTransaction_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::addColumn<bool>("existed");
        QTest::newRow("commit, replacing") << true << true;
        QTest::newRow("commit, new") << true << false;
        QTest::newRow("rollback, replacing") << false << true;
        QTest::newRow("rollback, new") << false << false;
    }

    void stagedFilesFollowTheTransaction()
    {
        QFETCH(bool, commit);
        QFETCH(bool, existed);
        freshFolder();
        const QString target = m_folder->file(QStringLiteral("images/p.jpg"));
        if (existed)
            writeFile(target, "old");
        {
            // The file is declared before the transaction, so at the closing brace the transaction
            // is destroyed first. Without a commit, its rollback callback then calls undo on a
            // file that still exists.
            StagedFile file(target);
            file.write("new");
            // write leaves the target as it was; only install puts the new bytes in place.
            QCOMPARE(readFile(target), existed ? QByteArray("old") : QByteArray());
            Transaction transaction(CurAdo);
            // Some database work inside the transaction, so there is something to commit or roll
            // back.
            ExecTmpQuery(CurAdo, QStringLiteral("delete from p_NoteList"));
            transaction.onRollback([&file] { file.undo(); });
            transaction.onCommit([&file] { file.keep(); });
            file.install();
            QCOMPARE(readFile(target), QByteArray("new"));
            if (commit)
                transaction.commit();
        }
        // A commit keeps the new bytes. A rollback restores the old ones, or leaves no file when
        // none existed before.
        const QByteArray expected = commit ? QByteArray("new") : existed ? QByteArray("old") : QByteArray();
        QCOMPARE(readFile(target), expected);
        QCOMPARE(QFileInfo::exists(target), commit || existed);
        // Either way, no staged or saved copy is left behind in images.
        QCOMPARE(folderListing(m_folder->file(QStringLiteral("images"))),
                 commit || existed ? QStringList(QStringLiteral("p.jpg")) : QStringList());
    }

    void bundleOfPackages()
    {
        exportedPackage(QStringLiteral("己"), QStringLiteral("unused.pnt"));
        addTemplate(QStringLiteral("庚"), QStringLiteral("其他"));
        // With the last argument true, each package is written to the folder's upload folder as
        // <name>.pnt and its path is returned.
        const QString first = ExportPrintNoteStyle(CurAdo, nullptr, QStringLiteral("己"), PackagePassword(), true);
        const QString other = ExportPrintNoteStyle(CurAdo, nullptr, QStringLiteral("庚"), PackagePassword(), true);
        QCOMPARE(first, m_folder->file(QStringLiteral("upload/己.pnt")));
        const QString bundle = stored(QStringLiteral("多个单据.zip"));
        // The bundle itself is a zip without a password holding both packages.
        QVERIFY(ZipFileLists({first, other}, bundle, QString()));

        freshFolder();
        MessageScript script;
        QCOMPARE(GetPrintNoteFromFile(CurAdo, bundle), QString());
        // A single summary message, with the names separated by \r.
        QCOMPARE(script.texts(), QStringList(QStringLiteral("成功导入2个单据:\r己\r庚")));
        QCOMPARE(shell(QStringLiteral("select NoteName from p_NoteList order by RefNo")), QStringLiteral("己\n庚"));
        // The imported package is also kept in the folder's download folder.
        QVERIFY(QFileInfo::exists(m_folder->file(QStringLiteral("download/己.pnt"))));

        // The same bundle again, both declined.
        script.clear();
        // Both queued answers decline replacing the two templates that now exist.
        script.answer(QMessageBox::No);
        script.answer(QMessageBox::No);
        GetPrintNoteFromFile(CurAdo, bundle);
        QCOMPARE(script.lastText(), QStringLiteral("没有需要导入的单据"));

        // Not an archive at all: nothing, no message.
        script.clear();
        writeFile(stored(QStringLiteral("broken.zip")), "no archive");
        QCOMPARE(GetPrintNoteFromFile(CurAdo, stored(QStringLiteral("broken.zip"))), QString());
        QVERIFY(script.shown().isEmpty());
    }

    void exportThroughTheDialog()
    {
        // The name holds a slash, which the suggested file name turns into an underscore.
        exportedPackage(QStringLiteral("辛/1"), QStringLiteral("unused.pnt"));
        QList<FileDialogRequest> asked;
        QString answer = stored(QStringLiteral("chosen.pnt"));
        // The fake dialog records each request and returns answer. answer is captured by
        // reference, so clearing it later acts as cancelling.
        FileDialogSeam::setHandler([&](const FileDialogRequest &r) {
            asked.append(r);
            return answer;
        });
        QList<QUrl> opened;
        // Records the URLs asked for instead of opening anything.
        DesktopOpener::setHandler([&](const QUrl &url) {
            opened.append(url);
            return true;
        });
        MessageScript script;
        QCOMPARE(ExportPrintNoteStyle(CurAdo, nullptr, QStringLiteral("辛/1"), PackagePassword(), false), answer);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().kind, FileDialogRequest::Save);
        QCOMPARE(asked.first().fileName, QStringLiteral("辛_1"));
        QCOMPARE(asked.first().title, QStringLiteral("输入保存的文件名"));
        QCOMPARE(asked.first().folder, m_folder->file(QStringLiteral("upload")));
        QCOMPARE(script.texts(), QStringList(QStringLiteral("生成成功!")));
        // After a successful export, the folder holding the chosen file is opened.
        QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(m_store.path())}));

        script.clear();
        // A template that does not exist shows the failure message and returns an empty path.
        QCOMPARE(ExportPrintNoteStyle(CurAdo, nullptr, QStringLiteral("没有"), PackagePassword(), false), QString());
        QCOMPARE(script.texts(), QStringList(QStringLiteral("生成失败!")));

        answer.clear(); // cancelled
        script.clear();
        QCOMPARE(ExportPrintNoteStyle(CurAdo, nullptr, QStringLiteral("辛/1"), PackagePassword(), false), QString());
        QVERIFY(script.shown().isEmpty());
    }

private:
    // True when the shell lists any column for the main table, meaning the table exists.
    bool IsTableExistsInShell() const
    {
        return !SqliteShellColumns(m_folder->databasePath(), kMainTable).isEmpty();
    }
};

QTEST_MAIN(TestTemplatePackage)
#include "tst_templatepackage.moc"
