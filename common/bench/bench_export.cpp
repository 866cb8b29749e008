// Export of the whole cheque table (100 000 rows, 72 columns) to .xlsx: the data set and its
// sheet writer, against a plain C loop from the sqlite3 C API into libxlsxwriter that writes the
// same cells with the same formats, in paired rounds, once in its constant-memory mode (rows
// flushed as written) and once with defaults.
#include "BenchSupport.h"

#include "core/dataset/DataSet.h"
#include "core/export/DataSetSheet.h"
#include "core/spreadsheet/XlsxSheetWriter.h"

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <vector>

namespace {

const char *const kTableSql = "select * from 银行转帐单 order by id";

// The data set and its sheet writer, as 导出 in the history does it.
void exportDataSet(const QString &target)
{
    DataSet set;
    set.setSql(QString::fromUtf8(kTableSql));
    set.open();
    if (!WriteXlsxSheetBatches(target, SheetHeaderOfDataSet(set), SheetBatchSourceOfDataSet(set)))
        bench::fail(QStringLiteral("export failed"));
}

// Days from 1899-12-30 (the serial of a date from 1900-03-01 on) of a stored "yyyy-mm-dd".
double serialOfDate(const char *text)
{
    int year = 0, month = 0, day = 0;
    std::sscanf(text, "%4d-%2d-%2d", &year, &month, &day);
    // Days since 0000-03-01 of the proleptic Gregorian calendar.
    const auto days = [](int y, int m, int d) {
        if (m < 3) {
            --y;
            m += 12;
        }
        return 365 * y + y / 4 - y / 100 + y / 400 + (153 * (m - 3) + 2) / 5 + d - 1;
    };
    return double(days(year, month, day) - days(1899, 12, 30));
}

// A plain C loop from the sqlite3 C API into libxlsxwriter, writing the same file as the export
// does: the columns' declared types give the cells (money an amount shown "0.00##", datetime a
// date, bit a yes/no value, whole numbers plain numbers, the rest texts).
void exportPlain(const QByteArray &database, const QByteArray &target, bool constantMemory)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(database.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, kTableSql, -1, &statement, nullptr);
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    const QByteArray tmpdir = bench::scratchFolder().toLocal8Bit();
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *workbook = workbook_new_opt(target.constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *date = workbook_add_format(workbook);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format *amount = workbook_add_format(workbook);
    format_set_num_format(amount, "0.00##");
    enum Kind { Text, Number, Amount, Date, YesNo };
    const int columns = sqlite3_column_count(statement);
    std::vector<Kind> kinds;
    for (int column = 0; column < columns; ++column) {
        worksheet_write_string(sheet, 0, lxw_col_t(column), sqlite3_column_name(statement, column), nullptr);
        const QByteArray type = QByteArray(sqlite3_column_decltype(statement, column)).toLower();
        kinds.push_back(type == "money" ? Amount : type == "datetime" ? Date : type == "bit" ? YesNo
                        : type.contains("int")                   ? Number
                                                                 : Text);
    }
    lxw_row_t row = 1;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_NULL)
                continue;
            const auto at = lxw_col_t(column);
            switch (kinds[size_t(column)]) {
            case Number:
                worksheet_write_number(sheet, row, at, sqlite3_column_double(statement, column), nullptr);
                break;
            case Amount:
                worksheet_write_number(sheet, row, at, sqlite3_column_double(statement, column), amount);
                break;
            case Date:
                worksheet_write_number(sheet, row, at,
                                       serialOfDate(reinterpret_cast<const char *>(sqlite3_column_text(statement, column))), date);
                break;
            case YesNo:
                worksheet_write_boolean(sheet, row, at, sqlite3_column_int(statement, column) != 0, nullptr);
                break;
            case Text:
                worksheet_write_string(sheet, row, at, reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                       nullptr);
                break;
            }
        }
        ++row;
    }
    if (workbook_close(workbook) != LXW_NO_ERROR)
        bench::fail(QStringLiteral("libxlsxwriter failed"));
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

void registerFigures()
{
    for (const bool constantMemory : {true, false}) {
        const std::string mode = constantMemory ? "ConstantMemory" : "Default";
        bench::registerPaired(
            "BM_ExportVsLibxlsxwriter" + mode + "/100000",
            constantMemory ? "export 100000 x 72 / libxlsxwriter constant memory:" : "export 100000 x 72 / libxlsxwriter default:",
            [] {
                bench::openCurAdo(bench::chequeDatabase(100000));
                const QString target = bench::scratchFile(QStringLiteral("export-set.xlsx"));
                return bench::Side{[target] { QFile::remove(target); }, [target] { exportDataSet(target); }};
            },
            [constantMemory] {
                const QByteArray database = bench::chequeDatabase(100000).toUtf8();
                const QString target = bench::scratchFile(QStringLiteral("export-plain.xlsx"));
                return bench::Side{[target] { QFile::remove(target); },
                                   [database, target, constantMemory] { exportPlain(database, target.toUtf8(), constantMemory); }};
            },
            7);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
