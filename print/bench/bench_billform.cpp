// The bill form as the clerk waits for it: on the main page of the running program (main window,
// main page module, the 支票 tab), a double-click on the cheque icon until the bill form is shown
// and its picture painted with every control over it. The print module is loaded once before
// the rounds (one opening, then the form closed), so a round is a later opening, not the first
// load of the module. Baseline: a plain Qt window with the same picture file and the same number
// of line edits at the places of the form's entry controls, shown and painted. Paired rounds,
// ratio and peak memory. The form is painted by grabbing its sub-window (offscreen, it stays
// behind the main page); the plain window is grabbed the same way. Both sides are timed in this
// process (a forked child pays for copying every page it writes to); the bill form's peak
// includes the main window, the plain window's comes from a child of its own.
#include "BenchSupport.h"

#include "bills/form/TEditNoteForm.h"
#include "core/globals/PubDm.h"
#include "gui/app/QuilletApplication.h"
#include "gui/dialogs/MessageSeam.h"
#include "mainwindow/TM1Form.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

const QString kKind = QStringLiteral("支票");
const QSize kScreen(1280, 900);

// The program folder the build laid out (build/Quillet), where the modules are.
QString builtProgramFolder()
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return QString::fromStdString((self.parent_path().parent_path() / "Quillet").string());
}

QString shippedFolder()
{
    return QFileInfo(bench::shippedDatabase()).dir().absoluteFilePath(QStringLiteral(".."));
}

// A program folder of its own, as a new user's: the shipped database, pictures and icons.
QString programFolder()
{
    const QString folder = bench::scratchFile(QStringLiteral("billform"));
    for (const char *sub : {"data", "images", "icons", "ui", "xml", "xtr", "backup", "Reports", "download", "upload", "tmp"})
        QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(sub));
    if (!QFile::copy(bench::shippedDatabase(), folder + QStringLiteral("/data/data.db")))
        bench::fail(QStringLiteral("cannot make the program folder %1").arg(folder));
    for (const QString &sub : {QStringLiteral("images"), QStringLiteral("icons")}) {
        const QDir shipped(shippedFolder() + QLatin1Char('/') + sub);
        for (const QString &file : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(file), folder + QLatin1Char('/') + sub + QLatin1Char('/') + file);
    }
    const QString home = bench::scratchFile(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/Desktop"));
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
    qputenv("QUILLET_HOME", folder.toUtf8());
    sApplicationPath = folder + QLatin1Char('/');
    return folder;
}

bool isEntry(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget);
}

// Counts the paints of the widgets named `name`, whichever window they are in.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QString name) : m_name(std::move(name)) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == m_name)
            ++paints;
        return false;
    }

private:
    QString m_name;
};

// Runs the events posted so far, then paints the window at `size` with every control in it.
void paintNow(QWidget *window, QSize size, PaintWatch &watch, const char *what)
{
    QApplication::processEvents(QEventLoop::AllEvents);
    window->resize(size);
    const QPixmap painted = window->grab();
    if (painted.isNull() || watch.paints == 0)
        bench::fail(QStringLiteral("%1 was not painted").arg(QLatin1String(what)));
}

TEditNoteForm *openBillForm(TM1Form &window)
{
    for (QMdiSubWindow *sub : window.mdiArea()->subWindowList())
        if (QLatin1String(sub->widget()->metaObject()->className()) == QLatin1String("TEditNoteForm"))
            return static_cast<TEditNoteForm *>(sub->widget()); // the module's own copy of the class
    return nullptr;
}

// The running program on its main page, the 支票 tab chosen; what the bill form showed at its
// first opening (the picture file and the places of its entry controls), for the plain window.
class MainPage
{
public:
    MainPage()
    {
        MessageSeam::setHandler([](const MessageRequest &request) {
            bench::fail(QStringLiteral("a message box: %1").arg(request.text));
            return QMessageBox::Ok;
        });
        const QString folder = programFolder();
        bench::openCurAdo(folder + QStringLiteral("/data/data.db"));
        sCurUserId = QStringLiteral("admin");
        m_window = std::make_unique<TM1Form>();
        m_window->moduleLoader().setFolder(builtProgramFolder());
        m_window->resize(kScreen);
        m_window->show();
        // The clerk's main window is the active one: only there does a new screen come forward.
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            bench::fail(QStringLiteral("the main window did not become active"));
        QElapsedTimer waited;
        waited.start();
        while (!(m_page = mainPage())) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            if (waited.elapsed() > 30000)
                bench::fail(QStringLiteral("the main page did not open"));
        }
        for (QWidget *child : m_page->findChildren<QWidget *>())
            if (QLatin1String(child->metaObject()->className()) == QLatin1String("TabButton") && child->toolTip() == kKind)
                QTest::mouseClick(child, Qt::LeftButton);
        m_icons = m_page->findChild<QListWidget *>(QStringLiteral("ListView1"));
        for (int row = 0; m_icons && row < m_icons->count(); ++row)
            if (m_icons->item(row)->text().section(QLatin1Char('\n'), 0, 0).trimmed() == kKind)
                m_icon = m_icons->item(row);
        if (!m_icon)
            bench::fail(QStringLiteral("no cheque icon on the main page"));
        picture = folder + QStringLiteral("/images/cheque.jpg");
        // A later opening on both sides: the plain window's picture is in Qt's pixmap cache, as
        // a picture the bill form showed before is in it.
        if (QPixmap(picture).isNull())
            bench::fail(QStringLiteral("cannot read %1").arg(picture));

        TEditNoteForm *form = doubleClickIcon();
        for (QWidget *control : form->page()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (isEntry(control) && control->isVisible())
                entryPlaces.append(control->geometry());
        if (entryPlaces.isEmpty())
            bench::fail(QStringLiteral("the bill form has no entry controls"));
        closeBillForm();
    }

    // Closes the bill form opened last, so the next double-click builds it again.
    void closeBillForm()
    {
        TEditNoteForm *form = openBillForm(*m_window);
        if (!form)
            return;
        form->parentWidget()->close();
        QElapsedTimer waited;
        waited.start();
        while (openBillForm(*m_window)) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            if (waited.elapsed() > 10000)
                bench::fail(QStringLiteral("the bill form did not close"));
        }
        QApplication::processEvents(QEventLoop::AllEvents);
    }

    ~MainPage() { m_window.reset(); }

    // A double-click on the cheque icon, until the bill form it opened is painted.
    TEditNoteForm *doubleClickIcon()
    {
        PaintWatch watch(QStringLiteral("imgBack"));
        const QPoint at = m_icons->visualItemRect(m_icon).center();
        QTest::mouseClick(m_icons->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(m_icons->viewport(), Qt::LeftButton, {}, at);
        // Offscreen, the screen opened stays behind the maximized main page (its sub-window is
        // not made the active one), so the window system never paints it: once it is open and
        // its events have run, it is painted into a picture of the screen's size instead.
        QElapsedTimer opening;
        opening.start();
        TEditNoteForm *opened = nullptr;
        while (!(opened = openBillForm(*m_window))) {
            QApplication::processEvents(QEventLoop::AllEvents);
            if (opening.elapsed() > 30000)
                bench::fail(QStringLiteral("the bill form did not open"));
        }
        paintNow(opened->parentWidget(), m_window->mdiArea()->viewport()->size(), watch, "the bill form");
        TEditNoteForm *form = openBillForm(*m_window);
        if (!form || form->findChild<QLabel *>(QStringLiteral("imgBack"))->pixmap().isNull())
            bench::fail(QStringLiteral("the bill form did not open with its picture"));
        return form;
    }

    QString picture;
    QList<QRect> entryPlaces;

private:
    QWidget *mainPage()
    {
        for (const OpenScreen &screen : m_window->openScreens().screens())
            if (QLatin1String(screen.form->metaObject()->className()) == QLatin1String("TLumiskMainForm"))
                return screen.form.data();
        return nullptr;
    }

    std::unique_ptr<TM1Form> m_window;
    QWidget *m_page = nullptr;
    QListWidget *m_icons = nullptr;
    QListWidgetItem *m_icon = nullptr;
};

// Goes before the application does.
std::unique_ptr<MainPage> program;

MainPage &runningProgram()
{
    if (!program)
        program = std::make_unique<MainPage>();
    return *program;
}

// The plain window of the last round, if it is still open.
std::unique_ptr<QWidget> plainShown;

// Before each round of either side, the windows of the rounds before are closed: neither side
// runs the other's events.
void closeBothWindows(MainPage &page)
{
    page.closeBillForm();
    plainShown.reset();
    QApplication::processEvents(QEventLoop::AllEvents);
}

bench::Side billForm()
{
    MainPage &page = runningProgram();
    // Run here, not in a child: in a forked child the main window's double-click never ends.
    // The peak is then this process's, which holds the main window too.
    return {[&page] { closeBothWindows(page); }, [&page] { page.doubleClickIcon(); }, [] {
                struct rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                return double(usage.ru_maxrss) / 1024.0;
            }};
}

// The plain window shown and painted.
std::unique_ptr<QWidget> showPlainWindow(const MainPage &page)
{
    PaintWatch watch(QStringLiteral("picture"));
    auto window = std::make_unique<QWidget>();
    auto *picture = new QLabel(window.get());
    picture->setObjectName(QStringLiteral("picture"));
    const QPixmap pixmap(page.picture);
    if (pixmap.isNull())
        bench::fail(QStringLiteral("cannot read %1").arg(page.picture));
    picture->setPixmap(pixmap);
    picture->resize(pixmap.size());
    for (const QRect &place : page.entryPlaces)
        (new QLineEdit(picture))->setGeometry(place);
    window->show();
    paintNow(window.get(), kScreen, watch, "the plain window");
    return window;
}

bench::Side plainWindow()
{
    MainPage &page = runningProgram();
    // Timed here, in the process that opens the bill form, as the bill form is: in a child
    // forked for it, every page of this process the window writes to is first copied, which
    // made the plain window several times slower than in a process of its own. Its peak is
    // still taken from a child of its own, once and untimed (after a fork, this process's own
    // writes fault too).
    auto peakMb = std::make_shared<double>(0);
    return {[&page] { closeBothWindows(page); }, [&page] { plainShown = showPlainWindow(page); },
            [&page, peakMb] {
                if (*peakMb == 0)
                    *peakMb = bench::runInChild([&page] { showPlainWindow(page); }).peakMb;
                return *peakMb;
            }};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object, as the clerk's program runs.
    QuilletApplication app(argc, argv);
    bench::registerPaired("BM_BillFormVsPlainWindow", "bill form opened and painted / plain window:", billForm,
                          plainWindow, 21);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plainShown.reset();
    program.reset();
    return 0;
}
