// A backup of a 200 MB database as the user makes it (开始 in the backup dialog, the target
// chosen, until the success message: read, deflate, write, read-back check, rename), against
// the zip tool's whole process packing the same file with the same password (`zip -9 -P`).
#include "BenchSupport.h"

#include "backup/TBackUpForm.h"
#include "core/globals/PubDm.h"
#include "gui/dialogs/FileDialogSeam.h"
#include "gui/dialogs/MessageSeam.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace {

// About 200 MB of cheques.
constexpr int kCheques = 290000;

// Builds the scratch program folder with its data, backup and tmp subfolders and puts the
// generated cheque database in as data/data.db. The copy is redone only when the two file sizes
// differ, so a folder left by an earlier run, with a database of the same size, is reused as it
// is.
QString programFolder()
{
    const QString folder = bench::scratchFile(QStringLiteral("backup"));
    QDir().mkpath(folder + QStringLiteral("/data"));
    QDir().mkpath(folder + QStringLiteral("/backup"));
    QDir().mkpath(folder + QStringLiteral("/tmp"));
    const QString database = folder + QStringLiteral("/data/data.db");
    const QString source = bench::chequeDatabase(kCheques);
    if (QFileInfo(database).size() != QFileInfo(source).size()) {
        QFile::remove(database);
        if (!QFile::copy(source, database))
            bench::fail(QStringLiteral("cannot make the program folder %1").arg(folder));
    }
    return folder;
}

const QString &folder()
{
    // A function-local static, so the folder is made once per process, on the first call, and
    // every later call returns that same path.
    static const QString made = programFolder();
    return made;
}

bench::Side dialogBackup()
{
    // Points the program at the scratch folder and opens CurAdo on its database before the form is
    // made. The file dialog seam always answers with the archive path. The message seam records
    // each text and answers Ok.
    qputenv("QUILLET_HOME", folder().toUtf8());
    bench::openCurAdo(folder() + QStringLiteral("/data/data.db"));
    const QString archive = folder() + QStringLiteral("/backup/bench.bak");
    FileDialogSeam::setHandler([archive](const FileDialogRequest &) { return archive; });
    // A static, so the capture-less handler can reach the list and the list outlives this call.
    static QStringList shown;
    MessageSeam::setHandler([](const MessageRequest &request) {
        shown.append(request.text);
        return QMessageBox::Ok;
    });
    static TBackUpForm *form = nullptr;
    // The form is made and shown once. processEvents lets it finish showing before the first click
    // is measured.
    if (!form) {
        form = new TBackUpForm;
        form->show();
        QApplication::processEvents();
    }
    return {[archive] {
                // Removes the previous archive and empties the recorded messages, so each click
                // writes a new file and is judged on its own messages.
                QFile::remove(archive);
                shown.clear();
            },
            [] {
                form->BtnOk->click();
                // Anything but exactly the one success message fails the run, a second message
                // included.
                if (shown != QStringList{QStringLiteral("备份数据成功")})
                    bench::fail(QStringLiteral("the backup said %1").arg(shown.join(u'|')));
            }};
}

bench::Side zipTool()
{
    const QString archive = folder() + QStringLiteral("/backup/zip.zip");
    static double peak = 0;
    return {[archive] { QFile::remove(archive); },
            [archive] {
                // Runs in the data folder so the archive's only entry is named data.db, as in the
                // backup. The process's peak memory is kept and returned by the third callable.
                const bench::ProcessRun zip = bench::runProcess(
                    {"zip", "-9", "-q", "-P", "vorp", archive.toStdString(), "data.db"},
                    (folder() + QStringLiteral("/data")).toStdString());
                if (zip.exitCode != 0)
                    bench::fail(QStringLiteral("zip failed: %1").arg(QString::fromStdString(zip.errors)));
                peak = zip.peakMb;
            },
            [] { return peak; }};
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, so the dialog can be made without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::registerPaired("BM_BackupVsZip", "backup 200 MB / zip -9 -P:", dialogBackup, zipTool, 5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
