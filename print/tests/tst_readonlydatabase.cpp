// A database the program may not write (a write-protected file or folder): the start says so
// once, and 保存 in the bill form and in the designer is refused in Chinese, the screen staying
// in edit with what was typed.
#include "BuiltFolders.h"
#include "LoaderWindow.h"
#include "MessageScript.h"
#include "SqliteShell.h"
#include "TemporaryHome.h"
#include "TestProgramFolder.h"

#include "bills/form/TEditNoteForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/db/MainDatabase.h"
#include "core/globals/MenuIds.h"
#include "core/globals/PubDm.h"
#include "core/messages/RefNoParam.h"
#include "designer/screen/TDesignForm.h"
#include "designer/surface/TDesignSurface.h"
#include "helpers/BillFormWindow.h"
#include "helpers/UserInput.h"
#include "login/TLoginForm.h"
#include "mainwindow/TM1Form.h"
#include "startup/Startup.h"
#include "startup/TMainDMForm.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Root writes into write-protected files: the test runs without the power to override file
// permissions (as root without it, or as any other user), so the build tree stays readable
// wherever it lies.
const bool kOrdinaryUser = [] {
    // Without root, the process cannot override file permissions at all, so there is nothing to
    // give up.
    if (::geteuid() != 0)
        return true;
    // Pid 0 in the header means the calling thread. The data array holds one entry for each 32-bit
    // word of capability bits that version 3 uses.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    // If the current sets cannot be read, the lambda yields false. initTestCase then stops the
    // whole run instead of testing with unknown powers.
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // Each capability's bit lies in word cap / 32 at position cap % 32. For example,
    // CAP_DAC_OVERRIDE is 1, which gives word 0 and mask 1 << 1 = 2. Clearing it from the
    // permitted set too means it cannot be raised back into the effective set later.
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        const quint32 bit = quint32(1) << (cap % 32);
        data[cap / 32].effective &= ~bit;
        data[cap / 32].permitted &= ~bit;
        data[cap / 32].inheritable &= ~bit;
    }
    // This is true only if the kernel accepts the reduced sets. It runs once, during static
    // initialization, before any test slot.
    return ::syscall(SYS_capset, &header, data) == 0;
}();

// The text that both save refusals must show right after their own leading phrase. It says the
// database file is read-only.
const QString kReadOnly = QStringLiteral("数据库文件是只读的");

// Two equal digests show that the database's bytes did not change between the two readings.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    // This is the SHA-256 of the whole file, or an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Returns the first MDI screen whose widget's meta-object class name matches exactly, or nullptr.
// It matches by name rather than by cast.
QWidget *screenOf(TM1Form &window, const char *className)
{
    for (QMdiSubWindow *sub : window.mdiArea()->subWindowList())
        if (sub->widget() && QString::fromLatin1(sub->widget()->metaObject()->className()) == QLatin1String(className))
            return sub->widget();
    return nullptr;
}

} // namespace

// init builds a fresh program folder for each test, seeds it, and makes it read-only before the
// program opens it. cleanup gives back write permission before the folder is removed.
class TestReadOnlyDatabase : public QObject
{
    Q_OBJECT

    TemporaryHome m_home; // the main window writes shortcuts: never into the real home
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageScript> m_messages;
    // The window that openAsTheProgram builds. startWarnsOnce keeps its own window outside this
    // field.
    std::unique_ptr<TM1Form> m_window;
    // Parented to qApp but deleted explicitly in cleanup.
    TMainDMForm *m_dataModule = nullptr;
    // The id of the cheque bill that init inserts with RefNo 50001.
    qint64 m_billId = 0;
    // The lowest control Tag of format 1001. It names the control the designer test moves.
    int m_firstTag = 0;
    // The database digest taken once the file is read-only. Every test compares against it.
    QByteArray m_digest;

    // Reads through the sqlite3 shell, outside the program's own connection, so results show what
    // is on disk. Rows are joined by newlines.
    QString stored(const QString &sql) { return SqliteShellRows(m_folder->databasePath(), sql).join(QLatin1Char('\n')); }

    // The data folder loses owner write too, so no file can be created beside the database. It
    // keeps its execute bits, so the database inside can still be reached and opened.
    void setWritable(bool writable)
    {
        QFile::setPermissions(m_folder->databasePath(), writable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther
                                                                 : QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(m_folder->file(QStringLiteral("data")),
                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                  | QFile::ExeOther | (writable ? QFile::WriteOwner : QFile::Permissions()));
    }

    // The database opened as the program opens it, and the main window over it.
    void openAsTheProgram()
    {
        m_dataModule = new TMainDMForm(qApp);
        // An empty string means the open succeeded even though the file is read-only.
        QCOMPARE(OpenMainDatabase(*m_dataModule), QString());
        CurAdo = m_dataModule->conADOConn;
        // The global connection that the program's code uses must already report read-only before
        // any screen opens.
        QVERIFY(IsReadOnlyDatabase(CurAdo));
        sCurUserId = QStringLiteral("admin");
        m_window = std::make_unique<TM1Form>();
        ShowLoaderWindow(*m_window);
        // Messages from loading the main window are dropped, so each test counts only what its own
        // save raises.
        m_messages->clear();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Root holding DAC override would write through the permissions and every save would
        // succeed. This one check therefore stops the whole case.
        QVERIFY2(kOrdinaryUser, "cannot give up overriding file permissions");
    }

    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        QVERIFY(QFile::copy(ShippedFolder() + QStringLiteral("/images/cheque.jpg"), m_folder->file(QStringLiteral("images/cheque.jpg"))));
        // Seeding happens while the folder is still writable: a cheque with payee 旧公司 and amount
        // 88, beside the copied picture.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into 银行转帐单 (RefNo, NoteName, NoteTypeName, Flag, 收款人名称, 金额)"
                                            " values ('50001', '支票', '支票', -1, '旧公司', 88)"));
        m_billId = SelTableIntValue(CurAdo, QStringLiteral("select id from 银行转帐单 where RefNo = '50001'"));
        m_firstTag = int(SelTableIntValue(CurAdo, QStringLiteral("select min(Tag) from p_NoteCntlList where RefNo = '1001'")));
        // The setup connection is closed and the global reset, so each test reaches the database
        // only the way the program does.
        CurAdo.close();
        CurAdo = QSqlDatabase();
        setWritable(false);
        m_digest = digestOf(m_folder->databasePath());
        m_messages = std::make_unique<MessageScript>();
    }

    void cleanup()
    {
        // Any bill form left in edit is cancelled, and the designer's question is answered No.
        // Closing the window then neither saves nor waits on a prompt.
        if (m_window) {
            for (QMdiSubWindow *sub : m_window->mdiArea()->subWindowList())
                if (auto *form = qobject_cast<QWidget *>(sub->widget());
                    form && QString::fromLatin1(form->metaObject()->className()) == QLatin1String("TEditNoteForm")
                    && static_cast<TEditNoteForm *>(form)->header()->isEditing())
                    static_cast<TEditNoteForm *>(form)->header()->cancel();
            m_messages->answer(QMessageBox::No); // the designer's question about its changes
        }
        m_window.reset();
        CurAdo = QSqlDatabase();
        delete m_dataModule;
        m_dataModule = nullptr;
        qDeleteAll(qApp->findChildren<TMainDMForm *>(Qt::FindDirectChildrenOnly));
        m_messages.reset();
        // Write permission comes back before the folder is removed, since files cannot be deleted
        // from a folder without write permission.
        setWritable(true);
        m_folder.reset();
    }

    void startWarnsOnce()
    {
        // Runs the real startup, logging in as admin through the login form.
        StartupResult started = StartQuillet([](TLoginForm &login) {
            login.edtPassword->setText(QStringLiteral("admin"));
            login.Buttonok->click();
            return login.result();
        });
        QVERIFY2(started.loggedIn, qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
        QVERIFY(started.mainWindow->isVisible());
        // The main page opens, and nothing more is said.
        QTRY_COMPARE(started.mainWindow->menuType(), 1);
        QTRY_VERIFY(screenOf(*started.mainWindow, "TLumiskMainForm"));
        // Comparing the whole list proves the warning is the only message shown between login and
        // the main page.
        QCOMPARE(m_messages->texts(), QStringList{ReadOnlyDatabaseWarning()});
        QVERIFY(ReadOnlyDatabaseWarning().startsWith(QStringLiteral("数据库文件")));
        QVERIFY(ReadOnlyDatabaseWarning().contains(QStringLiteral("单据可以查看")));
        QCOMPARE(digestOf(m_folder->databasePath()), m_digest);
        // This window is not held in m_window, so it is destroyed here rather than in cleanup.
        started.mainWindow.reset();
    }

    void billFormSaveKeepsWhatWasTyped()
    {
        openAsTheProgram();
        {
            // The returned value lives only until this block closes, so it spans just the
            // OpenMenuForm call.
            const auto bill = iCurOpenAutoid.offer(m_billId);
            m_window->OpenMenuForm(MenuId::BillForm, PackRefNoParam(BillFormWindow::kChequeRefNo));
        }
        auto *form = static_cast<TEditNoteForm *>(screenOf(*m_window, "TEditNoteForm"));
        QVERIFY2(form, qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
        QCOMPARE(form->header()->fieldByName(QStringLiteral("收款人名称"))->asString(), QStringLiteral("旧公司"));
        QVERIFY(ClickButton(form->BtnEdit));
        auto *payee = SurfaceControl<QLineEdit>(*form, QStringLiteral("收款人名称"));
        QVERIFY(payee);
        // The window is made active and the field focused so that TypeText's keys reach the payee
        // box. selectAll makes the typing replace 旧公司.
        QApplication::setActiveWindow(m_window.get());
        payee->setFocus();
        payee->selectAll();
        TypeText(payee, QStringLiteral("新公司"));

        QVERIFY(ClickButton(form->BtnSave));
        // Exactly one message box appears. It starts with the save-failed phrase and kReadOnly,
        // and is followed by the SQLite driver's own readonly error text.
        QCOMPARE(m_messages->shown().size(), 1);
        const QString said = m_messages->lastText();
        QVERIFY2(said.startsWith(QStringLiteral("保存失败！") + kReadOnly), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("readonly")), qPrintable(said)); // the driver's own text follows
        // After the refusal the dataset stays in Edit with 新公司 in both the field and the editor,
        // and Save stays enabled so the user can try again.
        QCOMPARE(form->header()->state(), DataSet::State::Edit);
        QCOMPARE(form->header()->fieldByName(QStringLiteral("收款人名称"))->asString(), QStringLiteral("新公司"));
        QCOMPARE(payee->text(), QStringLiteral("新公司"));
        QVERIFY(form->BtnSave->isEnabled());
        QCOMPARE(stored(QStringLiteral("select 收款人名称 from 银行转帐单 where id = %1").arg(m_billId)), QStringLiteral("旧公司"));
        QCOMPARE(digestOf(m_folder->databasePath()), m_digest);
    }

    void designerSaveKeepsWhatWasTyped()
    {
        openAsTheProgram();
        m_window->OpenMenuForm(MenuId::Designer, PackRefNoParam(BillFormWindow::kChequeRefNo));
        auto *form = static_cast<TDesignForm *>(screenOf(*m_window, "TDesignForm"));
        QVERIFY2(form, qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
        // Read before any change, to show afterwards that the refused save left the stored offset
        // untouched.
        const QString offset = stored(QStringLiteral("select Xmove from p_NoteList where RefNo = '1001'"));
        form->XmoveEdit->setFocus();
        form->XmoveEdit->selectAll();
        QTest::keyClicks(form->XmoveEdit, QStringLiteral("12"));
        // A second, separate change: the control's x is set to 333 directly on the surface, so the
        // designer holds changes both in its header and on its surface.
        form->surface()->applyToField(m_firstTag, {{QStringLiteral("Ctlx"), 333}});

        form->BtnSave->click();
        QCOMPARE(m_messages->shown().size(), 1);
        const QString said = m_messages->lastText();
        QVERIFY2(said.startsWith(QStringLiteral("单据格式没有保存！") + kReadOnly), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("readonly")), qPrintable(said));
        // The header stays in edit with 12, and the surface still reports unsaved changes.
        QVERIFY(form->header()->isEditing());
        QCOMPARE(form->XmoveEdit->text(), QStringLiteral("12"));
        QCOMPARE(form->header()->fieldByName(QStringLiteral("Xmove"))->asString().toDouble(), 12.0);
        QVERIFY(form->surface()->hasUnsavedChanges());
        QCOMPARE(stored(QStringLiteral("select Xmove from p_NoteList where RefNo = '1001'")), offset);
        QCOMPARE(digestOf(m_folder->databasePath()), m_digest);
    }
};

QTEST_MAIN(TestReadOnlyDatabase)
#include "tst_readonlydatabase.moc"
