/*
 * Drives the main window through Qt Test against a throwaway program folder and a fake module
 * built with the tests. Each test opens the window, then opens screens from s_MenuDef rows, menu
 * actions or window messages. It then checks the tabs, MDI frames, shown messages and the lines
 * the fake module appends to an application property. init gives every test a fresh database with
 * seven extra menu rows and a fresh message recorder; openMainWindow must come after that. cleanup
 * drops the window, messages and folder in that order and resets the globals the window touches.
 */
#include "BuiltFolders.h"
#include "MessageScript.h"
#include "TestProgramFolder.h"

#include "TemporaryHome.h"
#include "TinyHttpServer.h"

#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "core/messages/MessageNames.h"
#include "core/messages/MessageReceiver.h"
#include "core/messages/RefNoParam.h"
#include "core/messages/WindowHandles.h"
#include "core/messages/WindowMessages.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/modules/ModulePackage.h"
#include "gui/progress/TProcStepForm.h"
#include "mainwindow/TM1Form.h"
#include "mainwindow/VersionPane.h"
#include "network/NetworkReportReader.h"

#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {

// Package file name used both in the s_MenuDef rows and as the key for moduleLoader().find().
const QString kFake = QStringLiteral("FakeModule.so");

QString fakeFolder()
{
    // Only the fake module lives here, so any other package the window asks for (the main page's,
    // Print.so) fails to load, and several tests rely on that failure.
    return BuildFolder() + QStringLiteral("/tests/modules");
}

QStringList moduleLog()
{
    // The fake module appends lines such as caption, event name and two numbers to this property;
    // reading it back is how a test sees which calls reached which form.
    return qApp->property("fakeModuleLog").toStringList();
}

void clearModuleLog()
{
    // Emptied so a test can look only at what was logged after a given step.
    qApp->setProperty("fakeModuleLog", QStringList());
}

QStringList logLinesWith(const QString &word)
{
    // Keeps every line containing the word anywhere, case-sensitively, in logged order.
    return moduleLog().filter(word);
}

QStringList tabTexts(const QTabBar *tabs)
{
    // Captions in visual index order, so a comparison also checks tab order.
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts.append(tabs->tabText(i));
    return texts;
}

quint32 message(QStringView name)
{
    // Gives the id passed to SendMessage and PostMessage and counted in RecordingWindow::received.
    return RegisterWindowMessage(name);
}

// Records the messages that reach it, in place of the main page.
class RecordingWindow : public QObject, public MessageReceiver
{
public:
    // The handle this receiver gets is stored in MainUIWindowsHand, so messages the window sends
    // to its main page arrive here.
    RecordingWindow() : MessageReceiver(this) {}
    void WndProc(const WindowMessage &m) override
    {
        // Recorded before forwarding, so messages the base handler consumes are still counted.
        received.append(m.Msg);
        MessageReceiver::WndProc(m);
    }
    // Message ids in arrival order, duplicates kept, so count() tells how often one came.
    QList<quint32> received;
};

} // namespace

// Qt Test runs init before and cleanup after each private slot; the object itself, and so m_home,
// lasts for the whole run.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Built once for the whole run; the first show writes its desktop entries under it.
    TemporaryHome m_home;
    // Recreated in init for each test, so database changes never reach the next test.
    std::unique_ptr<TestProgramFolder> m_folder;
    // Stands in for message boxes during a test; texts() lists what they said, in order.
    std::unique_ptr<MessageScript> m_messages;
    std::unique_ptr<TM1Form> m_window;
    // Kept apart because openMainWindow clears the script, so later comparisons see only what the
    // test itself caused.
    QStringList m_firstShowMessages;

    // The main window over the fake module, shown as after a login.
    void openMainWindow()
    {
        // The loader must point at the fake folder before show(), since the first show already
        // tries to load the main page's module.
        m_window = std::make_unique<TM1Form>();
        m_window->moduleLoader().setFolder(fakeFolder());
        m_window->show();
        // Menu type 1 appears once the first-show work is done; from then on only MenuType 1 rows
        // can be opened, which is why 90007 fails.
        QTRY_COMPARE(m_window->menuType(), 1);
        // Messages of the first show are saved, then cleared, so each test compares only its own.
        m_firstShowMessages = m_messages->texts();
        m_messages->clear();
    }

private Q_SLOTS:
    void init()
    {
        // A new folder and database per test, so the rows below and the tables menuCommands makes
        // never leak into the next test.
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        // 90001 is a child form whose caption carries spaces, 90002 a dialog, 90003 a form that
        // fails to build, 90004 a class the module lacks, 90005 a package with no file, 90006 the
        // same trimmed caption under another class, and 90007 another menu type.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into s_MenuDef (MenuType, MenuId, MenuCaption, Package, FormName) values"
                                            " (1, 90001, ' 假窗体 ', 'FakeModule.so', 'TFakeChildForm'),"
                                            " (1, 90002, '假对话框', 'FakeModule.so', 'TFakeDialogForm'),"
                                            " (1, 90003, '坏窗体', 'FakeModule.so', 'TFakeFailingForm'),"
                                            " (1, 90004, '无此类', 'FakeModule.so', 'TNoSuchForm'),"
                                            " (1, 90005, '无此文件', 'NoSuch.so', 'TFakeChildForm'),"
                                            " (1, 90006, '假窗体', 'FakeModule.so', 'TFakeDialogForm'),"
                                            " (2, 90007, '别的菜单', 'FakeModule.so', 'TFakeChildForm')"));
        // Made after the database and before any window, so the first show's messages are caught.
        m_messages = std::make_unique<MessageScript>();
        // The property lives on qApp and would otherwise carry the previous test's lines.
        clearModuleLog();
        sCurUserId = QStringLiteral("admin");
        // Set true so creationAndFirstShowWithoutCompanion can see the window turn it false when
        // no companion program is present.
        IsNetConnected = true;
    }

    void cleanup()
    {
        // The window goes first, so its forms and modules are torn down while the database and
        // message script still exist.
        m_window.reset();
        m_messages.reset();
        m_folder.reset();
        // Undoes what networkReportAndVersionCheck sets: the main-page handle, the desktop handler
        // and the vendor URL override.
        MainUIWindowsHand = NoWindow;
        DesktopOpener::setHandler({});
        qunsetenv("QUILLET_VENDOR_URL");
    }

    void creationAndFirstShowWithoutCompanion()
    {
        openMainWindow();
        QCOMPARE(MainWindowsHand, m_window->Handle());
        QCOMPARE(FmSysMain, m_window.get());
        // The first show writes both desktop entries into the temporary home.
        QVERIFY(QFile::exists(m_home.filePath(QStringLiteral("Desktop/Quillet.desktop"))));
        QVERIFY(QFile::exists(m_home.filePath(QStringLiteral("share/applications/Quillet.desktop"))));

        // The main page is not in the fake folder: its failure is shown and the program goes on.
        QCOMPARE(m_firstShowMessages, QStringList{QStringLiteral("程序Lumisk.so加载失败")});
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->menuType(), 1);
        QCOMPARE(sApplicationPath, m_folder->path());
        // No companion program was copied beside the program, so the network is taken as down.
        QVERIFY(!IsNetConnected);
        QCOMPARE(m_window->TabSet1->count(), 0);
        QCOMPARE(m_window->CompanyPanel->text(), QStringLiteral("公司"));
        QCOMPARE(m_window->NewVerPane->text(), QStringLiteral("未连接到网站"));
        QVERIFY(!m_window->UserPanel->isVisibleTo(m_window.get()));
        QVERIFY(!m_window->VerPanel->isVisibleTo(m_window.get()));
        // Gives a late maximize time to happen; without the companion the window keeps its 928×480
        // size.
        QTest::qWait(50);
        QVERIFY(!m_window->isMaximized());
        QCOMPARE(m_window->size(), QSize(928, 480));
    }

    void reopeningShowsTheSameScreenWithTheNewParameter()
    {
        openMainWindow();
        // 5000000123 is above 2^32 = 4294967296, so the value survives packing only if no bits are
        // cut.
        const qint64 bigRefNo = 5000000123; // beyond 16 and 32 bits
        const qint64 packed = PackRefNoParam(bigRefNo, 3);
        // Opens through the window message (menu id in wParam, packed value in lParam); the next
        // two calls reach the same screen.
        SendMessage(MainWindowsHand, message(MsgOpenForm), 90001, packed);
        m_window->OpenMenuForm(90001, 5);
        // 90006 has the trimmed caption of 90001, so the open screen is found by caption and only
        // gets OpenRefNo 6.
        m_window->OpenMenuForm(90006, 6); // same caption, other class: the open screen again

        QCOMPARE(m_window->openScreens().size(), 1);
        QCOMPARE(tabTexts(m_window->TabSet1), QStringList{QStringLiteral("假窗体")});
        QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
        // The screen took the menu id and caption it was opened with; nothing is left for another.
        QWidget *fake = m_window->openScreens().screens().first().form;
        QCOMPARE(fake->property("menuIdHandedOver").toInt(), 90001);
        QCOMPARE(fake->property("captionHandedOver").toString(), QStringLiteral("假窗体"));
        // The globals that hand menu id and caption to a new form are empty again once the form
        // took them.
        QVERIFY(iCurCreateMod.isEmpty());
        QVERIFY(sCurOpenWindowscaption.isEmpty());
        // GetWinCaption is logged once, when the form is made; every open, including the first,
        // sends OpenRefNo with its own lParam.
        QCOMPARE(logLinesWith(QStringLiteral("GetWinCaption")), QStringList{QStringLiteral("假窗体 GetWinCaption 0 0")});
        QCOMPARE(logLinesWith(QStringLiteral("OpenRefNo")),
                 QStringList({QStringLiteral("假窗体 OpenRefNo 0 %1").arg(packed), QStringLiteral("假窗体 OpenRefNo 0 5"),
                              QStringLiteral("假窗体 OpenRefNo 0 6")}));
        QCOMPARE(UnpackRefNoParam(packed).refNo, bigRefNo);
        QVERIFY(m_messages->shown().isEmpty());
    }

    void loadFailures_data()
    {
        QTest::addColumn<qint64>("menuId");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("fakeLoaded");
        // Without a file name (99999, 90007) the message names no package; only the unregistered
        // class leaves FakeModule.so loaded, since its file was found.
        QTest::newRow("missing module file") << qint64(90005) << "程序NoSuch.so加载失败" << false;
        QTest::newRow("class not registered") << qint64(90004) << "程序FakeModule.so加载失败" << true;
        QTest::newRow("no s_MenuDef row") << qint64(99999) << "程序加载失败" << false;
        QTest::newRow("row of another menu type") << qint64(90007) << "程序加载失败" << false;
    }

    void loadFailures()
    {
        QFETCH(qint64, menuId);
        QFETCH(QString, shown);
        QFETCH(bool, fakeLoaded);
        openMainWindow();
        m_window->OpenMenuForm(menuId, 0);
        QCOMPARE(m_messages->texts(), QStringList{shown});
        QCOMPARE(m_window->openScreens().size(), 0);
        QCOMPARE(m_window->TabSet1->count(), 0);
        QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
        // A failed open leaves the module loaded only when its file was found.
        QCOMPARE(m_window->moduleLoader().find(kFake) != nullptr, fakeLoaded);
        // No progress form may outlive a failed open.
        for (QWidget *window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TProcStepForm *>(window));
    }

    void failingFormCreationListsNothing()
    {
        openMainWindow();
        m_window->OpenMenuForm(90003, 0);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("假窗体无法创建")});
        QCOMPARE(m_window->openScreens().size(), 0);
        QCOMPARE(m_window->TabSet1->count(), 0);
        QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
        QVERIFY(m_window->moduleLoader().find(kFake));
        // The module stays loaded but keeps no record of the form that failed.
        QCOMPARE(m_window->moduleLoader().find(kFake)->liveForms().size(), 0);
    }

    void dialogHasATabOnlyWhileOpen()
    {
        openMainWindow();
        QStringList tabsWhileOpen;
        // The dialog runs modally inside OpenMenuForm, so this timer firing in the dialog's event
        // loop is the only way to see the tabs while it is open.
        QPointer<QDialog> dialog;
        QTimer closer;
        closer.setInterval(10);
        connect(&closer, &QTimer::timeout, this, [&] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->isVisible() && qobject_cast<QDialog *>(window) && window->windowTitle() == QStringLiteral("假对话框"))
                    dialog = qobject_cast<QDialog *>(window);
            if (!dialog)
                return;
            // Stopped before reject so the slot cannot fire again once the dialog is gone.
            closer.stop();
            tabsWhileOpen = tabTexts(m_window->TabSet1);
            dialog->reject();
        });
        closer.start();
        m_window->OpenMenuForm(90002, 0);
        QCOMPARE(tabsWhileOpen, QStringList{QStringLiteral("假对话框")});
        // A null QPointer shows the dialog was deleted, not just hidden.
        QVERIFY(dialog.isNull());
        QCOMPARE(m_window->TabSet1->count(), 0);
        QCOMPARE(m_window->openScreens().size(), 0);
    }

    void closingAScreen()
    {
        openMainWindow();
        m_window->OpenMenuForm(90001, 0);
        QPointer<QWidget> form = m_window->openScreens().screens().first().form;
        QPointer<QMdiSubWindow> subWindow = m_window->mdiArea()->subWindowList().first();
        // Kept so a message can later be sent to the handle of a form that no longer exists.
        const THandle handle = HandleOf(form);

        // A screen being edited refuses, and so the program refuses to end.
        form->setProperty("refuseClose", true);
        QVERIFY(!subWindow->close());
        // The window's own close asks its screens, so one refusal keeps the whole program and its
        // database open.
        QVERIFY(!m_window->close());
        // Lets any deferred deletion happen before checking the form survived.
        QTest::qWait(20);
        QVERIFY(form);
        QCOMPARE(tabTexts(m_window->TabSet1), QStringList{QStringLiteral("假窗体")});
        QVERIFY(CurAdo.isOpen());

        form->setProperty("refuseClose", false);
        QVERIFY(subWindow->close());
        QTRY_VERIFY(form.isNull());
        QTRY_VERIFY(subWindow.isNull());
        QCOMPARE(m_window->TabSet1->count(), 0);
        QCOMPARE(m_window->openScreens().size(), 0);
        QVERIFY(m_window->moduleLoader().find(kFake));

        clearModuleLog();
        // Sent to the old handle after its form is deleted; an empty log shows it reached no form.
        SendMessage(handle, message(MsgOpenRefNo), 0, 1);
        QVERIFY(moduleLog().isEmpty());

        // Closed by itself, the screen leaves its frame too; opening again makes a new form.
        m_window->OpenMenuForm(90001, 0);
        QPointer<QWidget> second = m_window->openScreens().screens().first().form;
        // Opening again after the close builds a new form with a new handle instead of reusing the
        // old one.
        QVERIFY(HandleOf(second) != handle);
        // Closed from the form itself, not its frame; the frame and tab must still follow.
        second->close();
        QTRY_VERIFY(m_window->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(m_window->TabSet1->count(), 0);
    }

    void childWindowCount()
    {
        openMainWindow();
        // Opens a form directly from the package with id 4330 and caption 主界面.
        m_window->OpenPackageForm(kFake, QStringLiteral("TFakeChildForm"), 0, 4330, QStringLiteral("主界面"));
        // Set to -1 so the check proves the message wrote the count.
        iChildWindowCount = -1;
        SendMessage(MainWindowsHand, message(MsgGetChildWindowCount), 0, 0);
        // The form opened through OpenPackageForm is not counted; the menu screen opened next is.
        QCOMPARE(iChildWindowCount, 0);
        m_window->OpenMenuForm(90001, 0);
        SendMessage(MainWindowsHand, message(MsgGetChildWindowCount), 0, 0);
        QCOMPARE(iChildWindowCount, 1);
    }

    void tabsAndActivationFollowEachOther()
    {
        openMainWindow();
        m_window->OpenPackageForm(kFake, QStringLiteral("TFakeChildForm"), 0, 4330, QStringLiteral("主界面"));
        m_window->OpenMenuForm(90001, 0);
        // Tabs follow opening order and the newest one is current.
        QCOMPARE(tabTexts(m_window->TabSet1), QStringList({QStringLiteral("主界面"), QStringLiteral("假窗体")}));
        QCOMPARE(m_window->TabSet1->currentIndex(), 1);
        const QList<QMdiSubWindow *> frames = m_window->mdiArea()->subWindowList();

        clearModuleLog();
        // Clicking tab 0 activates its frame and sends ONFORMACTIVE to that form once.
        QTest::mouseClick(m_window->TabSet1, Qt::LeftButton, {}, m_window->TabSet1->tabRect(0).center());
        QCOMPARE(m_window->mdiArea()->activeSubWindow(), frames.at(0));
        QCOMPARE(logLinesWith(QStringLiteral("ONFORMACTIVE")), QStringList{QStringLiteral("主界面 ONFORMACTIVE 0 0")});

        // The other direction: activating a frame moves the current tab to it.
        m_window->mdiArea()->setActiveSubWindow(frames.at(1));
        QCOMPARE(m_window->TabSet1->currentIndex(), 1);
        QCOMPARE(logLinesWith(QStringLiteral("ONFORMACTIVE")).last(), QStringLiteral("假窗体 ONFORMACTIVE 0 0"));
    }

    void exitClosesTheDatabaseThenUnloadsEachModuleOnce()
    {
        openMainWindow();
        m_window->OpenPackageForm(kFake, QStringLiteral("TFakeChildForm"), 0, 4330, QStringLiteral("主界面"));
        m_window->OpenMenuForm(90001, 0);
        clearModuleLog();
        // Accepted because no form refuses to close.
        QVERIFY(m_window->close());
        QVERIFY(!CurAdo.isOpen());
        QCOMPARE(m_window->moduleLoader().find(kFake), nullptr);
        QStringList log = moduleLog();
        QCOMPARE(log.size(), 3);
        // The unload line comes last, after both forms are destroyed, and every line reports the
        // database already closed.
        QCOMPARE(log.takeLast(), QStringLiteral("module unloaded database-open=0"));
        // The two destroy lines may come in either order, so they are sorted before comparing.
        log.sort();
        QCOMPARE(log, QStringList({QStringLiteral("主界面 destroyed database-open=0"), QStringLiteral("假窗体 destroyed database-open=0")}));
        // Deleting the window after the close must add no lines, so the module is unloaded only
        // once.
        m_window.reset();
        QCOMPARE(moduleLog().size(), 3);
    }

    void menuItemsInOrder()
    {
        openMainWindow();
        QStringList items;
        // Flattens the bar: top-level titles in brackets, separators as "-", and " (hidden)" after
        // invisible items.
        for (QAction *top : m_window->MainMenu1->actions()) {
            items << QStringLiteral("[%1]").arg(top->text());
            for (QAction *item : top->menu()->actions())
                items << (item->isSeparator() ? QStringLiteral("-") : item->text()) + (item->isVisible() ? "" : " (hidden)");
        }
        // Both of the first two menus list these same eight bill types.
        const QStringList bills = {"支票", "进账单", "电汇单", "现金缴款单", "托收凭证", "快递单", "送货单", "进仓单"};
        QStringList expected;
        expected << "[单据填开]" << bills << "[历史数据查询]" << bills << "-" << "清除历史数据"
                 << "[基础资料]" << "单位资料" << "商品资料" << "下拉内容编辑" << "支票管理" << "- (hidden)" << "清除基础资料" << "设置 (hidden)"
                 << "[自定义单据]" << "主界面定义" << "单据类别" << "数据表"
                 << "[系统管理]" << "用户管理" << "修改密码" << "备份" << "恢复";
        QCOMPARE(items, expected);
    }

    void menuCommands_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("shown");
        // "default" is quoted because it is an SQL keyword.
        const QString table = QStringLiteral("create table p_NoteList (RefNo text, NoteType text, \"default\" text, DefNote integer)");
        QTest::newRow("bill without template table")
            << "单据填开/支票" << QStringList() << QStringList{"打印录入界面 OpenRefNo 0 0"} << QStringList();
        // Among the 支票 rows, the one marked as the default, 70002, is opened; the 进账单 row is
        // ignored.
        QTest::newRow("bill with its default template")
            << "单据填开/支票"
            << QStringList{table, "insert into p_NoteList values ('70001', '支票', '否', 1), ('70002', '支票', '是', 1),"
                                  " ('70003', '进账单', '是', 1)"}
            << QStringList{"打印录入界面 OpenRefNo 0 70002"} << QStringList();
        QTest::newRow("bill type without a default") << "单据填开/电汇单" << QStringList{table}
                                                     << QStringList{"打印录入界面 OpenRefNo 0 0"} << QStringList();
        QTest::newRow("history of a bill type")
            << "历史数据查询/进账单" << QStringList{table, "insert into p_NoteList values ('70003', '进账单', '是', 1)"}
            << QStringList{"数据查询 OpenRefNo 0 70003"} << QStringList();
        // Print.so is not in the fake folder, so this screen fails to load.
        QTest::newRow("screen of a module not built")
            << "基础资料/单位资料" << QStringList() << QStringList() << QStringList{"程序Print.so加载失败"};
        // A confirmation and then a completion message; nothing is opened.
        QTest::newRow("purge base data")
            << "基础资料/清除基础资料" << QStringList() << QStringList()
            << QStringList{"删除数据之前最好先备份，是否确认删除？", "删除数据完成"};
    }

    void menuCommands()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, shown);
        // Dropped so rows without setup run with no template table at all.
        ExecTmpQuery(CurAdo, QStringLiteral("drop table if exists p_NoteList"));
        // These two menu ids are pointed at the fake module so that the screens they open write to
        // the log.
        ExecTmpQuery(CurAdo, QStringLiteral("update s_MenuDef set Package = 'FakeModule.so', FormName = 'TFakeChildForm'"
                                            " where MenuId in (20045, 20055)"));
        for (const QString &statement : setup)
            ExecTmpQuery(CurAdo, statement);
        openMainWindow();
        const QStringList parts = path.split('/');
        QAction *found = nullptr;
        // The top-level title picks the menu first, since the same bill names appear under two
        // menus.
        for (QAction *top : m_window->MainMenu1->actions())
            if (top->text() == parts[0])
                for (QAction *item : top->menu()->actions())
                    if (item->text() == parts[1])
                        found = item;
        QVERIFY(found);
        found->trigger();
        QCOMPARE(logLinesWith(QStringLiteral("OpenRefNo")), opened);
        QCOMPARE(m_messages->texts(), shown);
    }

    void menuBarToggleAndPostedClose()
    {
        openMainWindow();
        SendMessage(MainWindowsHand, message(MsgToggleMenu), 0, 0);
        QVERIFY(m_window->MainMenu1->isHidden());
        // A second toggle shows the bar again.
        SendMessage(MainWindowsHand, message(MsgToggleMenu), 0, 0);
        QVERIFY(!m_window->MainMenu1->isHidden());
        // Only checks that the refresh is handled and returns.
        SendMessage(MainWindowsHand, message(MsgRefreshMainMenu), 0, 0);

        // Posted, not sent: the window is still visible until the event loop delivers it, then it
        // closes and closes the database.
        PostMessage(MainWindowsHand, message(MsgCloseSystem), 0, 0);
        QVERIFY(m_window->isVisible());
        QTRY_VERIFY(!m_window->isVisible());
        QVERIFY(!CurAdo.isOpen());
    }

    void networkReportAndVersionCheck_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("page");
        // 2.10 against the running V2.08 gives tag 1 and the download page; " 2.08 " trimmed is
        // current, giving tag 2 and cs.aspx; a reply with no [update] section gives tag 0.
        QTest::newRow("newer version") << true << QByteArray("[update]\nVersion=2.10\nNoteCount=35\nUpdatedate=2026-11-30\n")
                                       << "最新版本：2.10,双击下载" << 1 << "/cs_file.aspx";
        QTest::newRow("current version") << true << QByteArray("[update]\nVersion= 2.08 \nNoteCount=35\nUpdatedate=2026-11-30\n")
                                         << "网络单据数:35,更新日期:2026-11-30" << 2 << "/cs.aspx";
        QTest::newRow("unusable version") << true << QByteArray("[other]\nVersion=9\n") << "获取最新版本失败" << 0
                                          << "/cs_file.aspx";
        QTest::newRow("no network") << false << QByteArray() << "未检测新版本" << 0 << "/cs_file.aspx";
    }

    void networkReportAndVersionCheck()
    {
        QFETCH(bool, network);
        QFETCH(QByteArray, reply);
        QFETCH(QString, pane);
        QFETCH(int, tag);
        QFETCH(QString, page);
        TinyHttpServer server;
        server.setReply(200, reply);
        // With no network the site is a closed loopback port, so the request fails.
        const QString site = network ? server.url() : QStringLiteral("http://127.0.0.1:%1").arg(ClosedLoopbackPort());
        // Points the version check at the chosen site instead of the built-in one.
        qputenv("QUILLET_VENDOR_URL", site.toUtf8());
        // The companion is put where NetworkReportReader looks for it; without it no check runs.
        QVERIFY(QFile::copy(BuiltProgramFolder() + QStringLiteral("/Trellum"),
                            NetworkReportReader::companionPath()));
        // The companion finds the library beside it, as in the program folder.
        QVERIFY(QFile::copy(BuiltProgramFolder() + QStringLiteral("/libCorvane.so"),
                            QFileInfo(NetworkReportReader::companionPath()).dir().filePath(QStringLiteral("libCorvane.so"))));
        ExecTmpQuery(CurAdo, QStringLiteral("update bs_compset set CompName = '东方贸易公司'"));
        RecordingWindow mainPage;
        // The window's messages to the main page now reach mainPage, so MsgNetworkUp can be
        // counted.
        MainUIWindowsHand = mainPage.Handle();

        openMainWindow();
        QCOMPARE(m_window->VerPanel->text(), QStringLiteral("V2.08"));
        QCOMPARE(m_window->UserPanel->text(), QStringLiteral("admin"));
        QCOMPARE(m_window->CompanyPanel->text(), QStringLiteral("东方贸易公司"));
        QTRY_VERIFY(m_window->isMaximized());

        // Up to 15 s, since the companion runs as its own process and fetches over HTTP.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->NewVerPane->text(), pane, 15000);
        QCOMPARE(m_window->NewVerPane->tag(), tag);
        // The tooltip repeats the pane text only when the site answered.
        QCOMPARE(m_window->NewVerPane->toolTip(), network ? pane : QString());
        QCOMPARE(IsNetConnected, network);
        QCOMPARE(mainPage.received.count(message(MsgNetworkUp)), network ? 1 : 0);
        if (network)
            QVERIFY(server.request().startsWith("GET /cs/version.txt "));

        QList<QUrl> openedPages;
        // Records URLs instead of opening a browser; returning true reports success.
        DesktopOpener::setHandler([&openedPages](const QUrl &url) {
            openedPages.append(url);
            return true;
        });
        QTest::mouseDClick(m_window->NewVerPane, Qt::LeftButton);
        // A double click opens the site plus the page chosen by the reply's tag.
        QCOMPARE(openedPages, QList<QUrl>{QUrl(site + page)});
    }
};

// Builds the application object Qt widgets need and runs every private slot in turn.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
