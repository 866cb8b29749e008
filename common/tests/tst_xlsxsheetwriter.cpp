/*
 * Writes one typed row to an .xlsx file once in initTestCase, then checks it two ways: through
 * ReadXlsxWithOpenpyxl, whose JSON output gives each cell's value, type letter, number format and
 * wrap flag, and through SpreadsheetFile, which must give back the written cell kinds and texts.
 * The read tests depend on m_typedFile, which initTestCase sets before any other slot runs.
 * Further cases cover an empty table, replacing a file, refused writes that must leave the old
 * bytes and no extra file behind, removal of staging files a killed export left, and a path whose
 * folder does not exist.
 */
#include "EndedProcess.h"
#include "core/spreadsheet/SpreadsheetFile.h"
#include "core/spreadsheet/XlsxSheetWriter.h"
#include "helpers/SpreadsheetFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {
// Thirteen labels, one per cell of typedRow. The empty QString at index 11 checks that an empty
// label reads back as no value.
const QStringList header{QStringLiteral("编号"),   QStringLiteral("账号"), QStringLiteral("金额"),
                         QStringLiteral("卡号"),   QStringLiteral("合计"), QStringLiteral("找零"),
                         QStringLiteral("日期"),   QStringLiteral("时间"), QStringLiteral("钟点"),
                         QStringLiteral("是否"),   QStringLiteral("备注"), QString(),
                         QStringLiteral("公式")};

// One cell of each kind, in header order. Each call builds a fresh list, so readBackByOurReader
// compares the read sheet against exactly what initTestCase wrote.
QList<SheetCell> typedRow()
{
    return {SheetCell::text(QStringLiteral("00123")),
            SheetCell::text(QStringLiteral("6222021234567890123")),
            SheetCell::number(1234567.89),
            SheetCell::number(6222021234567890.0),
            SheetCell::amount(12345678),
            SheetCell::amount(-5),
            SheetCell::date(QDate(2024, 3, 5)),
            SheetCell::dateTime(QDateTime(QDate(2024, 3, 5), QTime(13, 45, 30))),
            SheetCell::time(QTime(18, 0)),
            SheetCell::boolean(true),
            SheetCell::text(QStringLiteral("第一行\r\n第二行")),
            SheetCell(),
            SheetCell::text(QStringLiteral("=1+1"))};
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, so comparing it with the old content
    // fails instead of passing silently.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList listing(const QString &folder)
{
    // Hidden entries are included, so a dot-named staging file left next to the output shows up in
    // the comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QJsonObject openpyxlView(const QString &path)
{
    // A failed run is only logged. The JSON parse then yields an empty object, and the comparisons
    // that follow report the failure.
    const ToolRun run = ReadXlsxWithOpenpyxl(path);
    if (run.exitCode != 0)
        qWarning() << run.errors;
    return QJsonDocument::fromJson(run.output).object();
}
} // namespace

class TestXlsxSheetWriter : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed. It holds typed.xlsx and the
    // files of the single-folder cases.
    QTemporaryDir m_folder;
    QString m_typedFile;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_typedFile = m_folder.filePath(QStringLiteral("typed.xlsx"));
        // Written under the sheet name 单据, which cellsAsOpenpyxlReadsThem expects as the only
        // sheet.
        const SheetWriteResult written = WriteXlsxSheet(m_typedFile, header, {typedRow()}, QStringLiteral("单据"));
        QVERIFY2(written.ok, qPrintable(written.reason));
        // Exactly one entry means the writer left nothing beside typed.xlsx.
        QCOMPARE(listing(m_folder.path()), QStringList{QStringLiteral("typed.xlsx")}); // no temporary left
    }

    // The type column holds openpyxl's data_type letter: "s" string, "n" number, "d" date/time,
    // "b" boolean.
    void cellsAsOpenpyxlReadsThem_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("wrap");
        const QString general = QStringLiteral("General");
        const QString text = QStringLiteral("s");
        const QString number = QStringLiteral("n");
        const QString date = QStringLiteral("d");
        QTest::newRow("leading zeros stay text") << 0 << QJsonValue(QStringLiteral("00123")) << text << general << false;
        QTest::newRow("19-digit account stays text")
            << 1 << QJsonValue(QStringLiteral("6222021234567890123")) << text << general << false;
        QTest::newRow("decimal number") << 2 << QJsonValue(1234567.89) << number << general << false;
        QTest::newRow("16-digit number") << 3 << QJsonValue(6222021234567890.0) << number << general << false;
        // The SheetCell::amount integer reads back as ten-thousandths: 12345678 becomes 1234.5678
        // and -5 becomes -0.0005, both with the format 0.00##.
        QTest::newRow("amount") << 4 << QJsonValue(1234.5678) << number << QStringLiteral("0.00##") << false;
        QTest::newRow("negative amount") << 5 << QJsonValue(-0.0005) << number << QStringLiteral("0.00##") << false;
        // A date alone still reads back as a datetime at midnight.
        QTest::newRow("date") << 6 << QJsonValue(QStringLiteral("2024-03-05T00:00:00")) << date
                              << QStringLiteral("yyyy-mm-dd") << false;
        QTest::newRow("date and time") << 7 << QJsonValue(QStringLiteral("2024-03-05T13:45:30")) << date
                                       << QStringLiteral("yyyy-mm-dd hh:mm:ss") << false;
        // A time-only cell reads back as a bare time string, still of type "d".
        QTest::newRow("time") << 8 << QJsonValue(QStringLiteral("18:00:00")) << date << QStringLiteral("hh:mm:ss") << false;
        QTest::newRow("boolean") << 9 << QJsonValue(true) << QStringLiteral("b") << general << false;
        // The written "\r\n" comes back as "\n", and the cell carries the wrap flag.
        QTest::newRow("two lines in one wrapped cell")
            << 10 << QJsonValue(QStringLiteral("第一行\n第二行")) << text << general << true;
        // The default SheetCell is written as no value, which openpyxl reports as null with type
        // "n".
        QTest::newRow("empty") << 11 << QJsonValue(QJsonValue::Null) << number << general << false;
        // The leading "=" must not turn the text into a formula.
        QTest::newRow("formula-like text stays text") << 12 << QJsonValue(QStringLiteral("=1+1")) << text << general << false;
    }

    void cellsAsOpenpyxlReadsThem()
    {
        QFETCH(int, column);
        QFETCH(QJsonValue, value);
        QFETCH(QString, type);
        QFETCH(QString, format);
        QFETCH(bool, wrap);
        // Every data row reopens the same file written once in initTestCase.
        const QJsonObject book = openpyxlView(m_typedFile);
        QCOMPARE(book.value(QLatin1String("sheets")).toArray(), QJsonArray{QStringLiteral("单据")});
        // Two rows: the header and the single typed row.
        QCOMPARE(book.value(QLatin1String("maxRow")).toInt(), 2);
        const QJsonArray rows = book.value(QLatin1String("rows")).toArray();
        const QJsonValue label = rows[0].toArray()[column].toObject().value(QLatin1String("value"));
        QCOMPARE(label.toString(), header[column]); // an empty label reads as no value
        // A null label is expected exactly where the header text is empty, which is column 11.
        QCOMPARE(label.isNull(), header[column].isEmpty());
        const QJsonObject cell = rows[1].toArray()[column].toObject();
        QCOMPARE(cell.value(QLatin1String("value")), value);
        QCOMPARE(cell.value(QLatin1String("type")).toString(), type);
        QCOMPARE(cell.value(QLatin1String("format")).toString(), format);
        QCOMPARE(cell.value(QLatin1String("wrap")).toBool(), wrap);
    }

    void readBackByOurReader()
    {
        // Row 1 is the typed row, because row 0 holds the header.
        const SheetData sheet = SpreadsheetFile(m_typedFile).sheet(QStringLiteral("单据"));
        const QList<SheetCell> written = typedRow();
        QCOMPARE(sheet.rowCount(), 2);
        for (int column = 0; column < written.size(); ++column) {
            const SheetCell &read = sheet.cell(1, column);
            const SheetCell::Kind kind = written[column].kind();
            QCOMPARE(read.kind(), kind);
            // The line break comes back as a bare "\n", so the expected text is normalized the
            // same way before comparing.
            const QString text = written[column].toText().replace(QLatin1String("\r\n"), QLatin1String("\n"));
            QCOMPARE(read.toText(), text);
        }
    }

    void emptyTableGivesHeaderOnly()
    {
        const QString file = m_folder.filePath(QStringLiteral("empty.xlsx"));
        // With no sheet name and no rows, the file holds the default sheet Sheet1 and the header
        // row alone.
        QVERIFY(WriteXlsxSheet(file, header, {}).ok);
        const QJsonObject book = openpyxlView(file);
        QCOMPARE(book.value(QLatin1String("sheets")).toArray(), QJsonArray{QStringLiteral("Sheet1")});
        QCOMPARE(book.value(QLatin1String("maxRow")).toInt(), 1);
        QCOMPARE(book.value(QLatin1String("rows")).toArray()[0].toArray()[0].toObject().value(QLatin1String("value")),
                 QJsonValue(header[0]));
    }

    void replacesAnExistingFile()
    {
        const QString file = m_folder.filePath(QStringLiteral("again.xlsx"));
        // The second write over the same path must replace the first, as the read of the cell
        // shows.
        QVERIFY(WriteXlsxSheet(file, {QStringLiteral("旧")}, {}).ok);
        QVERIFY(WriteXlsxSheet(file, {QStringLiteral("新")}, {}).ok);
        QCOMPARE(SpreadsheetFile(file).sheet(QStringLiteral("Sheet1")).cell(0, 0).toText(), QStringLiteral("新"));
    }

    void failedWriteKeepsOldFile_data()
    {
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<QString>("reason");
        const QString fine = QStringLiteral("Sheet1");
        // A non-empty reason must match the writer's message exactly.
        QTest::newRow("sheet name Excel refuses")
            << QStringLiteral("a/b") << QStringLiteral("x") << false << QStringLiteral("工作表名称“a/b”不能用于Excel文件");
        // The header takes row 1, so the single data cell is row 2, column 1. Its 40000 characters
        // exceed the 32767 limit named in the message.
        QTest::newRow("text too long for a cell")
            << fine << QString(40000, QLatin1Char('x')) << false
            << QStringLiteral("第2行第1列的文字超过32767个字符，Excel不能保存");
        // An empty reason only requires that the writer gives some reason.
        QTest::newRow("read-only folder") << fine << QStringLiteral("x") << true << QString();
    }

    void failedWriteKeepsOldFile()
    {
        QFETCH(QString, sheetName);
        QFETCH(QString, text);
        QFETCH(bool, readOnlyFolder);
        QFETCH(QString, reason);
        // Permission bits do not stop the super-user, so the write would succeed and the case
        // would fail.
        if (readOnlyFolder && geteuid() == 0)
            QSKIP("the super-user writes into read-only folders");
        // A folder of its own, so changing its permissions does not touch m_folder.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("out.xlsx"));
        QVERIFY(WriteXlsxSheet(file, header, {typedRow()}).ok);
        const QByteArray old = readFile(file);
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));

        const SheetWriteResult result = WriteXlsxSheet(file, header, {{SheetCell::text(text)}}, sheetName);
        // Permissions are restored before any check. A failing QVERIFY returns early, and the
        // folder must stay writable for QTemporaryDir to remove it.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!result.ok);
        QVERIFY(!result.reason.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(result.reason, reason);
        // A refused write must leave the earlier bytes untouched and no staging file beside them.
        QCOMPARE(readFile(file), old);
        QCOMPARE(listing(folder.path()), QStringList{QStringLiteral("out.xlsx")});
    }

    // What a killed export left beside the user's file goes with the next export into that
    // folder; another running program's staging file, and files of other names, stay.
    void nextExportRemovesLeftStagingFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        // The number from EndedProcessId goes where the names put a process number. Rows built
        // with it are expected to go, while the row with 1 in that place is expected to stay.
        const qint64 gone = EndedProcessId();
        QTest::newRow("left by a killed export") << QStringLiteral(".rows.xlsx.quillet-%1-abc123").arg(gone) << true;
        QTest::newRow("archive library's own file") << QStringLiteral(".old.pnt.quillet-%1-k3x.Ab9Z01").arg(gone) << true;
        QTest::newRow("another program's, running") << QStringLiteral(".rows.xlsx.quillet-1-abc123") << false;
        QTest::newRow("the user's hidden file") << QStringLiteral(".rows.xlsx.backup") << false;
        QTest::newRow("not hidden") << QStringLiteral("rows.xlsx.quillet-%1-abc123").arg(gone) << false;
    }

    void nextExportRemovesLeftStagingFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        QTemporaryDir folder;
        const QString left = folder.filePath(name);
        QFile file(left);
        // Non-empty content, so the check is about the name alone, not about an empty file.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("PK partial") > 0);
        file.close();
        // The export goes to a different name in the same folder. Any removal is therefore a
        // cleanup of left-over files, not a replacement.
        QVERIFY(WriteXlsxSheet(folder.filePath(QStringLiteral("other.xlsx")), header, {typedRow()}).ok);
        QCOMPARE(QFile::exists(left), !removed);
        QStringList expected{QStringLiteral("other.xlsx")};
        if (!removed)
            expected.append(name);
        expected.sort();
        QStringList found = listing(folder.path());
        found.sort();
        QCOMPARE(found, expected);
    }

    void impossiblePathRefused()
    {
        const QString file = m_folder.filePath(QStringLiteral("no-such-folder/out.xlsx"));
        const SheetWriteResult result = WriteXlsxSheet(file, header, {typedRow()});
        QVERIFY(!result.ok);
        // The message shows the path with native separators.
        QCOMPARE(result.reason, QStringLiteral("无法写入文件%1：文件夹不存在或没有写入权限").arg(QDir::toNativeSeparators(file)));
        // Nothing may be created at the refused path.
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_MAIN(TestXlsxSheetWriter)
#include "tst_xlsxsheetwriter.moc"
