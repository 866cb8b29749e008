// The history screen's first screen as the user waits for it: the screen created, shown and its
// grid painted with the first rows of every cheque (100 000 and 1 000 000 cheques), against a
// plain Qt table (QTableView over QSqlQueryModel) of the same SELECT shown and painted at the
// same size. Paired rounds, ratio and peak memory.
#include "BenchSupport.h"

#include "bills/history/TDbQueryForm.h"
#include "core/globals/PubDm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {

// The plain table's SELECT has one placeholder for the note type. The left join keeps rows whose
// note name has no entry in p_notelist, and rows come newest id first.
const QString kHistorySql = QStringLiteral("select a.* from 银行转帐单 a left join p_notelist b on a.notename=b.notename "
                                           "where (b.notetype=? or b.notename is null) and (1=1) order by a.id desc");
// Both windows are resized to this before they are shown, so each side paints a grid of the same
// size.
const QSize kScreen(1200, 800);

// Counts the paints of one widget.
class PaintCount : public QObject
{
public:
    int paints = 0;
    // Returns false, so the watched widget still gets and paints the event; the filter only
    // counts.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Shows the window and runs the events until `painted` has been painted.
void showUntilPainted(QWidget &window, QWidget *painted)
{
    // The filter goes on before show(), so the first paint that showing triggers is counted. It is
    // removed before `count` leaves scope.
    PaintCount count;
    painted->installEventFilter(&count);
    window.resize(kScreen);
    window.show();
    QElapsedTimer waited;
    waited.start();
    // At least one paint is needed. A window never painted fails the run after 60 seconds instead
    // of hanging it.
    while (count.paints == 0) {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (waited.elapsed() > 60000)
            bench::fail(QStringLiteral("the grid was not painted"));
    }
    painted->removeEventFilter(&count);
}

void useDatabase(int cheques)
{
    // Static, so the scratch folder is made once per process and shared by both database sizes and
    // every round.
    static const QString home = [] {
        const QString folder = bench::scratchFile(QStringLiteral("historyform"));
        QDir().mkpath(folder + QStringLiteral("/data"));
        return folder;
    }();
    qputenv("QUILLET_HOME", home.toUtf8());
    // Reopens the shared connection on the database of this cheque count. Both sides do this in
    // their first function, before the one that builds the window.
    bench::openCurAdo(bench::chequeDatabase(cheques));
    sCurUserId = QStringLiteral("admin");
}

// Keeps the last round's window alive and shown until the next round's first function destroys it.
std::unique_ptr<QWidget> shown;

bench::Side historyScreen(int cheques)
{
    return {[cheques] {
                shown.reset();
                useDatabase(cheques);
            },
            [] {
                auto form = std::make_unique<TDbQueryForm>(nullptr);
                // The wait is for the grid's viewport, where the rows are drawn, not for the form
                // as a whole.
                QWidget *grid = form->findChild<QAbstractItemView *>(QStringLiteral("DBGrid1"))->viewport();
                showUntilPainted(*form, grid);
                shown = std::move(form);
            }};
}

bench::Side plainTable(int cheques)
{
    return {[cheques] {
                shown.reset();
                useDatabase(cheques);
            },
            [] {
                auto window = std::make_unique<QWidget>();
                auto *layout = new QVBoxLayout(window.get());
                auto *view = new QTableView;
                layout->addWidget(view);
                auto *model = new QSqlQueryModel(view);
                QSqlQuery query(CurAdo);
                query.prepare(kHistorySql);
                // The format name is the only bound value, for b.notetype.
                query.addBindValue(QStringLiteral("支票"));
                query.exec();
                // The model takes over the executed query. Its parent is the view, so it is
                // destroyed with the window.
                model->setQuery(std::move(query));
                view->setModel(model);
                showUntilPainted(*window, view->viewport());
                shown = std::move(window);
            }};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // One paired benchmark per database size, 11 rounds each. Each lambda captures its own count.
    for (int cheques : {100000, 1000000})
        bench::registerPaired("BM_HistoryScreenVsPlainTable/" + std::to_string(cheques),
                              cheques == 100000 ? "history first screen 100 000 / plain table:"
                                                : "history first screen 1 000 000 / plain table:",
                              [cheques] { return historyScreen(cheques); }, [cheques] { return plainTable(cheques); }, 11);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The last window is destroyed while the application object still exists.
    shown.reset();
    return 0;
}
