// The history list of many cheques, in paired rounds at 100 000 and 1 000 000 cheques. First
// screen (opening the list, its first 40 rows and the footer as far as it is known without
// waiting) against the first page of the same SELECT through the sqlite3 C API and against the
// whole SELECT read through the C API, as the database shell does; the footer's figures as they
// come later against that whole SELECT.
#include "BenchSupport.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/DataSetTableModel.h"
#include "core/grid/FooterList.h"

#include <sqlite3.h>

#include <deque>
#include <string>

namespace {

// As the history screen asks for the cheques of one kind without a filter.
const char *const kHistorySql = "select a.* from 银行转帐单 a left join p_notelist b on a.notename=b.notename "
                                "where (b.notetype=? or b.notename is null) and (1=1) order by a.id desc";
constexpr int kScreenRows = 40;
constexpr int kPageRows = 256;

struct History
{
    DataSet set;
    std::unique_ptr<DataSetTableModel> model;
    DataField *amount = nullptr;

    History()
    {
        set.setSql(QString::fromUtf8(kHistorySql), {QStringLiteral("支票")});
        set.open();
        model = std::make_unique<DataSetTableModel>(&set);
        amount = set.fieldByName(QStringLiteral("金额"));
    }
    std::optional<QString> footer() const
    {
        const std::optional<QString> sum = KnownFooterText(set, *amount, {amount->name(), FooterItem::Sum, {}});
        const std::optional<QString> count = KnownFooterText(set, *amount, {amount->name(), FooterItem::Count, {}});
        if (!sum || !count)
            return std::nullopt;
        return *sum + u' ' + *count;
    }
};

// Opening the list, its first 40 rows and the footer as far as it is known without waiting.
void firstScreen()
{
    History history;
    for (int row = 0; row < kScreenRows; ++row)
        for (int column = 0; column < history.model->columnCount(); ++column)
            benchmark::DoNotOptimize(history.model->index(row, column).data());
    benchmark::DoNotOptimize(history.footer());
}

// Until the footer shows the count and the sum, worked out between events.
void footerFigures()
{
    History history;
    while (!history.footer())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Reads `limit` rows of the SELECT (0: every row), every column as text.
int sqliteRead(const QByteArray &path, int limit)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, kHistorySql, -1, &statement, nullptr) != SQLITE_OK)
        bench::fail(QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_bind_text(statement, 1, "支票", -1, SQLITE_STATIC);
    int rows = 0;
    const int columns = sqlite3_column_count(statement);
    while ((limit == 0 || rows < limit) && sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        ++rows;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

bench::Side programSide(int cheques, void (*job)())
{
    bench::openCurAdo(bench::chequeDatabase(cheques));
    return {{}, job};
}

bench::Side sqliteSide(int cheques, int limit)
{
    const QByteArray path = bench::chequeDatabase(cheques).toUtf8();
    return {{}, [path, limit] { benchmark::DoNotOptimize(sqliteRead(path, limit)); }};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const int cheques : {100000, 1000000}) {
        const std::string size = std::string(1, '/').append(std::to_string(cheques));
        const QByteArray label = QByteArray::number(cheques);
        static std::deque<std::string> whats;  // the texts outlive the registration (a deque keeps them in place)
        auto what = [&label](const char *text) {
            whats.push_back(QStringLiteral("%1 %2:").arg(QString::fromUtf8(text), QString::fromLatin1(label)).toStdString());
            return whats.back().c_str();
        };
        bench::registerPaired("BM_FirstScreenVsSqliteFirstPage" + size, what("first screen / sqlite3 first page,"),
                              [cheques] { return programSide(cheques, firstScreen); },
                              [cheques] { return sqliteSide(cheques, kPageRows); }, 21);
        bench::registerPaired("BM_FirstScreenVsSqliteWholeSelect" + size, what("first screen / sqlite3 whole SELECT,"),
                              [cheques] { return programSide(cheques, firstScreen); },
                              [cheques] { return sqliteSide(cheques, 0); }, 11);
        bench::registerPaired("BM_FooterFiguresVsSqliteWholeSelect" + size, what("footer figures / sqlite3 whole SELECT,"),
                              [cheques] { return programSide(cheques, footerFigures); },
                              [cheques] { return sqliteSide(cheques, 0); }, 11);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
