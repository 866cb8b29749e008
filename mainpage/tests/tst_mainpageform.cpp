/*
 * Drives the main page through its public members and real input events, against a fresh program
 * folder and database for each test. A RecordingMainWindow is registered as MainWindowsHand, so
 * the OpenForm, CloseSystem and ToggleMenu messages the page sends can be compared as Received
 * triples. init seeds three formats of two kinds (two cheque formats with one picture between
 * them, and one waybill), two tab icons and LastTab 1, and cleanup resets the seams and globals it
 * changed. Message boxes go through MessageScript, desktop URL opens into m_opened, and file and
 * folder choices through the dialog seams. Stored data is read back with the sqlite shell rather
 * than through the page.
 */
#include "BuiltFolders.h"
#include "MessageScript.h"
#include "SqliteShell.h"
#include "ExternalTool.h"
#include "TestProgramFolder.h"
#include "TinyHttpServer.h"

#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "core/messages/MessageNames.h"
#include "core/messages/MessageReceiver.h"
#include "core/messages/RefNoParam.h"
#include "core/messages/WindowMessages.h"
#include "core/package/PackageFile.h"
#include "data/NoteSearch.h"
#include "gui/dialogs/FolderDialogSeam.h"
#include "gui/IconListView.h"
#include "gui/PicturePanel.h"
#include "gui/TLumiskMainForm.h"
#include "gui/TNoteQueryForm.h"
#include "gui/TabButton.h"
#include "gui/TemplateDrag.h"
#include "gui/TopBarButton.h"
#include "gui/web/VendorPagePanel.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/dialogs/FileDialogSeam.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTimer>
#include <QtTest>

namespace {

// kChequeB is the second format of the same cheque kind; tests compare against both to tell which
// format a menu item or button opens.
const qint64 kChequeA = 5000000123; // beyond 32 bits
const qint64 kChequeB = 5000000124;
// The only waybill format, of a different kind, whose icon init puts on tab 6.
const qint64 kExpress = 70001;

// One recorded message: its registered name and both parameters. The defaulted operator== lets
// QCOMPARE check whole lists, order included.
struct Received
{
    QString name;
    qint64 wParam;
    qint64 lParam;
    bool operator==(const Received &) const = default;
};

// Stands in for the main window and notes the messages the page sends it.
class RecordingMainWindow : public QObject, public MessageReceiver
{
public:
    // Passing this to MessageReceiver gives the recorder a handle; init publishes it as
    // MainWindowsHand so the page's messages reach it.
    RecordingMainWindow() : MessageReceiver(this) {}
    void WndProc(const WindowMessage &m) override
    {
        // Only these three names are noted; every other message goes on to the base unrecorded, so
        // the lists the tests compare hold only these.
        for (QStringView name : {MsgOpenForm, MsgCloseSystem, MsgToggleMenu})
            if (IsMessage(m, name))
                received.append({name.toString(), m.WParam, m.LParam});
        // Forwarding to the base keeps its handling for every message, recorded or not.
        MessageReceiver::WndProc(m);
    }
    QList<Received> received;
};

// Builds the entry expected for an OpenForm message. The refNo goes through PackRefNoParam, so the
// comparison also checks how the page packs a 64-bit RefNo into LParam.
Received openForm(qint64 menuId, qint64 refNo)
{
    return {MsgOpenForm.toString(), menuId, PackRefNoParam(refNo)};
}

// Reads captions from the page's icon list in order, not from the view's items; a default format's
// caption carries a second line, as the expected strings show.
QStringList iconCaptions(const TLumiskMainForm &page)
{
    QStringList captions;
    for (const UiIcon &icon : page.icons())
        captions.append(icon.caption);
    return captions;
}

// Finds a tab by its tab number, not its position. It returns nullptr when the page has no such
// tab, which newTabShowsWhenThePageComesForward checks before the tab is added.
TabButton *tabButton(const TLumiskMainForm &page, int tabNo)
{
    for (TabButton *tab : page.tabButtons())
        if (tab->tabNo() == tabNo)
            return tab;
    return nullptr;
}

// Exact caption match over the top bar's buttons; nullptr when none has that caption.
TopBarButton *topBarButton(const TLumiskMainForm &page, const QString &caption)
{
    for (TopBarButton *button : page.topBarButtons())
        if (button->caption() == caption)
            return button;
    return nullptr;
}

// Separators become "-" so the expected lists show where the groups break. Hidden actions are left
// out, so the list is what the user would see.
QStringList visibleMenuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        if (action->isVisible())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Triggers the first visible action whose text matches exactly, mnemonic ampersand included; if
// none matches, the test fails with that text as its message.
void trigger(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text && action->isVisible()) {
            action->trigger();
            return;
        }
    QFAIL(qPrintable(text));
}

} // namespace

// The page on its own, its main window played by a recorder: top bar, tabs, pop-up menu,
// search, the picture panel and the vendor's panel.
class TestMainPageForm : public QObject
{
    Q_OBJECT

private:
    // Created in init and dropped in cleanup, so no database or file state carries from one test
    // to the next.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageScript> m_messages;
    std::unique_ptr<RecordingMainWindow> m_main;
    // URLs the page asked the desktop to open, appended by the handler set in init.
    QList<QUrl> m_opened;

    // Reads the database file through an external sqlite shell, with rows joined by newlines and
    // columns by "|" as the expected strings show. It checks what reached disk rather than what
    // the page holds.
    QString stored(const QString &sql) { return SqliteShellRows(m_folder->databasePath(), sql).join(QLatin1Char('\n')); }

    // The fixed size makes geometries such as the tab rectangle comparable. Showing the page lets
    // showEvent run before the test inspects it.
    std::unique_ptr<TLumiskMainForm> openPage()
    {
        auto page = std::make_unique<TLumiskMainForm>(nullptr);
        page->resize(1016, 603);
        page->show();
        return page;
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        // Only the three rows inserted below exist, which the export counts and the row counts in
        // later tests depend on.
        m_folder->removeShippedFormats();
        m_messages = std::make_unique<MessageScript>();
        m_main = std::make_unique<RecordingMainWindow>();
        // The recorder exists before any page is built, so every message the page sends to the
        // main window lands in it.
        MainWindowsHand = m_main->Handle();
        m_opened.clear();
        // Returning true reports the open as done without launching anything.
        DesktopOpener::setHandler([this](const QUrl &url) {
            m_opened.append(url);
            return true;
        });
        // The s_ui rows below belong to 'admin', so they are the tab icons the page shows.
        sCurUserId = QStringLiteral("admin");
        // Off so the vendor page is not fetched; webPanelOnlyWhileTheNetworkIsUp switches it on
        // itself.
        IsNetConnected = false;
        // Both cheque rows share NoteNameType and NoteType, so that kind has two formats. DefNote
        // is 1 for both cheque rows and 0 for the waybill, the value favouritesAndDefault sees
        // change. Only kChequeA has a picture file.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into p_NoteList (RefNo, NoteName, NoteNameType, NoteType, \"default\", DefNote, ImgFile) values"
                                            " (?, '工行转账支票', '工行支票', '支票', '是', 1, 'gh.jpg'),"
                                            " (?, '工行现金支票', '工行支票', '支票', '否', 1, ''),"
                                            " (?, '顺丰速运', '顺丰快递单', '快递单', '是', 0, '')"),
                     {QString::number(kChequeA), QString::number(kChequeB), QString::number(kExpress)});
        // Icon captions are the kind name, not a format name: one icon on tab 1 and one on tab 6,
        // none on favourites tab 0.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into s_ui (UserId, TabNo, ModId, Caption) values"
                                            " ('admin', 1, ?, '工行支票'), ('admin', 6, ?, '顺丰快递单')"),
                     {kChequeA, kExpress});
        // The page opens on the stored last tab, so the cheque icon is what each page starts with.
        ExecTmpQuery(CurAdo, QStringLiteral("update Bs_User set LastTab = 1"));
        // The 800x400 picture gives the 2:1 ratio that picturePanelFollowsTheSelection checks
        // against the panel height.
        QImage picture(800, 400, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(m_folder->file(QStringLiteral("images/gh.jpg")), "JPEG"));
    }

    void cleanup()
    {
        // Resetting the seam handlers ends the lambdas that captured a finished test's locals by
        // reference.
        m_main.reset();
        m_messages.reset();
        m_folder.reset();
        DesktopOpener::setHandler({});
        FileDialogSeam::setHandler({});
        FolderDialogSeam::setHandler({});
        IsNetConnected = false;
    }

    // The package's text templates belong to the installation.
    void copyPackageTemplates()
    {
        // Copies every file of the shipped xml folder into the program folder's xml folder; a
        // failed copy fails the test.
        const QDir shipped(ShippedFolder() + QStringLiteral("/xml"));
        for (const QString &name : shipped.entryList(QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(name), m_folder->file(QStringLiteral("xml/") + name)));
    }

    void exportEveryFormatOfTheTabToAFolder()
    {
        copyPackageTemplates();
        QTemporaryDir folder;
        FolderDialogSeam::setHandler([&](const QString &) { return folder.path(); });
        auto page = openPage();
        // The seeded data puts no icon on tab 2, so exporting all its formats reports 0.
        QTest::mouseClick(tabButton(*page, 2), Qt::LeftButton);
        page->preparePopupMenu();
        trigger(page->PopupMenu1, QStringLiteral("导出所有单据格式"));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("导出0个单据")});

        m_messages->clear();
        // Empty terms with false make every format a result; exporting all of them then writes one
        // package per format, three files.
        page->OpenNoteQuery(NoteQuery{QString(), QString(), QString(), QString(), false});
        page->preparePopupMenu();
        trigger(page->PopupMenu1, QStringLiteral("导出所有单据格式"));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("导出3个单据")});
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        // The package name joins kind, format name and today's date.
        const QString package = QDir(folder.path()).filePath(QStringLiteral("支票_工行转账支票_%1.pnt").arg(today));
        // Made without a password of its own: the key stands in, as unzip confirms.
        const ToolRun listed = runTool(QStringLiteral("unzip"), {QStringLiteral("-P"), EmptyPasswordKey(), QStringLiteral("-t"), package});
        QVERIFY2(listed.exitCode == 0, listed.output.constData());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 3);
    }

    void exportMergedAndImportAgain()
    {
        copyPackageTemplates();
        // One path serves the save dialog for the merged archive; the open dialog is answered with
        // the .pnt the merge left in upload.
        const QString archive = m_folder->file(QStringLiteral("upload/两个.zip"));
        FileDialogSeam::setHandler([&](const FileDialogRequest &request) {
            return request.kind == FileDialogRequest::Save ? archive : m_folder->file(QStringLiteral("upload/顺丰速运.pnt"));
        });
        auto page = openPage();
        page->OpenNoteQuery(NoteQuery{QStringLiteral("快递单"), QString(), QString(), QString(), false});
        page->preparePopupMenu();
        trigger(page->PopupMenu1, QStringLiteral("导出所有单据(合并)"));
        // Python's zipfile confirms the archive holds one entry and that no entry has the
        // encryption flag bit set.
        const ToolRun listed = runPython(QStringLiteral("import sys, zipfile\n"
                                                        "z = zipfile.ZipFile(sys.argv[1])\n"
                                                        "print(len(z.namelist()), all(i.flag_bits & 1 == 0 for i in z.infolist()))"),
                                         {archive});
        QCOMPARE(listed.output.trimmed(), QByteArray("1 True"));

        // The package the merge left in "upload" brings the deleted format back.
        ExecTmpQuery(CurAdo, QStringLiteral("delete from p_NoteList where RefNo = ?"), {QString::number(kExpress)});
        // With s_ui emptied tab 6 shows nothing, so an icon appearing there afterwards comes from
        // the import.
        ExecTmpQuery(CurAdo, QStringLiteral("delete from s_ui"));
        QTest::mouseClick(tabButton(*page, 6), Qt::LeftButton);
        QCOMPARE(page->ListView1->count(), 0);
        page->preparePopupMenu();
        trigger(page->PopupMenu1, QStringLiteral("导入单据格式"));
        QCOMPARE(stored(QStringLiteral("select NoteName from p_NoteList where NoteType = '快递单'")), QStringLiteral("顺丰速运"));
        // The kind had no default left: the imported format becomes it.
        QCOMPARE(iconCaptions(*page), QStringList{QStringLiteral("顺丰快递单\n(默认单据)")});
        // No override cursor is left set once the import returns.
        QVERIFY(!QApplication::overrideCursor());
    }

    // A merged export over an older archive replaces it whole, and leaves the user's other
    // files in the folder alone (also one named like a staging file).
    void exportMergedReplacesTheArchiveWhole()
    {
        copyPackageTemplates();
        const QString archive = m_folder->file(QStringLiteral("upload/两个.zip"));
        // A user's own file named like the archive plus ".new", which the export must leave as it
        // is.
        const QString neighbour = archive + QStringLiteral(".new");
        // Python writes an older archive holding one entry, old.txt, and the neighbour with known
        // text.
        const ToolRun made = runPython(QStringLiteral("import sys, zipfile\n"
                                                      "zipfile.ZipFile(sys.argv[1], 'w').writestr('old.txt', 'old')\n"
                                                      "open(sys.argv[2], 'w').write('mine')"),
                                       {archive, neighbour});
        QVERIFY2(made.exitCode == 0, made.errors.constData());
        FileDialogSeam::setHandler([&](const FileDialogRequest &) { return archive; });
        auto page = openPage();
        page->OpenNoteQuery(NoteQuery{QStringLiteral("快递单"), QString(), QString(), QString(), false});
        page->preparePopupMenu();
        trigger(page->PopupMenu1, QStringLiteral("导出所有单据(合并)"));
        const ToolRun listed = runPython(QStringLiteral("import sys, zipfile\n"
                                                        "names = zipfile.ZipFile(sys.argv[1]).namelist()\n"
                                                        "print(len(names), 'old.txt' in names, open(sys.argv[2]).read())"),
                                         {archive, neighbour});
        // One entry, old.txt gone, and the neighbour's text unchanged.
        QCOMPARE(listed.output.trimmed(), QByteArray("1 False mine"));
        // No hidden file starting with the archive's name is left in upload.
        QCOMPARE(QDir(m_folder->file(QStringLiteral("upload"))).entryList(QStringList{QStringLiteral(".两个*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void tabsShowWhichIsCurrent()
    {
        auto page = openPage();
        TabButton *cheques = tabButton(*page, 1);
        TabButton *waybills = tabButton(*page, 6);
        // In the fixed 1016x603 page, tab 1 sits at y 100 as a 135x35 button.
        QCOMPARE(cheques->geometry(), QRect(0, 100, 135, 35));
        // Tab 1 is current from LastTab and is drawn white with black text; tab 6 is blue with
        // white text.
        QCOMPARE(cheques->backgroundColor(), QColor(Qt::white));
        QCOMPARE(cheques->textColor(), QColor(Qt::black));
        QCOMPARE(waybills->backgroundColor(), QColor(0x1E, 0xB6, 0xFF));
        QCOMPARE(waybills->textColor(), QColor(Qt::white));
        // An enter event alone turns the hovered tab yellow, without a click.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(waybills, &enter);
        QCOMPARE(waybills->backgroundColor(), QColor(0xFF, 0xFF, 0x00));
        QTest::mouseClick(waybills, Qt::LeftButton);
        QCOMPARE(page->currentTab(), 6);
        QVERIFY(waybills->isCurrent());
        QVERIFY(!cheques->isCurrent());
        QCOMPARE(iconCaptions(*page), QStringList{QStringLiteral("顺丰快递单")});
    }

    // A tab made meanwhile (the tab editor, a new kind) shows when the page comes forward
    // again; the current tab stays current.
    void newTabShowsWhenThePageComesForward()
    {
        auto page = openPage();
        const int tabsBefore = int(page->tabButtons().size());
        QTest::mouseClick(tabButton(*page, 6), Qt::LeftButton);
        // The new tab row goes straight into the database, so the page has no button for it yet.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into s_uiTab (TabNo, Caption, Visible, SeqNo) values (20, '报销单', 1, 20)"));
        QVERIFY(!tabButton(*page, 20));
        // The checks follow at once, so the tab list is rebuilt while this message is handled,
        // without the current tab changing.
        SendMessage(page->Handle(), RegisterWindowMessage(MsgOnFormActive), 0, 0);
        QCOMPARE(int(page->tabButtons().size()), tabsBefore + 1);
        QVERIFY(tabButton(*page, 20));
        QVERIFY(tabButton(*page, 20)->isVisible());
        QCOMPARE(page->currentTab(), 6);
        QVERIFY(tabButton(*page, 6)->isCurrent());
        QCOMPARE(iconCaptions(*page), QStringList{QStringLiteral("顺丰快递单")});
    }

    void topBarButtons()
    {
        auto page = openPage();
        // With no icon selected, the buttons that act on a format send refNo 0, while the cheque
        // button sends kChequeA.
        for (const char *caption : {"支票", "单位资料", "商品资料", "打印数据", "单据设计", "菜单"})
            QTest::mouseClick(topBarButton(*page, QString::fromUtf8(caption)), Qt::LeftButton);
        // Once kChequeA is selected, the same buttons carry its RefNo.
        page->selectIcon(kChequeA);
        for (const char *caption : {"导入数据", "连续打印", "单据设计"})
            QTest::mouseClick(topBarButton(*page, QString::fromUtf8(caption)), Qt::LeftButton);
        // One entry per click, in click order. The menu button sends ToggleMenu with zero
        // parameters instead of OpenForm, and 单据设计 appears twice, before and after the selection.
        QCOMPARE(m_main->received, QList<Received>({openForm(20045, kChequeA), openForm(20095, 0), openForm(20135, 0),
                                                    openForm(20055, 0), openForm(20035, 0),
                                                    {MsgToggleMenu.toString(), 0, 0}, openForm(20055, kChequeA),
                                                    openForm(20055, kChequeA), openForm(20035, kChequeA)}));
        // None of these clicks shows a message box.
        QVERIFY(m_messages->shown().isEmpty());

        // No format of this kind is seeded, so the page shows a hint titled 提示 instead of sending
        // OpenForm.
        QTest::mouseClick(topBarButton(*page, QStringLiteral("进账单")), Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("没有定义默认的进账单")});
        QCOMPARE(m_messages->shown().constFirst().title, QStringLiteral("提示"));

        // The vendor button goes through the desktop handler; only the URL's path is checked.
        QTest::mouseClick(topBarButton(*page, QStringLiteral("Quillet")), Qt::LeftButton);
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.constFirst().path(), QStringLiteral("/"));
    }

    void exitPostsTheCloseRequestAndLeavesClosingToTheMainWindow()
    {
        // Released because WA_DeleteOnClose may delete the page; the QPointer shows whether that
        // happened.
        auto page = openPage().release();
        QPointer<TLumiskMainForm> watched(page);
        page->setAttribute(Qt::WA_DeleteOnClose);
        m_main->received.clear();
        QTest::mouseClick(topBarButton(*page, QStringLiteral("退出")), Qt::LeftButton);
        // Nothing arrives during the click itself: the close request is posted, and QTRY_COMPARE
        // runs the event loop until it is delivered.
        QVERIFY(m_main->received.isEmpty());
        QTRY_COMPARE(m_main->received, QList<Received>({{MsgCloseSystem.toString(), 0, 0}}));
        // The main window may be refused by a screen: until it closes the page, the page stays.
        QTest::qWait(20);
        QVERIFY(watched);
        QVERIFY(watched->isVisible());
        // Deleted by hand, since nothing else owns the page after release.
        delete watched.data();
    }

    void popupMenu_data()
    {
        QTest::addColumn<qint64>("selected");
        QTest::addColumn<bool>("searchTab");
        QTest::addColumn<QStringList>("shown");
        // With nothing selected, a normal tab offers the import item and the search tab the merged
        // export; export-all shows on both.
        QTest::newRow("nothing selected") << qint64(0) << false << QStringList({"导入单据格式", "-", "导出所有单据格式"});
        QTest::newRow("nothing selected, search results") << qint64(0) << true << QStringList({"导出所有单据(合并)", "-", "导出所有单据格式"});
        // A selected format adds the format actions, then after a separator one entry per format
        // of its kind, listed by format name.
        QTest::newRow("a format of a category with two")
            << kChequeA << false
            << QStringList({"设计", "设为常用单据", "设为默认单据", "更换图标(&C)", "删除(&D)", "导出单据格式", "-", "导出所有单据格式", "-",
                            "工行转账支票", "工行现金支票"});
    }
    void popupMenu()
    {
        QFETCH(qint64, selected);
        QFETCH(bool, searchTab);
        QFETCH(QStringList, shown);
        auto page = openPage();
        // A default NoteQuery makes the search results the current tab.
        if (searchTab)
            page->OpenNoteQuery(NoteQuery());
        // There is no format 0, so selectIcon(0) leaves nothing selected.
        page->selectIcon(selected);
        page->preparePopupMenu();
        page->preparePopupMenu(); // the format items of the last pop-up go first
        QCOMPARE(visibleMenuTexts(page->PopupMenu1), shown);
        if (selected == 0)
            return;
        // A format entry opens that format, kChequeB; 设计 then opens the selected icon's format,
        // kChequeA.
        trigger(page->PopupMenu1, QStringLiteral("工行现金支票"));
        trigger(page->PopupMenu1, QStringLiteral("设计"));
        QCOMPARE(m_main->received, QList<Received>({openForm(20045, kChequeB), openForm(20035, kChequeA)}));
    }

    void favouritesAndDefault()
    {
        auto page = openPage();
        QTest::mouseClick(tabButton(*page, 6), Qt::LeftButton);
        page->selectIcon(kExpress);
        page->preparePopupMenu();
        // Marking the waybill default sets its DefNote to 1 and leaves both cheque rows at 1.
        trigger(page->PopupMenu1, QStringLiteral("设为默认单据"));
        QCOMPARE(stored(QStringLiteral("select RefNo, DefNote from p_NoteList order by RefNo")),
                 QStringLiteral("5000000123|1\n5000000124|1\n70001|1"));
        // The page stays on tab 6, redraws the caption with the default line and keeps the
        // selection.
        QCOMPARE(page->currentTab(), 6);
        QCOMPARE(iconCaptions(*page), QStringList{QStringLiteral("顺丰快递单\n(默认单据)")});
        QCOMPARE(page->ListView1->selectedRefNo(), kExpress);
        page->preparePopupMenu();
        // Adding to favourites switches to tab 0 and writes an s_ui row that copies the icon's
        // caption.
        trigger(page->PopupMenu1, QStringLiteral("设为常用单据"));
        QCOMPARE(page->currentTab(), 0);
        QCOMPARE(iconCaptions(*page), QStringList{QStringLiteral("顺丰快递单\n(默认单据)")});
        QCOMPARE(stored(QStringLiteral("select TabNo, ModId, Caption from s_ui where TabNo = 0")), QStringLiteral("0|70001|顺丰快递单"));
    }

    // The question names the category's formats and the bills made with them, which stay but
    // can no longer be opened; Enter keeps the category. The picture of every format of the
    // category goes with it.
    void deleteAsksFirst()
    {
        // DataTablename ties both cheque formats to the 银行转帐单 table that holds the bills made with
        // them.
        ExecTmpQuery(CurAdo, QStringLiteral("update p_NoteList set DataTablename = '银行转帐单' where NoteType = '支票'"));
        ExecTmpQuery(CurAdo, QStringLiteral("update p_NoteList set ImgFile = 'gh2.jpg' where RefNo = ?"), {QString::number(kChequeB)});
        QVERIFY(QFile::copy(m_folder->file(QStringLiteral("images/gh.jpg")), m_folder->file(QStringLiteral("images/gh2.jpg"))));
        // Three rows use the two cheque format names and one uses another name: the question
        // counts 3 bills, and all 4 rows remain afterwards.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into 银行转帐单 (NoteName, RefNo) values ('工行转账支票', 'A'), ('工行现金支票', 'B'),"
                                            " ('工行现金支票', 'C'), ('别的支票', 'D')"));
        auto page = openPage();
        page->selectIcon(kChequeA);
        page->preparePopupMenu();
        // Only this first question gets a scripted No; the test expects the second delete to go
        // ahead.
        m_messages->answer(QMessageBox::No);
        trigger(page->PopupMenu1, QStringLiteral("删除(&D)"));
        QCOMPARE(m_messages->shown().constFirst().title, QStringLiteral("确认删除"));
        QCOMPARE(m_messages->lastText(),
                 QStringLiteral("确认删除单据“工行支票”？\n\n将同时删除它的2个单据格式（工行转账支票、工行现金支票）及其字段和底图。"
                                "\n用这些格式填写的3张单据不会删除，仍会列在数据查询中，但不能再打开或打印。"));
        QCOMPARE(m_messages->shown().constFirst().defaultButton, QMessageBox::No);
        QCOMPARE(page->ListView1->count(), 1);
        QCOMPARE(stored(QStringLiteral("select count(*) from p_NoteList")), QStringLiteral("3"));

        page->preparePopupMenu();
        trigger(page->PopupMenu1, QStringLiteral("删除(&D)"));
        // Both formats of the kind go, leaving only the waybill row, and both their picture files
        // are removed.
        QCOMPARE(page->ListView1->count(), 0);
        QCOMPARE(stored(QStringLiteral("select RefNo from p_NoteList")), QStringLiteral("70001"));
        QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("images/gh.jpg"))));
        QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("images/gh2.jpg"))));
        QCOMPARE(stored(QStringLiteral("select count(*) from 银行转帐单")), QStringLiteral("4"));
    }

    // On the favourites tab only the icon goes: the plain question.
    void deleteOnFavouritesAsksPlainly()
    {
        // A favourites icon for kChequeA together with LastTab 0 makes the page open on tab 0.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into s_ui (UserId, TabNo, ModId, Caption) values ('admin', 0, ?, '工行支票')"),
                     {kChequeA});
        ExecTmpQuery(CurAdo, QStringLiteral("update Bs_User set LastTab = 0"));
        auto page = openPage();
        QCOMPARE(page->currentTab(), 0);
        page->selectIcon(kChequeA);
        page->preparePopupMenu();
        m_messages->answer(QMessageBox::No);
        trigger(page->PopupMenu1, QStringLiteral("删除(&D)"));
        QCOMPARE(m_messages->lastText(), QStringLiteral("确认删除单据？"));
    }

    void iconChange()
    {
        auto page = openPage();
        const QString file = m_folder->file(QStringLiteral("tmp/new.bmp"));
        QImage picture(50, 50, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // A real 50x50 red BMP is the chosen file, so the icon's centre pixel shows whether it was
        // loaded.
        QVERIFY(picture.save(file, "BMP"));
        FileDialogRequest asked;
        FileDialogSeam::setHandler([&](const FileDialogRequest &request) {
            asked = request;
            return file;
        });
        page->selectIcon(kChequeA);
        page->preparePopupMenu();
        trigger(page->PopupMenu1, QStringLiteral("更换图标(&C)"));
        // The request the seam received asks for bmp as the default extension.
        QCOMPARE(asked.defaultExtension, QStringLiteral("bmp"));
        QCOMPARE(page->ListView1->item(0)->icon().pixmap(50, 50).toImage().pixelColor(25, 25), QColor(Qt::red));
        // The new icon is stored in s_MenuIcon under the format's RefNo.
        QCOMPARE(stored(QStringLiteral("select MenuId from s_MenuIcon")), QString::number(kChequeA));
    }

    void captionEditedInPlace()
    {
        auto page = openPage();
        QListWidgetItem *item = page->ListView1->item(0);
        // editItem opens an in-place QLineEdit, which findChild reaches among the view's children.
        page->ListView1->setCurrentItem(item);
        page->ListView1->editItem(item);
        auto *editor = page->ListView1->findChild<QLineEdit *>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("工行支票"));
        editor->setText(QStringLiteral("工商银行支票"));
        QTest::keyClick(editor, Qt::Key_Return);
        // QTRY waits for the edit to commit. s_ui keeps the bare caption; the shown text adds (2),
        // which the two-format cheque kind shows and the one-format waybill does not, plus the
        // default line.
        QTRY_COMPARE(item->text(), QStringLiteral("工商银行支票(2)\n(默认单据)"));
        QCOMPARE(stored(QStringLiteral("select Caption from s_ui where TabNo = 1")), QStringLiteral("工商银行支票"));
    }

    void droppingAnIconOnAnotherTab()
    {
        auto page = openPage();
        page->selectIcon(kChequeA);
        // The mime data of a template drag for kChequeA.
        const std::unique_ptr<QMimeData> data = TemplateDragData(kChequeA);
        const auto drop = [&](TabButton *tab) {
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tab, &enter);
            QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tab, &dropped);
            // Whether drag enter accepted is the result; the drop is sent in both cases.
            return enter.isAccepted();
        };
        // Tab 1 already shows the icon and refuses it at drag enter. Tab 0 accepts and gets a
        // copy, while the current tab stays 1.
        QVERIFY(!drop(tabButton(*page, 1)));
        QVERIFY(drop(tabButton(*page, 0)));
        QCOMPARE(page->currentTab(), 1);
        QCOMPARE(stored(QStringLiteral("select TabNo, Caption from s_ui where ModId = %1 order by TabNo").arg(kChequeA)),
                 QStringLiteral("0|工行支票\n1|工行支票"));
    }

    void picturePanelFollowsTheSelection()
    {
        auto page = openPage();
        auto *splitter = page->findChild<QSplitter *>();
        // With nothing selected, the vendor panel fills the lower area.
        QVERIFY(page->WebPanel->isVisible());
        page->selectIcon(kChequeA);
        QVERIFY(page->PicPanel->isVisible());
        QCOMPARE(page->PicPanel->picture().size(), QSize(800, 400));
        const int height = page->PicPanel->height();
        // The 800x400 picture is drawn at its 2:1 ratio, scaled to the panel height.
        QCOMPARE(page->PicPanel->pictureRect().size(), QSize(2 * height, height));

        // A left press grows the lower pane by 10 at once and starts a 200 ms step timer; release
        // stops it.
        QTest::mousePress(page->PicPanel, Qt::LeftButton);
        QCOMPARE(splitter->sizes().at(1), height + 10);
        QVERIFY(page->PicPanel->stepTimer().isActive());
        QCOMPARE(page->PicPanel->stepTimer().interval(), 200);
        QTest::mouseRelease(page->PicPanel, Qt::LeftButton);
        QVERIFY(!page->PicPanel->stepTimer().isActive());

        // The lower pane is set to 35. Three right clicks at 10 each would reach 5, but it ends at
        // 25, where shrinking stops.
        splitter->setSizes({splitter->sizes().at(0) + splitter->sizes().at(1) - 35, 35});
        for (int i = 0; i < 3; ++i) {
            QTest::mousePress(page->PicPanel, Qt::RightButton);
            QTest::mouseRelease(page->PicPanel, Qt::RightButton);
        }
        QCOMPARE(splitter->sizes().at(1), 25);

        // Clearing the selection brings the vendor panel back.
        page->ListView1->clearSelection();
        QVERIFY(page->WebPanel->isVisible());
    }

    void webPanelOnlyWhileTheNetworkIsUp()
    {
        TinyHttpServer server;
        server.setReply(200, "<html><body><p>本周新增单据 12 种</p><img src=\"/logo.png\"></body></html>");
        // The vendor URL comes from this variable, pointing at the local server; the scope guard
        // unsets it when the test ends.
        qputenv("QUILLET_VENDOR_URL", server.url().toUtf8());
        const auto unset = qScopeGuard([] { qunsetenv("QUILLET_VENDOR_URL"); });
        auto page = openPage();
        // The reload timer, 300000 ms or five minutes, runs from the start.
        QCOMPARE(page->WebPanel->reloadTimer().interval(), 300000);
        QVERIFY(page->WebPanel->reloadTimer().isActive());

        // While IsNetConnected is false, the network-up message fetches nothing.
        SendMessage(page->Handle(), RegisterWindowMessage(MsgNetworkUp), 0, 0);
        QTest::qWait(100);
        QVERIFY(server.request().isEmpty());
        QVERIFY(page->WebPanel->toPlainText().isEmpty());

        IsNetConnected = true;
        QSignalSpy shown(page->WebPanel, &VendorPagePanel::pageShown);
        SendMessage(page->Handle(), RegisterWindowMessage(MsgNetworkUp), 0, 0);
        // pageShown fires once the fetched page is displayed.
        QVERIFY(shown.wait());
        // Nothing but the page itself is fetched: the picture stays an empty place.
        QCOMPARE(page->WebPanel->toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed(), QStringLiteral("本周新增单据 12 种"));
        const QByteArray request = server.request();
        // The request asks for /cs/Uifoot.html with the panel's width and height as w and h.
        QVERIFY2(request.startsWith(QByteArrayLiteral("GET /cs/Uifoot.html?w=%1&h=%2 ")
                                        .replace("%1", QByteArray::number(page->WebPanel->width()))
                                        .replace("%2", QByteArray::number(page->WebPanel->height()))),
                 request.constData());
        // One GET only: the img in the page is not fetched.
        QCOMPARE(request.count("GET "), 1);
    }

    void searchBoxAndDialog()
    {
        auto page = openPage();
        page->SearchEdit->setText(QStringLiteral("顺丰"));
        // Enter in the search box searches for that text and shows the results as tab 9.
        QTest::keyClick(page->SearchEdit, Qt::Key_Return);
        QCOMPARE(page->currentTab(), 9);
        QCOMPARE(iconCaptions(*page), QStringList{QStringLiteral("顺丰快递单")});

        // Queued before the click because the dialog runs modally inside mouseClick; the timer
        // fires in the dialog's own event loop.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<TNoteQueryForm *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("单据查询"));
            QCOMPARE(dialog->size(), QSize(298, 212));
            QCOMPARE(dialog->NoteTypeComboBox->currentText(), QString());
            // Eight entries in the kind list, the current text empty and the checkbox ticked when
            // the dialog opens.
            QCOMPARE(dialog->NoteTypeComboBox->count(), 8);
            QVERIFY(dialog->OnlyCheckBox->isChecked());
            dialog->NoteTypeComboBox->setCurrentText(QStringLiteral("支票"));
            dialog->OnlyCheckBox->setChecked(false);
            QTest::mouseClick(dialog->OkButton, Qt::LeftButton);
        });
        QTest::mouseClick(page->SearchButton, Qt::LeftButton);
        // With the kind set to 支票 and the checkbox cleared, both cheque formats come back, each
        // under the kind's icon caption.
        QCOMPARE(iconCaptions(*page), QStringList(2, QStringLiteral("工行支票(2)\n(默认单据)")));

        QTest::mouseClick(tabButton(*page, 6), Qt::LeftButton);
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<TNoteQueryForm *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
        });
        // Cancel keeps the tab the user was on, 6, instead of switching to results.
        QTest::mouseClick(page->SearchButton, Qt::LeftButton);
        QCOMPARE(page->currentTab(), 6);
    }
};

QTEST_MAIN(TestMainPageForm)
#include "tst_mainpageform.moc"
