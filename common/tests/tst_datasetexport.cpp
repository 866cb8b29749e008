/*
 * Tests spreadsheet export of a data set. Handlers that record each request replace the save
 * dialog and the desktop opener. Each written workbook is read back with openpyxl as JSON rows of
 * cells carrying a value, a type and a format. The save dialog answers with m_choice, where an
 * empty string means a cancelled dialog, and a MessageScript captures and answers the messages.
 * Each test creates table e with one column per stored type, exports through DataSetExportToExcel
 * or ToExcel, then checks the dialog's proposal, the messages shown, the file opened and the cells
 * written.
 */
#include "helpers/SpreadsheetFixtures.h"
#include "MessageScript.h"
#include "SqliteShell.h"
#include "TestProgramFolder.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/dialogs/FileDialogSeam.h"
#include "gui/export/DataSetExport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtTest>

// Spreadsheet export of a data set, read back by openpyxl.
class TestDataSetExport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageScript> m_messages;
    std::unique_ptr<DataSet> m_set;
    // Each request the save dialog received, in order; tests check its kind, proposed file name
    // and filter.
    QList<FileDialogRequest> m_dialogs;
    QString m_choice;  // what the save dialog answers
    // URLs handed to the desktop opener; the handler only records them and answers true.
    QList<QUrl> m_opened;

    QString target(const QString &name) const { return QDir(m_folder->path()).filePath(name); }

    // On a failed run the errors are printed and the output is still parsed. Output without a rows
    // array gives an empty array, which the size checks then reject.
    static QJsonArray rowsOf(const QString &path)
    {
        const ToolRun run = ReadXlsxWithOpenpyxl(path);
        if (run.exitCode != 0)
            qWarning() << run.errors;
        return QJsonDocument::fromJson(run.output).object().value(QLatin1String("rows")).toArray();
    }
    // Row 0 of the read-back is the header; data rows start at 1.
    static QJsonObject cell(const QJsonArray &rows, int row, int column)
    {
        return rows[row].toArray()[column].toObject();
    }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        m_messages = std::make_unique<MessageScript>();
        m_dialogs.clear();
        m_opened.clear();
        // Each dialog request is recorded and answered with m_choice as it stands at the time of
        // the call, so a test can change the answer between exports.
        FileDialogSeam::setHandler([this](const FileDialogRequest &request) {
            m_dialogs.append(request);
            return m_choice;
        });
        DesktopOpener::setHandler([this](const QUrl &url) {
            m_opened.append(url);
            return true;
        });
        // One column for each type the export must tell apart: text, money, integer, float,
        // date-time, long text and bit. That makes eight, which the header checks count.
        ExecTmpQuery(CurAdo, QStringLiteral("create table e (code varchar(10), account varchar(30), amount money, "
                                            "big int, rate float, paid datetime, memo text, ok bit)"));
        m_set = std::make_unique<DataSet>();
        m_set->setSql(QStringLiteral("select * from e"));
    }
    void cleanup()
    {
        // Handlers are cleared before the objects they capture are destroyed.
        FileDialogSeam::setHandler({});
        DesktopOpener::setHandler({});
        m_set.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void typedValuesUnderTheDisplayLabels()
    {
        // Row one fills every column: a code whose leading zeros must survive, a 19-digit account
        // value, and a two-line memo bound as a parameter. Row two has only code '7' and NULL
        // elsewhere.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into e values ('00123', '6222021234567890123', 0.3, 9007199254740993, "
                                            "2.5, '2024-03-05', ?, 1), ('7', NULL, NULL, NULL, NULL, NULL, NULL, NULL)"),
                     {QStringLiteral("第一行\n第二行")});
        m_set->open();
        m_set->fieldByName(QStringLiteral("code"))->setDisplayLabel(QStringLiteral("编号"));
        m_set->fieldByName(QStringLiteral("amount"))->setDisplayLabel(QStringLiteral("金额"));
        m_set->fieldByName(QStringLiteral("ok"))->setVisible(false);  // hidden fields are exported too
        m_choice = target(QStringLiteral("导出"));
        // The suggested name ends in .xls, but the dialog is offered .xlsx instead. The answer,
        // given without an extension, gets .xlsx appended.
        QVERIFY(DataSetExportToExcel(*m_set, QStringLiteral("单位资料.xls")));

        const QString written = target(QStringLiteral("导出.xlsx"));
        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(m_dialogs[0].kind, FileDialogRequest::Save);
        QVERIFY(m_dialogs[0].fileName.endsWith(QStringLiteral("/单位资料.xlsx")));
        QVERIFY(m_dialogs[0].filter.contains(QStringLiteral("*.xlsx")));
        // Exactly one message follows success, and the written file is then handed to the desktop
        // opener.
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("数据导出完毕！")});
        QCOMPARE(m_messages->shown()[0].title, QStringLiteral("系统提示"));
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(written)});

        const QJsonArray rows = rowsOf(written);
        // A header row and the two data rows.
        QCOMPARE(rows.size(), 3);
        // Unlabelled fields are headed by their names, so a re-import finds every column.
        const QStringList header{QStringLiteral("编号"), QStringLiteral("account"), QStringLiteral("金额"),
                                 QStringLiteral("big"),  QStringLiteral("rate"),    QStringLiteral("paid"),
                                 QStringLiteral("memo"), QStringLiteral("ok")};
        for (int column = 0; column < header.size(); ++column)
            QCOMPARE(cell(rows, 0, column).value(QLatin1String("value")).toString(), header[column]);

        const auto valueAt = [&](int column) { return cell(rows, 1, column).value(QLatin1String("value")); };
        const auto typeAt = [&](int column) { return cell(rows, 1, column).value(QLatin1String("type")).toString(); };
        QCOMPARE(valueAt(0).toString(), QStringLiteral("00123"));
        // The code stays text, type s, so its leading zeros survive; numbers come back with type
        // n.
        QCOMPARE(typeAt(0), QStringLiteral("s"));
        QCOMPARE(valueAt(1).toString(), QStringLiteral("6222021234567890123"));
        QCOMPARE(valueAt(2).toDouble(), 0.3);
        QCOMPARE(typeAt(2), QStringLiteral("n"));
        // The money column carries a number format with two fixed and two optional decimals.
        QCOMPARE(cell(rows, 1, 2).value(QLatin1String("format")).toString(), QStringLiteral("0.00##"));
        // Example: 9007199254740993 is 2^53 + 1, which a double would store as 9007199254740992.
        QCOMPARE(valueAt(3).toString(), QStringLiteral("9007199254740993"));  // beyond a double: exact text
        QCOMPARE(valueAt(4).toDouble(), 2.5);
        // A date-only value is written as a date-time at midnight.
        QCOMPARE(valueAt(5).toString(), QStringLiteral("2024-03-05T00:00:00"));
        QCOMPARE(valueAt(6).toString(), QStringLiteral("第一行\n第二行"));
        QCOMPARE(valueAt(7).toBool(), true);
        QCOMPARE(cell(rows, 2, 0).value(QLatin1String("value")).toString(), QStringLiteral("7"));
        // Every column but code in the second row reads back as null, not as empty text or zero.
        for (int column = 1; column < header.size(); ++column)
            QVERIFY(cell(rows, 2, column).value(QLatin1String("value")).isNull());
    }

    // A list longer than what the data set reads at once: every row reaches the file.
    void aLongListReadBackEqualsTheTable()
    {
        // Ten thousand rows with codes padded to five digits, so text order matches number order;
        // amounts and dates vary from row to row.
        ExecTmpQuery(CurAdo, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
                                            "insert into e (code, amount, paid) select printf('%05d', i), (i * 7919 % 100003) / 100.0, "
                                            "date('2020-01-01', '+' || (i % 900) || ' days') from n"));
        m_set->setSql(QStringLiteral("select code, amount, paid from e order by code desc"));
        m_set->open();
        // The export must read rows the set has not fetched yet.
        QVERIFY(m_set->fetchedCount() < m_set->recordCount());
        m_choice = target(QStringLiteral("long.xlsx"));
        // The default file name is empty, so the dialog's answer alone decides the target.
        QVERIFY(DataSetExportToExcel(*m_set, QString()));

        const QJsonArray rows = rowsOf(m_choice);
        const QStringList stored = SqliteShellRows(m_folder->databasePath(), QStringLiteral("select code, amount, paid from e order by code desc"));
        // One header row on top of the stored rows.
        QCOMPARE(rows.size(), stored.size() + 1);
        for (int row = 0; row < stored.size(); ++row) {
            // The shell gives each row as columns joined by '|'.
            const QStringList expected = stored[row].split(u'|');
            QCOMPARE(cell(rows, row + 1, 0).value(QLatin1String("value")).toString(), expected[0]);
            QCOMPARE(cell(rows, row + 1, 1).value(QLatin1String("value")).toDouble(), expected[1].toDouble());
            // Dates from the shell lack the time part that the workbook adds.
            QCOMPARE(cell(rows, row + 1, 2).value(QLatin1String("value")).toString(), expected[2] + QStringLiteral("T00:00:00"));
        }
    }

    void emptyDataSetGivesTheHeaderOnly()
    {
        m_set->open();
        m_set->fieldByName(QStringLiteral("ok"))->setDisplayLabel(QStringLiteral("是否"));
        m_choice = target(QStringLiteral("empty.xlsx"));
        // ToExcel takes the default name first and the set second.
        QVERIFY(ToExcel(QString(), *m_set));
        // The proposal lies in a folder that exists (the documents folder may not).
        QVERIFY(QFileInfo(QFileInfo(m_dialogs[0].fileName).absolutePath()).isDir());
        QVERIFY(m_dialogs[0].fileName.endsWith(QStringLiteral(".xlsx")));
        const QJsonArray rows = rowsOf(m_choice);
        QCOMPARE(rows.size(), 1);
        // Eight header cells, one per column of e, with the label set on ok in the last.
        QCOMPARE(rows[0].toArray().size(), 8);
        QCOMPARE(cell(rows, 0, 7).value(QLatin1String("value")).toString(), QStringLiteral("是否"));

        // The next export proposes the folder the last one went to.
        m_dialogs.clear();
        m_choice.clear();
        // An empty answer makes the export return false, yet the proposal the dialog got is still
        // checked.
        QVERIFY(!ToExcel(QString(), *m_set));
        QCOMPARE(QFileInfo(m_dialogs[0].fileName).absolutePath(), QFileInfo(target(QStringLiteral("empty.xlsx"))).absolutePath());
    }

    void anExistingFileIsReplacedOnlyWhenAgreed()
    {
        m_set->open();
        m_set->fieldByName(QStringLiteral("code"))->setDisplayLabel(QStringLiteral("编号"));
        const QString existing = target(QStringLiteral("old.xlsx"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();

        // The extension is added before the question, so the question is asked.
        m_choice = target(QStringLiteral("old"));
        // Answering No ends the export with false: the file keeps its three bytes and nothing is
        // opened.
        m_messages->answer(QMessageBox::No);
        QVERIFY(!ToExcel(QString(), *m_set));
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown()[0].text, QStringLiteral("该文件已经存在，要覆盖吗？"));
        QCOMPARE(m_messages->shown()[0].title, QStringLiteral("询问"));
        QCOMPARE(m_messages->shown()[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(contents(existing), QByteArray("old"));
        QVERIFY(m_opened.isEmpty());

        m_messages->clear();
        // On the second try the question appears once more, and the export replaces the file with
        // a header-only workbook, since e is empty.
        QVERIFY(ToExcel(QString(), *m_set));
        QCOMPARE(m_messages->texts(), (QStringList{QStringLiteral("该文件已经存在，要覆盖吗？"), QStringLiteral("数据导出完毕！")}));
        QCOMPARE(rowsOf(existing).size(), 1);
    }

    void aFailedExportSaysWhyAndOpensNothing()
    {
        m_set->open();
        // A folder in the way: the file cannot take its place.
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("in the way.xlsx")));
        m_choice = target(QStringLiteral("in the way.xlsx"));
        // Two messages are shown, the last beginning with the failure text. Neither is the
        // completion message, and the folder stays in place.
        QVERIFY(!ToExcel(QString(), *m_set));
        QCOMPARE(m_messages->shown().size(), 2);
        QVERIFY(m_messages->lastText().startsWith(QStringLiteral("数据导出失败")));
        QVERIFY(!m_messages->texts().contains(QStringLiteral("数据导出完毕！")));
        QVERIFY(QFileInfo(m_choice).isDir());
        QVERIFY(m_opened.isEmpty());

        m_messages->clear();
        m_choice.clear();  // the dialog cancelled
        // A cancelled dialog returns false with no message at all.
        QVERIFY(!ToExcel(QString(), *m_set));
        QVERIFY(m_messages->shown().isEmpty());
    }
};

QTEST_MAIN(TestDataSetExport)
#include "tst_datasetexport.moc"
