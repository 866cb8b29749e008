// The build lays out the program folder from what it ships (build/shipped) without ever
// replacing what a clerk has there: the database with its bills, changed pictures, settings.
#include "BuiltFolders.h"
#include "ExternalTool.h"
#include "SqliteShell.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The folders beside the program whose files are the clerk's once laid out.
const QStringList kClerksFolders = {QStringLiteral("data"), QStringLiteral("images"), QStringLiteral("icons"), QStringLiteral("ui"),
                                    QStringLiteral("xml"), QStringLiteral("Reports")};

// Every file below `folder` (relative) with the SHA-256 of its bytes.
QMap<QString, QByteArray> digestsBelow(const QString &folder)
{
    QMap<QString, QByteArray> digests;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            digests.insert(QDir(folder).relativeFilePath(path), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return digests;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The project folder: CTest names it, else this file's place in it.
QString sourceFolder()
{
    return qEnvironmentVariable("QUILLET_SOURCE_DIR", QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../.."));
}

// The build's step that lays out the program folder, run on `program`.
void layOut(const QString &program)
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    QVERIFY(!cmake.isEmpty());
    const ToolRun run = runTool(cmake, {QStringLiteral("-DSHIPPED=") + ShippedFolder(), QStringLiteral("-DPROGRAM=") + program,
                                        QStringLiteral("-DFOLDERS=data;images;icons;ui;xml;xtr;backup;Reports;download;upload;tmp"),
                                        QStringLiteral("-P"),
                                        sourceFolder() + QStringLiteral("/cmake/LayOutProgramFolder.cmake")});
    QVERIFY2(run.exitCode == 0, run.errors.constData());
}

} // namespace

class ProgramFolderLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A folder without them gets every shipped file as the build made it, the database too.
    void freshFolderGetsTheShippedFiles()
    {
        QTemporaryDir program;
        layOut(program.path());
        const QMap<QString, QByteArray> shipped = digestsBelow(ShippedFolder());
        QVERIFY(shipped.contains(QStringLiteral("data/data.db")));
        QVERIFY(shipped.contains(QStringLiteral("images/cheque.jpg")));
        QCOMPARE(digestsBelow(program.path()), shipped);
        for (const char *folder : {"backup", "download", "upload", "tmp", "xtr"})
            QVERIFY(QDir(program.filePath(QLatin1String(folder))).exists());
    }

    // A clerk's bills, cheque register, pictures and settings stay byte for byte; only a
    // shipped file the folder lacks is put in.
    void clerksFilesOutliveTheLayout()
    {
        QTemporaryDir program;
        layOut(program.path());
        const QString database = program.filePath(QStringLiteral("data/data.db"));
        QCOMPARE(SqliteShellRows(database, QStringLiteral("insert into 银行转帐单 (RefNo, NoteName, NoteTypeName, Flag, 收款人名称, 金额)"
                                                          " values ('70001', '支票', '支票', -1, '一家公司', 12.5);"
                                                          " insert into p_Check (NoteNo, BankName, Status) values ('00012345', '某银行', '空白');"
                                                          " select count(*) from 银行转帐单")),
                 QStringList{QStringLiteral("1")});
        writeFile(program.filePath(QStringLiteral("images/cheque.jpg")), "the clerk's own scan");
        writeFile(program.filePath(QStringLiteral("images/.scan.jpg")), "a hidden picture");
        writeFile(program.filePath(QStringLiteral("ui/Top.jpg")), "another banner");
        writeFile(program.filePath(QStringLiteral("GridDisp.ini")), "[History]\nwidths=1,2\n");
        QVERIFY(QFile::remove(program.filePath(QStringLiteral("icons/default.bmp"))));
        QMap<QString, QByteArray> before = digestsBelow(program.path());

        layOut(program.path());

        const QMap<QString, QByteArray> shipped = digestsBelow(ShippedFolder());
        before.insert(QStringLiteral("icons/default.bmp"), shipped.value(QStringLiteral("icons/default.bmp")));
        QCOMPARE(digestsBelow(program.path()), before);
        QCOMPARE(SqliteShellRows(database, QStringLiteral("select 收款人名称, 金额 from 银行转帐单 where RefNo = '70001';"
                                                          " select NoteNo from p_Check")),
                 (QStringList{QStringLiteral("一家公司|12.5"), QStringLiteral("00012345")}));
    }

    // No step of the build writes into the clerk's folders of the built program folder: each
    // shipped file is a build output in the shipped folder (the build's own list of outputs).
    void noBuildStepWritesTheClerksFiles()
    {
        const QString ninja = QStandardPaths::findExecutable(QStringLiteral("ninja"));
        if (ninja.isEmpty() || !QFile::exists(BuildFolder() + QStringLiteral("/build.ninja")))
            QSKIP("the build folder is not a ninja build");
        const ToolRun targets = runTool(ninja, {QStringLiteral("-C"), BuildFolder(), QStringLiteral("-t"), QStringLiteral("targets"),
                                                QStringLiteral("all")});
        QCOMPARE(targets.exitCode, 0);
        const QString program = QDir(BuildFolder()).relativeFilePath(BuiltProgramFolder());
        QStringList written;
        int shipped = 0;
        for (const QString &line : QString::fromUtf8(targets.output).split(QLatin1Char('\n'))) {
            const QString output = line.section(QStringLiteral(": "), 0, 0);
            shipped += output == QLatin1String("shipped/data/data.db") ? 1 : 0;
            for (const QString &folder : kClerksFolders)
                if (output.startsWith(program + QLatin1Char('/') + folder + QLatin1Char('/')))
                    written.append(output);
        }
        QCOMPARE(shipped, 1);
        QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(ProgramFolderLayout)
#include "tst_programfolderlayout.moc"
