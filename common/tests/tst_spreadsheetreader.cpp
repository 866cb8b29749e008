/*
 * Checks the spreadsheet reader against fixture workbooks that initTestCase builds once in a
 * temporary folder: an .xls, an .xlsx, a copy of the .xlsx under an .xls name, and a hand-written
 * package. Data-driven slots pass file, sheet, address and expected kind and text through QFETCH
 * into SpreadsheetFile, whose sheet() gives SheetData and whose cell() gives a SheetCell. Other
 * slots check the SpreadsheetError reason and message for refused files, check .xls formula
 * results against xlrd as an outside reader, and test the number-format and serial-date helpers on
 * their own. Rows that name fixture files depend on initTestCase having created them first.
 */
#include "core/spreadsheet/ExcelSerialDate.h"
#include "core/spreadsheet/NumberFormatKind.h"
#include "core/spreadsheet/SpreadsheetError.h"
#include "core/spreadsheet/SpreadsheetFile.h"
#include "ExternalTool.h"
#include "helpers/CraftedXls.h"
#include "helpers/RowStreamFixtures.h"
#include "helpers/SpreadsheetFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Kind = SheetCell::Kind;
// Registering both enums lets them serve as table columns for QTest::addColumn and be read back
// with QFETCH.
Q_DECLARE_METATYPE(SheetCell::Kind)
Q_DECLARE_METATYPE(SpreadsheetError::Reason)

namespace {
// Writes content to path and returns the path. It returns an empty string when the file cannot be
// opened or not every byte was written. The refusal rows use it to build their bad files during
// data setup.
QString makeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// Returns the whole file, or an empty array when it cannot be opened, so a missing fixture shows
// up as empty input rather than as a thrown error.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestSpreadsheetReader : public QObject
{
    Q_OBJECT

private:
    // Holds every fixture and crafted file for the run, and every path below is built inside it.
    // It is removed together with the test object.
    QTemporaryDir m_folder;
    QString path(const QString &name) const { return m_folder.filePath(name); }

    // Adds one typedCells row. The bare file name becomes a full path here, and the values must
    // follow the column order declared in typedCells_data.
    void addCell(const char *tag, const QString &file, const QString &sheet, int row, int column, Kind kind,
                 const QString &text)
    {
        QTest::newRow(tag) << path(file) << sheet << row << column << kind << text;
    }

private slots:
    // Runs once before any slot. It builds the typed fixtures and the hand-written package with
    // external tools, and stops with the tool's error output if either exits non-zero.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        const ToolRun fixtures = MakeTypedSheetFixtures(m_folder.path());
        QVERIFY2(fixtures.exitCode == 0, fixtures.errors.constData());
        const ToolRun package = MakeHandWrittenPackage(path(QStringLiteral("package.xlsx")));
        QVERIFY2(package.exitCode == 0, package.errors.constData());
        // An .xlsx under an .xls name: the first bytes decide.
        QVERIFY(QFile::copy(path(QStringLiteral("typed.xlsx")), path(QStringLiteral("really-xlsx.xls"))));
    }

    void sheetNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("names");
        // The same three names, in the same order, are expected from the .xls, the .xlsx and the
        // renamed copy.
        const QStringList typed{QStringLiteral("单据"), QStringLiteral("只有表头"), QStringLiteral("Empty")};
        QTest::newRow("xls") << path(QStringLiteral("typed.xls")) << typed;
        QTest::newRow("xlsx") << path(QStringLiteral("typed.xlsx")) << typed;
        QTest::newRow("xlsx named .xls") << path(QStringLiteral("really-xlsx.xls")) << typed;
        // The hand-written package lists its sheets in an order that differs from the order of its
        // sheet parts; the names must come back in the workbook's order.
        QTest::newRow("workbook order, not part order")
            << path(QStringLiteral("package.xlsx")) << QStringList{QStringLiteral("第一"), QStringLiteral("Zweite")};
    }

    void sheetNames()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, names);
        QCOMPARE(SpreadsheetFile(file).sheetNames(), names);
    }

    void typedCells_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        const QString sheet = QStringLiteral("单据");
        // The same cases run against all three typed files, so the .xls reader, the .xlsx reader
        // and the choice between them by content must agree. Each tag starts with the file name to
        // keep row names unique.
        for (const char *file : {"typed.xls", "typed.xlsx", "really-xlsx.xls"}) {
            const QString name = QString::fromLatin1(file);
            const auto tag = [&](const char *what) { return QStringLiteral("%1: %2").arg(name, QLatin1String(what)).toUtf8(); };
            addCell(tag("header"), name, sheet, 0, 1, Kind::Text, QStringLiteral("金额"));
            addCell(tag("leading zeros"), name, sheet, 1, 0, Kind::Text, QStringLiteral("00123"));
            addCell(tag("decimal"), name, sheet, 1, 1, Kind::Number, QStringLiteral("1234567.89"));
            // 6222021234567890 is below 2^53, so a double holds it exactly. The text must still
            // show all 16 digits, with no exponent.
            addCell(tag("16-digit account"), name, sheet, 1, 2, Kind::Number, QStringLiteral("6222021234567890"));
            addCell(tag("date"), name, sheet, 1, 3, Kind::Date, QStringLiteral("2024-03-05"));
            addCell(tag("date and time"), name, sheet, 1, 4, Kind::DateTime, QStringLiteral("2024-03-05 13:45:30"));
            addCell(tag("two lines"), name, sheet, 1, 6, Kind::Text, QStringLiteral("第一行\n第二行"));
            // Rows 2 and 3 lie between filled rows. Addresses there, past the data or negative,
            // read as Empty instead of throwing.
            addCell(tag("gap row"), name, sheet, 2, 0, Kind::Empty, QString());
            addCell(tag("gap row, other column"), name, sheet, 3, 4, Kind::Empty, QString());
            addCell(tag("after the gap"), name, sheet, 4, 0, Kind::Text, QStringLiteral("隔行"));
            addCell(tag("beyond the sheet"), name, sheet, 99, 99, Kind::Empty, QString());
            addCell(tag("negative address"), name, sheet, -1, 0, Kind::Empty, QString());
            addCell(tag("other sheet"), name, QStringLiteral("只有表头"), 0, 1, Kind::Text, QStringLiteral("乙"));
        }
        // The .xls reader reports a boolean as the number 1 and has no error cells.
        addCell("typed.xls: boolean", QStringLiteral("typed.xls"), sheet, 1, 5, Kind::Number, QStringLiteral("1"));
        // Only the .xlsx reader keeps the boolean kind and the error cell in column 7. That cell
        // is why the .xlsx extent in sheetExtent_data has one more column.
        addCell("typed.xlsx: boolean", QStringLiteral("typed.xlsx"), sheet, 1, 5, Kind::Boolean, QStringLiteral("TRUE"));
        addCell("typed.xlsx: error", QStringLiteral("typed.xlsx"), sheet, 4, 7, Kind::Error, QStringLiteral("#DIV/0!"));

        const QString package = QStringLiteral("package.xlsx");
        const QString first = QStringLiteral("第一");
        addCell("shared string", package, first, 0, 0, Kind::Text, QStringLiteral("plain"));
        addCell("rich text runs, phonetic left out", package, first, 0, 1, Kind::Text, QStringLiteral("富 文本"));
        addCell("inline string without reference", package, first, 0, 2, Kind::Text, QStringLiteral("inline"));
        addCell("row 2 absent", package, first, 1, 0, Kind::Empty, QString());
        // Formula cells are read through their stored results: the text plainx and the number 2.
        addCell("formula text", package, first, 2, 0, Kind::Text, QStringLiteral("plainx"));
        addCell("formula number", package, first, 2, 1, Kind::Number, QStringLiteral("2"));
        addCell("boolean false", package, first, 2, 2, Kind::Boolean, QStringLiteral("FALSE"));
        addCell("error", package, first, 2, 3, Kind::Error, QStringLiteral("#N/A"));
        // The expected text keeps the CR LF pair and the literal sequence _x0041_.
        addCell("escapes", package, first, 2, 4, Kind::Text, QStringLiteral("line\r\nnext_x0041_"));
        // In the 1904 system serial 0 is 1904-01-01. This row carries no reference, so its
        // position has to come from where it stands.
        addCell("row without reference, 1904 day 0", package, first, 3, 0, Kind::Date, QStringLiteral("1904-01-01"));
        // Letters inside quotes, or a colour in brackets, do not make a format a date, so both
        // cells stay numbers.
        addCell("quoted d is no date", package, first, 3, 1, Kind::Number, QStringLiteral("5"));
        addCell("colour in brackets is no date", package, first, 3, 2, Kind::Number, QStringLiteral("-1.5"));
        addCell("time format", package, first, 3, 3, Kind::Time, QStringLiteral("18:00:00"));
        addCell("built-in 14, 1904 system", package, first, 3, 4, Kind::Date, QStringLiteral("2023-03-06"));
        addCell("built-in Chinese date 31", package, first, 3, 5, Kind::Date, QStringLiteral("1904-01-02"));
        // A formula whose stored result is empty and a cell with only a style both read as Empty.
        // Per sheetExtent, neither adds to the sheet's size.
        addCell("formula with an empty stored result", package, first, 3, 6, Kind::Empty, QString());
        addCell("styled empty cell", package, first, 3, 7, Kind::Empty, QString());
        addCell("exponent written plain", package, QStringLiteral("Zweite"), 1, 2, Kind::Number,
                QStringLiteral("1000000000000000"));
        // Sheet lookup ignores letter case, so zweite finds Zweite.
        addCell("sheet name in other letter case", package, QStringLiteral("zweite"), 1, 2, Kind::Number,
                QStringLiteral("1000000000000000"));
    }

    // Each row opens its file anew, so each row also exercises opening and sheet lookup.
    void typedCells()
    {
        QFETCH(QString, file);
        QFETCH(QString, sheet);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        const SheetCell cell = SpreadsheetFile(file).sheet(sheet).cell(row, column);
        QCOMPARE(cell.kind(), kind);
        QCOMPARE(cell.toText(), text);
        // Number rows also need numberValue to equal the expected text parsed as a double. For
        // example, the cell for 1234567.89 must hold exactly the double that this text parses to.
        if (kind == Kind::Number)
            QCOMPARE(cell.numberValue(), text.toDouble());
    }

    void sheetExtent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        for (const char *file : {"typed.xls", "typed.xlsx"}) {
            const QString name = QString::fromLatin1(file);
            const bool xlsx = name.endsWith(QLatin1String("xlsx"));
            // Counts are one past the highest filled row and column. The typed data ends at row 4,
            // giving 5 rows. Columns end at the two-line cell in column 6 for .xls, giving 7, or
            // at the error cell in column 7 for .xlsx, giving 8.
            QTest::newRow(file) << path(name) << QStringLiteral("单据") << 5 << (xlsx ? 8 : 7);
            QTest::newRow(QByteArray(file) + " header only") << path(name) << QStringLiteral("只有表头") << 1 << 2;
            QTest::newRow(QByteArray(file) + " empty") << path(name) << QStringLiteral("Empty") << 0 << 0;
        }
        // In the package, the formula without a result in column 6 and the styled cell in column 7
        // count for nothing. Columns therefore end after the date in column 5 (6 columns) and rows
        // after row 3 (4 rows).
        QTest::newRow("package: styled and valueless cells add nothing")
            << path(QStringLiteral("package.xlsx")) << QStringLiteral("第一") << 4 << 6;
    }

    void sheetExtent()
    {
        QFETCH(QString, file);
        QFETCH(QString, sheet);
        QFETCH(int, rows);
        QFETCH(int, columns);
        const SheetData data = SpreadsheetFile(file).sheet(sheet);
        QCOMPARE(data.rowCount(), rows);
        QCOMPARE(data.columnCount(), columns);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<SpreadsheetError::Reason>("reason");
        QTest::addColumn<QString>("message");
        using Reason = SpreadsheetError::Reason;
        const QString notExcel = QStringLiteral("文件不是有效的Excel文件");
        const QString damaged = QStringLiteral("Excel文件已损坏，无法读取");
        // Halving the real fixtures gives files that start like spreadsheets but stop early. They
        // must be reported as Damaged, not as NotSpreadsheet.
        const QByteArray xlsx = readFile(path(QStringLiteral("typed.xlsx")));
        const QByteArray xls = readFile(path(QStringLiteral("typed.xls")));
        QTest::newRow("text file named .xlsx")
            << makeFile(path(QStringLiteral("text.xlsx")), "名称\t金额\r\n甲\t1\r\n") << Reason::NotSpreadsheet << notExcel;
        // A file with no bytes has nothing to recognise, so it counts as not a spreadsheet.
        QTest::newRow("empty file") << makeFile(path(QStringLiteral("empty.xls")), {}) << Reason::NotSpreadsheet << notExcel;
        QTest::newRow("truncated xlsx")
            << makeFile(path(QStringLiteral("cut.xlsx")), xlsx.left(xlsx.size() / 2)) << Reason::Damaged << damaged;
        QTest::newRow("truncated xls")
            << makeFile(path(QStringLiteral("cut.xls")), xls.left(xls.size() / 2)) << Reason::Damaged << damaged;
        // A path that does not exist is Unreadable, and the message shows that path with native
        // separators.
        QTest::newRow("missing file") << path(QStringLiteral("nowhere.xls")) << Reason::Unreadable
                                      << QStringLiteral("无法打开文件%1").arg(QDir::toNativeSeparators(path(QStringLiteral("nowhere.xls"))));
        // A valid zip that holds no workbook is refused as not a spreadsheet rather than as
        // damaged.
        const ToolRun zip = runPython(QStringLiteral("import sys, zipfile\n"
                                                     "zipfile.ZipFile(sys.argv[1], 'w').writestr('a.txt', 'x')"),
                                      {path(QStringLiteral("plain.zip"))});
        QVERIFY(zip.exitCode == 0);
        QTest::newRow("zip without workbook") << path(QStringLiteral("plain.zip")) << Reason::NotSpreadsheet << notExcel;
        // A script wrote the formula but no program calculated it: refused, never read as empty.
        const ToolRun uncalculated = MakeHandWrittenSheet(
            path(QStringLiteral("uncalculated.xlsx")), R"(<row r="1"><c r="A1"><v>2</v></c></row><row r="2"><c r="AB2"><f>A1*2</f></c></row>)");
        QVERIFY(uncalculated.exitCode == 0);
        // The message names the cell by its address, AB2, so two-letter columns must be written
        // back correctly.
        QTest::newRow("formula without its result") << path(QStringLiteral("uncalculated.xlsx")) << Reason::Uncalculated
                                                    << QStringLiteral("单元格AB2的公式没有计算结果，请用电子表格程序打开、保存后再导入");
    }

    void refusals()
    {
        QFETCH(QString, file);
        QFETCH(SpreadsheetError::Reason, reason);
        QFETCH(QString, message);
        // Opening and reading the first sheet both sit inside the try, so a refusal from either
        // step passes. value(0) yields an empty name when there are no sheets, and QFAIL runs only
        // if both steps succeed.
        try {
            SpreadsheetFile opened(file);
            opened.sheet(opened.sheetNames().value(0));
            QFAIL("the file was read");
        } catch (const SpreadsheetError &error) {
            QCOMPARE(error.reason(), reason);
            QCOMPARE(error.message(), message);
        }
    }

    // The stored result of each kind of formula cell, in a file of the records a spreadsheet
    // program writes; xlrd reads the same file as the oracle of what it holds.
    void xlsFormulaResults_data()
    {
        using namespace CraftedXls;
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QByteArray>("globals");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        // Style table for the crafted workbook, with one custom date format. The last
        // numberFormula argument picks a style: the rows treat 2 as a built-in date and 3 as this
        // custom one.
        const QByteArray table = styles(QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
        QTest::newRow("amount") << numberFormula(0, 1, 1234567.89) << table << Kind::Number << "1234567.89";
        QTest::newRow("text") << textFormula(0, 1, QStringLiteral("公式公司")) << table << Kind::Text << "公式公司";
        QTest::newRow("text with leading zeros") << textFormula(0, 1, QStringLiteral("00110002")) << table << Kind::Text
                                                 << "00110002";
        // The extra argument 4 makes textFormula split the string so that it goes on in a CONTINUE
        // record. The reader has to join the pieces of a text that mixes Chinese and ASCII.
        QTest::newRow("text going on in a CONTINUE record")
            << textFormula(0, 1, QStringLiteral("中文然后ascii"), 4) << table << Kind::Text << "中文然后ascii";
        QTest::newRow("boolean") << booleanFormula(0, 1, true) << table << Kind::Boolean << "TRUE";
        QTest::newRow("error") << errorFormula(0, 1, 0x07) << table << Kind::Error << "#DIV/0!";
        QTest::newRow("built-in date") << numberFormula(0, 1, 46365, 2) << table << Kind::Date << "2026-12-09";
        QTest::newRow("custom Chinese date") << numberFormula(0, 1, 46365, 3) << table << Kind::Date << "2026-12-09";
        // These are the same calendar day: 46365 in the 1900 system and 44903 once the 1904 record
        // is present, 1462 days apart.
        QTest::newRow("1904 date") << numberFormula(0, 1, 44903, 2) << table + dateMode1904() << Kind::Date << "2026-12-09";
        // The dimension record claims a single row and column, yet the formula sits at row 4. The
        // reader must grow the sheet past the declared size for row 4 to be the last row.
        QTest::newRow("beside a plain value, past the sheet's size")
            << dimension(1, 1) + number(0, 0, 7) + numberFormula(4, 1, 0.125) << table << Kind::Number << "0.125";
    }

    void xlsFormulaResults()
    {
        QFETCH(QByteArray, records);
        QFETCH(QByteArray, globals);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        // Every row writes to the same formula.xls, replacing the previous row's file.
        const QString file = makeFile(path(QStringLiteral("formula.xls")),
                                      CraftedXls::workbook({{QStringLiteral("公式"), records}}, globals));
        QVERIFY(!file.isEmpty());
        // xlrd prints the last non-empty cell in the form toText uses: dates without a zero time,
        // booleans as TRUE or FALSE, numbers without a trailing .0. Its output is compared with
        // the expected text before the reader is checked.
        const ToolRun oracle = runPython(QStringLiteral(
            "import sys, xlrd\n"
            "book = xlrd.open_workbook(sys.argv[1]); sheet = book.sheet_by_name('公式')\n"
            "cell = [c for r in range(sheet.nrows) for c in sheet.row(r) if c.ctype != xlrd.XL_CELL_EMPTY][-1]\n"
            "if cell.ctype == xlrd.XL_CELL_DATE:\n"
            "    d = xlrd.xldate_as_datetime(cell.value, book.datemode)\n"
            "    print(d.strftime('%Y-%m-%d %H:%M:%S' if d.hour or d.minute or d.second else '%Y-%m-%d'))\n"
            "elif cell.ctype == xlrd.XL_CELL_BOOLEAN: print('TRUE' if cell.value else 'FALSE')\n"
            "elif cell.ctype == xlrd.XL_CELL_ERROR: print(xlrd.error_text_from_code[cell.value])\n"
            "elif cell.ctype == xlrd.XL_CELL_NUMBER: print(repr(cell.value).removesuffix('.0'))\n"
            "else: print(cell.value)\n"), {file});
        QVERIFY2(oracle.exitCode == 0, oracle.errors.constData());
        QCOMPARE(QString::fromUtf8(oracle.output).trimmed(), text);

        const SheetData sheet = SpreadsheetFile(file).sheet(QStringLiteral("公式"));
        // Every row puts its formula in column 1 of the last row, so rowCount() - 1 finds it.
        const int row = sheet.rowCount() - 1;
        QCOMPARE(sheet.cell(row, 1).kind(), kind);
        QCOMPARE(sheet.cell(row, 1).toText(), text);
    }

    void damagedEntryRefused()
    {
        // The zip's directory is intact but the sheet's compressed data is not.
        QByteArray bytes = readFile(path(QStringLiteral("package.xlsx")));
        // Bytes 40 through 79 past the first occurrence of the entry name are flipped with XOR
        // 0x5A. sheet > 0 confirms the name was found.
        const qsizetype sheet = bytes.indexOf("book/sheets/a.xml");
        QVERIFY(sheet > 0);
        for (qsizetype i = sheet + 40; i < sheet + 80; ++i)
            bytes[i] = char(bytes[i] ^ 0x5A);
        const QString file = makeFile(path(QStringLiteral("bitrot.xlsx")), bytes);
        SpreadsheetFile opened(file);
        // Listing the sheets still works, so the damage surfaces only when that sheet's contents
        // are read.
        QCOMPARE(opened.sheetNames().size(), 2);
        QVERIFY_THROWS_EXCEPTION(SpreadsheetError, opened.sheet(QStringLiteral("第一")));
    }

    void missingSheet()
    {
        const SpreadsheetFile file(path(QStringLiteral("typed.xls")));
        // The file opens normally; only the lookup of a name that is not in the workbook raises
        // MissingSheet, with the name in the message.
        try {
            file.sheet(QStringLiteral("收据"));
            QFAIL("a sheet was found");
        } catch (const SpreadsheetError &error) {
            QCOMPARE(error.reason(), SpreadsheetError::Reason::MissingSheet);
            QCOMPARE(error.message(), QStringLiteral("找不到工作表收据"));
        }
    }

    void numberFormatKinds_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<Kind>("kind");
        // The code mm counts as a month beside y or d and as minutes beside h or ss. AM/PM, quoted
        // text, a backslash-escaped letter and the text format @ do not make a date. A bracketed
        // locale code does not hide the date parts after it.
        QTest::newRow("date") << QStringLiteral("yyyy-mm-dd") << Kind::Date;
        QTest::newRow("month and year") << QStringLiteral("mmm-yy") << Kind::Date;
        QTest::newRow("date and time") << QStringLiteral("m/d/yyyy h:mm") << Kind::DateTime;
        QTest::newRow("minutes after hours") << QStringLiteral("h:mm") << Kind::Time;
        QTest::newRow("minutes before seconds") << QStringLiteral("mm:ss") << Kind::Time;
        QTest::newRow("AM/PM is no month") << QStringLiteral("h AM/PM") << Kind::Time;
        QTest::newRow("Chinese date with locale") << QStringLiteral("[$-804]yyyy\"年\"m\"月\"d\"日\"") << Kind::Date;
        QTest::newRow("general") << QStringLiteral("General") << Kind::Number;
        QTest::newRow("money") << QStringLiteral("#,##0.00;[Red]-#,##0.00") << Kind::Number;
        QTest::newRow("quoted unit") << QStringLiteral("0\" days\"") << Kind::Number;
        QTest::newRow("escaped letter") << QStringLiteral("0\\h") << Kind::Number;
        QTest::newRow("text") << QStringLiteral("@") << Kind::Number;
    }

    void numberFormatKinds()
    {
        QFETCH(QString, format);
        QFETCH(Kind, kind);
        QCOMPARE(KindOfNumberFormat(format), kind);
    }

    void serialDates_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("day 1") << 1.0 << Kind::Date << QStringLiteral("1900-01-01");
        // Serial 60 is the 29 February 1900 that the 1900 system counts although that day never
        // existed, so 59 and 61 are the real days on either side of it.
        QTest::newRow("before the false leap day") << 59.0 << Kind::Date << QStringLiteral("1900-02-28");
        QTest::newRow("after the false leap day") << 61.0 << Kind::Date << QStringLiteral("1900-03-01");
        QTest::newRow("2024") << 45356.0 << Kind::Date << QStringLiteral("2024-03-05");
        // The fraction is the time of day: 0.5 is noon, and 86399/86400 is 23:59:59.
        QTest::newRow("noon") << 45356.5 << Kind::DateTime << QStringLiteral("2024-03-05 12:00:00");
        QTest::newRow("last second") << 45356.0 + 86399.0 / 86400.0 << Kind::DateTime << QStringLiteral("2024-03-05 23:59:59");
    }

    void serialDates()
    {
        QFETCH(double, serial);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        // Converts the serial into a cell of the given kind and back again. The exact equality at
        // the end means no part of a second may be lost either way.
        const std::optional<SheetCell> cell = CellFromSerial(serial, kind, DateSystem::From1900);
        QVERIFY(cell.has_value());
        QCOMPARE(cell->toText(), text);
        const std::optional<double> back = SerialFromCell(*cell);
        QVERIFY(back.has_value());
        QCOMPARE(*back, serial);
    }
};

QTEST_MAIN(TestSpreadsheetReader)
#include "tst_spreadsheetreader.moc"
