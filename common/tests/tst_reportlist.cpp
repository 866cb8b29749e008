/*
 * Tests ReportList and the dialogs around it. ReportList keeps one JSON list file per calling form
 * under Reports, written from the shipped empty list or from scratch. Its add, copy and remove
 * methods check names and manage the .Rep definition files the entries point to. TNewRepEditForm
 * and TRepListForm are driven in place of a user: file choices and printer setup go through seam
 * handlers, and messages are caught by MessageScript. Python's json module reads the list files
 * back, so the format is checked apart from the code that writes it.
 */
#include "BuiltFolders.h"
#include "ExternalTool.h"
#include "MessageScript.h"
#include "PdfWords.h"
#include "TestProgramFolder.h"

#include "core/dataset/DataSet.h"
#include "core/globals/PubDm.h"
#include "core/report/ReportFile.h"
#include "core/report/ReportList.h"
#include "gui/dialogs/FileDialogSeam.h"
#include "gui/dialogs/PrinterSetupSeam.h"
#include "gui/printfun/CurrentPrinter.h"
#include "gui/report/TNewRepEditForm.h"
#include "gui/report/TRepListForm.h"
#include "gui/report/TReportDesignerForm.h"
#include "gui/report/TReportPreviewForm.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace {

// kFormName is the calling screen's name. It gives the list file its name and starts each file
// name the entry dialog suggests.
const QString kFormName = QStringLiteral("出货单打印");

NewReportEntry entry(const QString &name, const QString &file, const QString &remark = {})
{
    return {name, file, remark};
}

// The rows of a list file as Python's json module reads them.
QString listRows(const QString &path)
{
    // The script prints format, version and the column names on one line, then each row's cells
    // joined by "|". str() turns the SeqNo 1 into "1".
    const ToolRun run = runPython(QStringLiteral("import json,sys\n"
                                                 "d=json.load(open(sys.argv[1],encoding='utf-8'))\n"
                                                 "print(d['format'], d['version'], '|'.join(d['columns']))\n"
                                                 "for r in d['rows']: print('|'.join(str(c) for c in r))"),
                                  {path});
    // If the script fails, for example because the file is not JSON, the result is "unreadable".
    // That word then shows in the failed compare.
    return run.exitCode == 0 ? QString::fromUtf8(run.output).trimmed() : QStringLiteral("unreadable");
}

// kHeaderLine is the whole output for a list with no rows.
const QString kHeaderLine = QStringLiteral("QuilletReportList 1 SeqNo|ReportName|RepFileName|remark");

// Runs `act` on the next modal dialog of class Dialog once it shows, then closes it.
template <class Dialog>
void onNextModal(std::function<void(Dialog *)> act)
{
    // The timer checks every 5 ms because the dialog's exec blocks the caller; the timeouts arrive
    // inside the dialog's own event loop. Once the dialog is found, the timer stops and deletes
    // itself.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // qobject_cast gives null for any other widget class, so the timer keeps waiting until a
        // dialog of this class is the active modal.
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
        // If act leaves the dialog open, rejecting it ends exec so the test goes on.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

} // namespace

// The report list of a calling screen: its file, the entry rules, the new-entry dialog and the
// list dialog over the handed-over data.
class TestReportList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageScript> m_messages;

    QString reports() const { return m_folder->file(QStringLiteral("Reports")); }
    QString listPath() const { return m_folder->file(QStringLiteral("Reports/出货单打印.dat")); }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        // The empty list as the build ships it.
        QVERIFY(QFile::copy(ShippedFolder() + QStringLiteral("/Reports/EmptyRepFile.Dat"),
                            m_folder->file(QStringLiteral("Reports/EmptyRepFile.Dat"))));
        m_messages = std::make_unique<MessageScript>();
    }
    void cleanup()
    {
        // The handlers are cleared first because their lambdas capture locals of the test that
        // just ended.
        FileDialogSeam::setHandler({});
        PrinterSetupSeam::setHandler({});
        m_messages.reset();
        m_folder.reset();
    }

    void firstOpeningCopiesTheEmptyList()
    {
        QVERIFY(QFile::exists(m_folder->file(QStringLiteral("Reports/EmptyRepFile.Dat"))));
        QVERIFY(!QFile::exists(listPath()));
        // Constructing the list creates its file.
        const ReportList list(reports(), kFormName);
        QVERIFY(list.entries().isEmpty());
        QCOMPARE(listRows(listPath()), kHeaderLine);
        // Without the shipped file the list is written afresh.
        QVERIFY(QFile::remove(m_folder->file(QStringLiteral("Reports/EmptyRepFile.Dat"))));
        // With the shipped file gone, another form's list is still written with just the header.
        const ReportList other(reports(), QStringLiteral("进仓单打印"));
        QCOMPARE(listRows(m_folder->file(QStringLiteral("Reports/进仓单打印.dat"))), kHeaderLine);
    }

    // 新增 and 复制 both refuse a report name already listed (whatever its letter case); the
    // refusal leaves the file as it was.
    void namesAreUnique()
    {
        ReportList list(reports(), kFormName);
        // add returns an empty string on success, otherwise the message shown to the clerk.
        QCOMPARE(list.add(entry(QStringLiteral("送货单A"), QStringLiteral("a.Rep"), QStringLiteral("说明"))), QString());
        QCOMPARE(list.add(entry(QStringLiteral("送货单a"), QStringLiteral("b.Rep"))), QStringLiteral("文件名称不能相同"));
        // A name of only spaces counts as empty.
        QCOMPARE(list.add(entry(QStringLiteral("  "), QStringLiteral("c.Rep"))), QStringLiteral("报表名称不能为空"));
        QCOMPARE(list.add(entry(QStringLiteral("甲"), QString())), QStringLiteral("报表文件名不能为空"));
        QCOMPARE(list.add(entry(QStringLiteral("乙"), QStringLiteral("../x.Rep"))), QStringLiteral("报表文件名不正确"));
        // copy refuses a duplicate name with a different message from add's.
        QCOMPARE(list.copy(0, entry(QStringLiteral("送货单A"), QStringLiteral("d.Rep"))), QStringLiteral("报表名称不能相同"));
        QCOMPARE(listRows(listPath()), kHeaderLine + QStringLiteral("\n1|送货单A|a.Rep|说明"));
        // A new ReportList on the same file reads back the same entries, so add saved the file
        // straight away.
        QCOMPARE(ReportList(reports(), kFormName).entries(), list.entries());
    }

    void copyCopiesTheDefinition()
    {
        ReportList list(reports(), kFormName);
        QCOMPARE(list.add(entry(QStringLiteral("一"), QStringLiteral("one.Rep"))), QString());
        // Copying fails while entry 0's definition file does not exist, and no entry is added.
        QCOMPARE(list.copy(0, entry(QStringLiteral("二"), QStringLiteral("two.Rep"))), QStringLiteral("文件拷贝失败"));
        QCOMPARE(list.entries().size(), 1);

        SaveReportFile(list.definitionPath(0), EmptyReportDefinition({QStringLiteral("出货单")}));
        // two.Rep already holds other bytes, so the compare below shows the copy replaces it.
        QFile target(m_folder->file(QStringLiteral("Reports/two.Rep")));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("old");
        target.close();
        QCOMPARE(list.copy(0, entry(QStringLiteral("二"), QStringLiteral("two.Rep"))), QString());
        QFile one(list.definitionPath(0));
        QVERIFY(one.open(QIODevice::ReadOnly));
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), one.readAll());
        // The new entry gets SeqNo 2 and an empty remark.
        QCOMPARE(list.entries().at(1), (ReportListEntry{2, QStringLiteral("二"), QStringLiteral("two.Rep"), QString()}));

        // A copy onto its own file keeps the file; both entries share it.
        QCOMPARE(list.copy(0, entry(QStringLiteral("三"), QStringLiteral("one.Rep"))), QString());
        QVERIFY(QFile::exists(list.definitionPath(0)));
        QCOMPARE(LoadReportFile(list.definitionPath(0)), EmptyReportDefinition({QStringLiteral("出货单")}));
    }

    // 删除 removes the entry and its file, but keeps a file another entry names; the last
    // deletion leaves an empty list file.
    void deleteKeepsSharedFilesAndTheListFile()
    {
        ReportList list(reports(), kFormName);
        SaveReportFile(m_folder->file(QStringLiteral("Reports/shared.Rep")), ReportDefinition());
        SaveReportFile(m_folder->file(QStringLiteral("Reports/own.Rep")), ReportDefinition());
        QCOMPARE(list.add(entry(QStringLiteral("一"), QStringLiteral("shared.Rep"))), QString());
        // "Shared.rep" and "shared.Rep" name one file. The file outlives removing entry 0 because
        // file names are matched without regard to case.
        QCOMPARE(list.add(entry(QStringLiteral("二"), QStringLiteral("Shared.rep"))), QString());
        QCOMPARE(list.add(entry(QStringLiteral("三"), QStringLiteral("own.Rep"))), QString());

        list.remove(2);
        QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Reports/own.Rep"))));
        list.remove(0);
        QVERIFY(QFile::exists(m_folder->file(QStringLiteral("Reports/shared.Rep"))));
        // After the first removal, "二" is at index 0; removing it leaves no entry naming the file,
        // so the file goes.
        list.remove(0);
        QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Reports/shared.Rep"))));
        QVERIFY(list.entries().isEmpty());
        QCOMPARE(listRows(listPath()), kHeaderLine);
    }

    void damagedListIsRefused()
    {
        QFile file(listPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file has format and version but no columns, and its row is short. The constructor
        // must throw instead of loading it.
        file.write("{\"format\":\"QuilletReportList\",\"version\":1,\"rows\":[[1,\"a\"]]}");
        file.close();
        QVERIFY_THROWS_EXCEPTION(ReportFileError, ReportList(reports(), kFormName));
    }

    void browseRules_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("fault");
        const QString outside = QStringLiteral("选择的文件应该是在\\REPORTS目录下");
        const QString notRep = QStringLiteral("选择的文件应该是.REP类型");
        // The folder name and the extension both match without regard to case. A subfolder counts
        // as outside Reports.
        QTest::newRow("in the folder") << "Reports/a.Rep" << "";
        QTest::newRow("folder in other case") << "REPORTS/a.rep" << "";
        QTest::newRow("extension in capitals") << "Reports/a.REP" << "";
        QTest::newRow("below the folder") << "Reports/sub/a.Rep" << outside;
        QTest::newRow("program folder") << "a.Rep" << outside;
        QTest::newRow("another extension") << "Reports/a.txt" << notRep;
        QTest::newRow("no extension") << "Reports/Rep" << notRep;
    }
    void browseRules()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, fault);
        // An acceptable choice gives an empty string.
        QCOMPARE(BrowsedReportFileFault(m_folder->file(chosen), reports()), fault);
    }

    // The file name follows the typed name; browsing puts a valid choice in, refuses others;
    // 确定 needs a name.
    void newEntryDialog()
    {
        TNewRepEditForm form(kFormName, reports());
        QCOMPARE(form.windowTitle(), QStringLiteral("创建新报表"));
        QCOMPARE(form.size(), QSize(450, 171));
        form.show();
        form.ReportNameEdit->setFocus();
        // Typing the name fills in the file name as form name, "_", typed name, ".Rep".
        QTest::keyClicks(form.ReportNameEdit, QStringLiteral("A1"));
        QCOMPARE(form.RepFileNameEdit->text(), QStringLiteral("出货单打印_A1.Rep"));

        QString chosen = m_folder->file(QStringLiteral("b.Rep"));
        // The handler captures `chosen` by reference, so changing it below changes the next
        // answer.
        FileDialogSeam::setHandler([&chosen](const FileDialogRequest &) { return chosen; });
        form.BrowseButton->click();
        QCOMPARE(m_messages->lastText(), QStringLiteral("选择的文件应该是在\\REPORTS目录下"));
        QCOMPARE(form.RepFileNameEdit->text(), QStringLiteral("出货单打印_A1.Rep"));
        chosen = m_folder->file(QStringLiteral("REPORTS/b.rep"));
        form.BrowseButton->click();
        // An accepted choice is kept as the bare file name, without its folder.
        QCOMPARE(form.entry().repFileName, QStringLiteral("b.rep"));

        form.ReportNameEdit->clear();
        // accept with an empty name shows the message and leaves the dialog open, with focus back
        // on the name.
        form.accept();
        QCOMPARE(m_messages->lastText(), QStringLiteral("报表名称不能为空"));
        QVERIFY(form.isVisible());
        QCOMPARE(form.focusWidget(), form.ReportNameEdit);
    }

    // The dialog over the handed-over data: 新增 through the entry dialog, the names published
    // with the company data, nothing done without a current row.
    void listDialog()
    {
        auto *header = new DataSet(this);
        header->setSql(QStringLiteral("select * from 出货单"));
        header->open();
        // The offers below are held only inside the block, so the form has to take the handed-over
        // name, data and aliases while constructing. std::optional lets it be built in there and
        // used afterwards.
        std::optional<TRepListForm> opened;
        {
            const auto name = sToPrintFormName.offer(kFormName);
            const auto sets = arrToPrintDataSet.offer({header});
            const auto aliases = arrToPrintDataSetAlias.offer({QStringLiteral("出货单")});
            opened.emplace();
        }
        TRepListForm &form = *opened;
        QCOMPARE(form.windowTitle(), QStringLiteral("报表"));
        QCOMPARE(form.size(), QSize(457, 196));
        QCOMPARE(form.RepGrid->rowCount(), 0);
        QVERIFY(QFile::exists(listPath()));
        // The company data is published after the handed-over alias.
        QCOMPARE(form.publishedData().aliases(), (QStringList{QStringLiteral("出货单"), QStringLiteral("公司资料")}));

        bool asked = false;
        // The handler records that it was asked and returns true, since the assignment yields the
        // new value.
        PrinterSetupSeam::setHandler([&asked] { return asked = true; });
        // With no current row, printing, designing and deleting all do nothing, not even asking
        // for the printer.
        form.printReport();
        form.design();
        form.deleteReport();
        QVERIFY(!asked);

        onNextModal<TNewRepEditForm>([](TNewRepEditForm *dialog) {
            for (const QChar ch : QStringLiteral("月报"))  // key clicks take ASCII only
                QTest::sendKeyEvent(QTest::Click, dialog->ReportNameEdit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            dialog->RemarkEdit->setText(QStringLiteral("每月"));
            dialog->accept();
        });
        form.newReport();
        QCOMPARE(form.RepGrid->rowCount(), 1);
        QCOMPARE(form.RepGrid->item(0, 1)->text(), QStringLiteral("出货单打印_月报.Rep"));
        QCOMPARE(form.currentIndex(), 0);

        // A missing definition opens an empty design, saved under the entry's file.
        onNextModal<TReportDesignerForm>([](TReportDesignerForm *designer) {
            // The empty design's master data band is bound to the handed-over alias.
            QVERIFY(designer->definition().band(ReportBandKind::MasterData));
            QCOMPARE(designer->definition().band(ReportBandKind::MasterData)->dataSet, QStringLiteral("出货单"));
            designer->addItem(ReportItemKind::Text);
            QVERIFY(designer->save());
        });
        form.design();
        // The text item was placed in the title band, so the saved file has one item there.
        QCOMPARE(LoadReportFile(m_folder->file(QStringLiteral("Reports/出货单打印_月报.Rep")))
                     .band(ReportBandKind::ReportTitle)->items.size(),
                 1);

        // 打印 asks for the printer, then previews; the preview prints the pages as one document.
        int previews = 0;
        const QString pdf = m_folder->file(QStringLiteral("tmp/list.pdf"));
        // The bill printer's paper is recorded before printing, so it can be checked afterwards.
        const QPageLayout billPaper = CurrentPrinter().pageLayout();
        const bool billFullPage = CurrentPrinter().fullPage();
        onNextModal<TReportPreviewForm>([&previews, &pdf](TReportPreviewForm *preview) {
            ++previews;
            QCOMPARE(preview->pageCount(), 1);
            QPrinter &printer = CurrentPrinter();
            printer.setOutputFormat(QPrinter::PdfFormat);
            // The preview prints into a PDF through the shared printer. The output file name is
            // cleared afterwards so later printing does not go to the file.
            printer.setOutputFileName(pdf);
            QVERIFY(preview->print());
            printer.setOutputFileName(QString());
        });
        form.printReport();
        QVERIFY(asked);
        QCOMPARE(previews, 1);
        // Bill printing shares the printer: it gets its paper back.
        QVERIFY(CurrentPrinter().pageLayout().isEquivalentTo(billPaper));
        QCOMPARE(CurrentPrinter().fullPage(), billFullPage);
        // The preview's one page becomes a one-page document, and its one word is the text item's.
        QCOMPARE(PdfPageCount(pdf), 1);
        const QList<PdfWord> words = PdfWords(pdf);
        QCOMPARE(words.size(), 1);
        QCOMPARE(words.first().text, QStringLiteral("文本"));
        // The designer placed it 2 mm into the title, 1 mm down, inside 10 mm margins.
        QVERIFY(std::abs(words.first().mm.left() - 12.5) < 0.6);
    }
};

// QTEST_MAIN builds a QApplication here, which the dialogs and widgets need.
QTEST_MAIN(TestReportList)
#include "tst_reportlist.moc"
