// Import of a 100 000-row .xlsx into the cheque table (ReadExcel's work: read, match, derive,
// insert), and the program's sheet reader alone touching every cell, each in paired rounds
// against openpyxl's read-only mode reading the same sheet in a python3 process of its own.
#include "BenchSupport.h"

#include "core/import/BillSheetImport.h"
#include "core/spreadsheet/SpreadsheetFile.h"

#include <memory>

#include <xlsxwriter.h>

namespace {

// A sheet of cheques as an office keeps them, made once per size.
QString chequeSheet(int rows)
{
    const QString path = bench::scratchFile(QStringLiteral("import-%1.xlsx").arg(rows));
    if (QFile::exists(path))
        return path;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(path.toUtf8().constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "支票");
    lxw_format *date = workbook_add_format(workbook);
    format_set_num_format(date, "yyyy-mm-dd");
    const char *header[] = {"付款日期", "金额", "用途", "付款人名称", "付款银行", "付款账户", "收款人名称", "收款银行", "收款账户", "币别"};
    for (int column = 0; column < 10; ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), header[column], nullptr);
    for (int row = 1; row <= rows; ++row) {
        worksheet_write_number(sheet, lxw_row_t(row), 0, 43831 + row % 1500, date);
        worksheet_write_number(sheet, lxw_row_t(row), 1, (row * 7919 % 1000003) / 100.0, nullptr);
        for (int column = 2; column < 10; ++column)
            worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                   QStringLiteral("%1 %2").arg(QString::fromUtf8(header[column])).arg(row).toUtf8().constData(), nullptr);
    }
    workbook_close(workbook);
    return path;
}

constexpr int kRows = 100000;

// The bill import into a fresh copy of the shipped database.
bench::Side importSide()
{
    const QString sheet = chequeSheet(kRows);
    const QString database = bench::scratchFile(QStringLiteral("import.db"));
    auto prepare = [database] {
        if (CurAdo.isValid()) {
            CurAdo.close();
            CurAdo = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("bench"));
        }
        QFile::remove(database);
        if (!QFile::copy(bench::shippedDatabase(), database))
            bench::fail(QStringLiteral("cannot copy the shipped database"));
        bench::openCurAdo(database);
    };
    auto run = [sheet] {
        const BillSheetImport result = ImportBillSheet(CurAdo, QStringLiteral("支票"), QStringLiteral("银行转帐单"), sheet);
        if (result.rows != kRows)
            bench::fail(QStringLiteral("imported %1 rows").arg(result.rows));
    };
    return {prepare, run};
}

// The program's sheet reader alone, every cell as text.
bench::Side readLoopSide()
{
    const QString path = chequeSheet(kRows);
    return {{}, [path] {
                const SpreadsheetFile file(path);
                file.readRows(file.sheetNames().first(), [](const SheetRow &row) {
                    for (int column = 0; column < 10; ++column)
                        benchmark::DoNotOptimize(row.cell(column).toText());
                });
            }};
}

const char *openpyxlReadOnly = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
for row in book.worksheets[0].iter_rows(values_only=True):
    for value in row:
        str(value)
)";

// openpyxl in its read-only mode as a process of its own.
bench::Side openpyxlSide()
{
    const std::string path = chequeSheet(kRows).toStdString();
    auto peak = std::make_shared<double>(0);
    return {{}, [path, peak] {
                const bench::ProcessRun run = bench::runProcess({"/usr/bin/python3", "-c", openpyxlReadOnly, path});
                if (run.exitCode != 0)
                    bench::fail(QStringLiteral("openpyxl: %1").arg(QString::fromStdString(run.errors)));
                *peak = run.peakMb;
            },
            [peak] { return *peak; }};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::registerPaired("BM_ImportVsOpenpyxl/100000", "import 100 000 rows / openpyxl read-only:", importSide, openpyxlSide, 7);
    bench::registerPaired("BM_ReadLoopVsOpenpyxl/100000", "sheet reader 100 000 rows / openpyxl read-only:", readLoopSide,
                          openpyxlSide, 7);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
