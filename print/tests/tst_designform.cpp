/*
 * Drives the designer screen end to end, the way a clerk uses it through the main window. Each
 * test gets a fresh program folder and database holding template 21 (two fields and a 400 x 200
 * picture), a main window, and a recorder that stands in for the main page. It also hooks the file
 * dialog and the desktop opener. Tests press the screen's buttons or send its registered window
 * messages. They then check the database through a separate SQLite shell, the images and icons
 * folders, the scripted message boxes, and PDFs printed from the bill form and read back word by
 * word.
 */
#include "ExternalTool.h"
#include "LoaderWindow.h"
#include "MessageScript.h"
#include "SqliteShell.h"
#include "TemporaryHome.h"
#include "TestProgramFolder.h"

#include "bills/form/TEditNoteForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/globals/MenuIds.h"
#include "core/globals/PubDm.h"
#include "core/messages/MessageNames.h"
#include "core/messages/RefNoParam.h"
#include "core/messages/WindowHandles.h"
#include "core/messages/WindowMessages.h"
#include "core/db/upgrade/UpgradeActions.h"
#include "core/template/PictureSize.h"
#include "designer/model/DesignFieldRows.h"
#include "designer/screen/TDesignForm.h"
#include "designer/screen/TGetNoteNameForm.h"
#include "designer/surface/TDesignSurface.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/dialogs/FileDialogSeam.h"
#include "designer/properties/TAddFieldButtons.h"
#include "designer/properties/TFieldPropertyPanel.h"
#include "gui/printfun/CurrentPrinter.h"
#include "helpers/MessageRecorder.h"
#include "PdfWords.h"
#include "PictureFixtures.h"
#include "helpers/ModalDialogs.h"
#include "helpers/TemplateRows.h"
#include "helpers/UserInput.h"
#include "mainwindow/TM1Form.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace TemplateRows;

namespace {

// Fills the name dialog (found by its parts' names: the loaded module has its own copy of the
// class) and presses 确定.
void answerNameDialog(QDialog *dialog, const QString &category, const QString &name)
{
    // The dialog's parts are looked up by object name, so the lookups fail if the name dialog's
    // widgets are renamed. Clicking OkButton runs the dialog's own checks, just as a user's click
    // would.
    dialog->findChild<QLineEdit *>("CategoryEdit")->setText(category);
    dialog->findChild<QLineEdit *>("NameEdit")->setText(name);
    dialog->findChild<QPushButton *>("OkButton")->click();
}

} // namespace

// The designer screen opened by the main window: templates made, renamed, copied, saved and
// deleted through its buttons, its picture, its messages and its packages.
class TestDesignForm : public QObject
{
    Q_OBJECT

private:
    // Home directory for the whole run; packages exported by the tests are written here, outside
    // the program folder that startFolder replaces.
    TemporaryHome m_home;
    // Recreated by startFolder for each test and for the second half of
    // exportThenImportIntoAFreshFolder.
    std::unique_ptr<TestProgramFolder> m_folder;
    // Captures every message box the code shows and answers it with whatever answer() queued, so
    // tests can assert on texts, titles, buttons and default buttons.
    std::unique_ptr<MessageScript> m_messages;
    std::unique_ptr<TM1Form> m_window;
    // Installed as MainUIWindowsHand in init, so messages the designer posts to the main page land
    // in its received list.
    std::unique_ptr<MessageRecorder> m_mainPage;
    // URLs handed to the desktop opener, in order; the hook returns true so nothing is really
    // opened.
    QList<QUrl> m_opened;
    // Each file dialog takes the first entry. With the list empty, the dialog gets an empty
    // QString, which the tests use as a cancelled dialog.
    QStringList m_chosenFiles;  // answers of the next file dialogs

    // Reads the folder's database file and returns each result row as its columns joined by '|'.
    // For example, "select Ctlx, CtlY ..." gives "100|50".
    QStringList rows(const QString &sql) { return SqliteShellRows(m_folder->databasePath(), sql); }

    QWidget *screen(const char *className)
    {
        // Screens are matched by the class name their meta-object reports, not by a cast. The
        // first sub-window whose widget has that name wins; when none matches, the result is null.
        for (QMdiSubWindow *sub : m_window->mdiArea()->subWindowList())
            if (sub->widget() && QString::fromLatin1(sub->widget()->metaObject()->className()) == QLatin1String(className))
                return sub->widget();
        return nullptr;
    }

    TDesignForm &openDesigner(qint64 refNo = 0)
    {
        // PackRefNoParam(0) opens the page with no format chosen. A RefNo with no template behaves
        // the same way, as openRefNo shows.
        m_window->OpenMenuForm(MenuId::Designer, PackRefNoParam(refNo));
        QWidget *form = screen("TDesignForm");
        if (!form)
            qFatal("the designer did not open: %s", qPrintable(m_messages->texts().join('\n')));
        // The static_cast is only sound because screen() already matched the class name.
        return *static_cast<TDesignForm *>(form);  // the module's copy of the class
    }

    // The page's control of a field by where it stands (the module has its own copy of the
    // control class, so the surface's own look-up by class does not see it from here).
    static QWidget *fieldControlAt(TDesignForm &form, const QRect &geometry)
    {
        // Matches both the class name and the exact geometry. A control dragged elsewhere no
        // longer matches its old rectangle, which is how the refresh test tells the stored
        // position from the dragged one.
        for (QWidget *child : form.surface()->findChildren<QWidget *>())
            if (QString::fromLatin1(child->metaObject()->className()) == QLatin1String("TDesignFieldControl")
                && child->geometry() == geometry)
                return child;
        return nullptr;
    }

    // The bill shown in `bill` printed to a PDF from the sheet's corner, read back by poppler.
    static QList<PdfWord> printedWords(TEditNoteForm *bill)
    {
        QTemporaryDir output;
        const QString pdf = output.filePath("bill.pdf");
        // CurrentPrinter is shared by everything in the process. The guard below puts back the
        // margins saved here, page mode and native output, so later tests and later calls print as
        // before.
        QPrinter &printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const QMarginsF margins = printer.pageLayout().margins();
        // With the full page and zero margins, PDF coordinates are measured from the sheet's
        // corner. They can then be compared directly with field positions converted to
        // millimetres.
        printer.setFullPage(true);  // positions from the sheet's corner
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        const auto restore = qScopeGuard([&] {
            printer.setPageMargins(margins);
            printer.setFullPage(false);
            printer.setOutputFileName(QString());
            printer.setOutputFormat(QPrinter::NativeFormat);
        });
        // The preview is opened first; the print itself is triggered by sending MsgPreviewPrint to
        // the bill's window handle.
        bill->PreviewFlatButton->click();
        SendMessage(HandleOf(bill), RegisterWindowMessage(MsgPreviewPrint), 0, 0);
        // If no PDF was produced, the result is an empty list, so callers' word searches fail and
        // print the messages shown.
        return QFileInfo::exists(pdf) ? PdfWords(pdf) : QList<PdfWord>();
    }

    QList<WindowMessage> refreshes() const
    {
        QList<WindowMessage> found;
        // Only main-page refresh messages are kept; their LParam carries the RefNo of the template
        // that changed.
        for (const WindowMessage &message : m_mainPage->received)
            if (IsMessage(message, MsgRefreshMainPage))
                found.append(message);
        return found;
    }

    void startFolder()
    {
        // The old folder is destroyed before the new one is made. The other way round, the old
        // folder's destructor would unset the program folder the new one had just set.
        m_folder.reset();  // its end unsets the program folder
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->copyShippedFiles("xml");
        m_folder->openDatabase();
        // Shipped formats are removed and s_ui emptied, so counts in p_NoteList, p_NoteCntlList
        // and s_ui start from only what each test adds.
        m_folder->removeShippedFormats();
        ExecTmpQuery(CurAdo, QStringLiteral("delete from s_ui"));
    }

private slots:
    void init()
    {
        startFolder();
        // Template 21 is the fixture most tests open. Its fields 1000 and 1001 stand at (100, 50)
        // and (100, 80), and its picture is 400 x 200 pixels at 100 dpi.
        addTemplate("21", "工行支票", "工商银行支票", "支票", "是", "icbc.jpg");
        addField("21", 1000, "金额", 100, 50);
        addField("21", 1001, "收款人", 100, 80);
        writeFile(m_folder->file("images/icbc.jpg"), jfifPicture(400, 200, 1, 100, 100));
        m_messages = std::make_unique<MessageScript>();
        // The window is created only after the message script, so any message box shown while the
        // window starts up is already captured.
        m_window = std::make_unique<TM1Form>();
        ShowLoaderWindow(*m_window);
        m_mainPage = std::make_unique<MessageRecorder>();
        // From here on the designer's main-page notifications go to the recorder instead of a real
        // main page.
        MainUIWindowsHand = m_mainPage->Handle();
        m_opened.clear();
        DesktopOpener::setHandler([this](const QUrl &url) {
            m_opened.append(url);
            return true;
        });
        m_chosenFiles.clear();
        // Each dialog consumes one queued answer. For example, `m_chosenFiles << scan` followed by
        // two browse clicks gives scan first and then a cancelled dialog.
        FileDialogSeam::setHandler([this](const FileDialogRequest &) { return m_chosenFiles.isEmpty() ? QString() : m_chosenFiles.takeFirst(); });
    }
    void cleanup()
    {
        // The hooks capture this, so they are cleared before the members they write to are
        // destroyed.
        FileDialogSeam::setHandler({});
        DesktopOpener::setHandler({});
        // The window goes before the folder, so its screens close while the database and program
        // folder still exist.
        m_window.reset();
        m_mainPage.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void nameDialogModes_data()
    {
        // Mode 0 makes a new template, 1 renames and 2 copies, as passed through NoteNameMode.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("kindEnabled");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("message");   // shown on 确定, empty: accepted
        QTest::newRow("new, free") << 0 << true << "农行支票" << QString();
        QTest::newRow("new, taken") << 0 << true << "工行支票" << "单据名称已经存在";
        QTest::newRow("new, blank") << 0 << true << "   " << "单据名称不能为空";
        QTest::newRow("rename, own name") << 1 << false << "工行支票" << QString();
        // In copy mode the dialog accepts a taken name. renameAndCopyThroughTheScreen shows the
        // designer refusing it afterwards with its own message.
        QTest::newRow("copy, taken: checked by the designer") << 2 << false << "工行支票" << QString();
    }
    void nameDialogModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, kindEnabled);
        QFETCH(QString, typedName);
        QFETCH(QString, message);
        // The dialog is built directly on template 21 with category "工商银行支票" and kind "支票". The
        // kind is listed first in KindBox and preselected.
        TGetNoteNameForm dialog(CurAdo, m_window.get(), {QString(), "工商银行支票", "支票"}, "21", NoteNameMode(mode));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("输入单据名称"));
        QCOMPARE(dialog.KindBox->isEnabled(), kindEnabled);
        QCOMPARE(dialog.KindBox->currentText(), QStringLiteral("支票"));
        QCOMPARE(dialog.KindBox->itemText(0), QStringLiteral("支票"));
        dialog.NameEdit->setText(typedName);
        dialog.show();
        dialog.OkButton->click();
        // An empty expected message means no box was shown, so lastText() stays empty while the
        // dialog is accepted.
        QCOMPARE(m_messages->lastText(), message);
        // A blank name ("   ") is refused like an empty one, so the name is checked after
        // trimming.
        QCOMPARE(dialog.result() == QDialog::Accepted, message.isEmpty());
    }

    void leavingTheCategoryFillsAnEmptyName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "农行支票";
        QTest::newRow("blanks") << "  " << "农行支票";
        QTest::newRow("typed") << "我的" << "我的";
    }
    void leavingTheCategoryFillsAnEmptyName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        TGetNoteNameForm dialog(CurAdo, m_window.get(), {name, QString(), "支票"}, QString(), NoteNameMode::New);
        dialog.show();
        // The dialog must be active before typing, or the focus changes below would not move
        // between the edits.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTRY_VERIFY(dialog.CategoryEdit->hasFocus());
        TypeText(dialog.CategoryEdit, "农行支票");
        // Moving the focus out of CategoryEdit is what fills the name. An empty or blank name
        // takes the category; a typed one is kept.
        dialog.NameEdit->setFocus();
        QCOMPARE(dialog.NameEdit->text(), expected);
        dialog.OkButton->click();
        // choice() returns name, category and kind in that order, as compared here.
        QCOMPARE(dialog.choice(), (NoteNameChoice{expected, "农行支票", "支票"}));
    }

    void newTemplateIsPostedAtOnce()
    {
        TDesignForm &form = openDesigner();
        QVERIFY(form.currentNoteName().isEmpty());
        // The name holds a quote and a semicolon, to check that it reaches the database intact.
        // The query below doubles the quote to find it.
        ModalWatch<QDialog> watch([](QDialog *dialog) { answerNameDialog(dialog, "农行支票", "农行'支票;一"); });
        form.BtnNew->click();
        QCOMPARE(watch.seen(), 1);
        QCOMPARE(form.currentNoteName(), QStringLiteral("农行'支票;一"));
        // A new 支票 template gets DataTablename 银行转帐单 and "default" 是 with no save pressed; the row
        // exists as soon as the dialog closes.
        QCOMPARE(rows("select NoteNameType, NoteType, DataTablename, \"default\" from p_NoteList where NoteName = '农行''支票;一'"),
                 QStringList{"农行支票|支票|银行转帐单|是"});
        QCOMPARE(form.NoteListBox->currentText(), QStringLiteral("农行'支票;一"));
        QCOMPARE(form.NoteNameEdit->text(), QStringLiteral("农行'支票;一"));
    }

    void openRefNo_data()
    {
        QTest::addColumn<qint64>("refNo");
        QTest::addColumn<QString>("opened");
        QTest::newRow("known") << qint64(21) << "工行支票";
        QTest::newRow("unknown") << qint64(99) << "";
        QTest::newRow("zero") << qint64(0) << "";
    }
    void openRefNo()
    {
        QFETCH(qint64, refNo);
        QFETCH(QString, opened);
        TDesignForm &form = openDesigner(refNo);
        QCOMPARE(form.currentNoteName(), opened);
        // An unknown RefNo (99) or zero opens the empty page with no header record and shows no
        // message.
        QCOMPARE(form.header()->recordCount(), opened.isEmpty() ? 0 : 1);
        QVERIFY(m_messages->shown().isEmpty());
    }

    void saveAddsOneIconAndTellsTheMainPage()
    {
        TDesignForm &form = openDesigner(21);
        // Saving twice must still leave a single s_ui icon row (user 1111, tab 1, module 21,
        // captioned with the category). Each save still sends a main-page refresh with LParam 21.
        form.BtnSave->click();
        form.BtnSave->click();
        QCOMPARE(rows("select UserId, TabNo, ModId, Caption from s_ui"), QStringList{"1111|1|21|工商银行支票"});
        QCOMPARE(refreshes().size(), 2);
        QCOMPARE(refreshes().last().LParam, qint64(21));
    }

    // A field dragged with the mouse: 刷新 shows it where it is stored, and nothing is written.
    void refreshAsksThenDropsUnsavedFieldChanges()
    {
        TDesignForm &form = openDesigner(21);
        m_window->activateWindow();
        QWidget *control = fieldControlAt(form, QRect(100, 50, 120, 22));
        QVERIFY(control);
        // The grip is the centre of the 120 x 22 control.
        const QPoint grip(60, 11);
        // Later points are computed from this fixed global start and mapped back into the control.
        // The control moves during the drag, so its local coordinates change under the mouse.
        const QPoint start = control->mapToGlobal(grip);
        QTest::mousePress(control, Qt::LeftButton, {}, grip);
        for (const QPoint step : {QPoint(10, 5), QPoint(40, 20)})
            QTest::mouseMove(control, control->mapFromGlobal(start + step));
        QTest::mouseRelease(control, Qt::LeftButton, {}, control->mapFromGlobal(start + QPoint(40, 20)));
        // Net movement is (40, 20), so field 1000 goes from (100, 50) to (140, 70) in the
        // surface's rows, with nothing written yet.
        QCOMPARE(form.surface()->fieldRows().rect(1000), QRect(140, 70, 120, 22));
        QVERIFY(form.surface()->hasUnsavedChanges());
        // Asked first, as on 退出: Cancel keeps the page, No drops the changes.
        m_messages->answer(QMessageBox::Cancel);
        form.BtnRefresh->click();
        QCOMPARE(m_messages->lastText(), QStringLiteral("单据格式已经修改，要保存吗？"));
        // After Cancel the dragged control still stands at (140, 70).
        QVERIFY(fieldControlAt(form, QRect(140, 70, 120, 22)));
        m_messages->answer(QMessageBox::No);
        form.BtnRefresh->click();
        // After No the surface is reloaded from the database. The control is back at (100, 50) and
        // the stored row still reads 100|50.
        QVERIFY(fieldControlAt(form, QRect(100, 50, 120, 22)));
        QVERIFY(!fieldControlAt(form, QRect(140, 70, 120, 22)));
        QVERIFY(!form.surface()->hasUnsavedChanges());
        QCOMPARE(rows("select Ctlx, CtlY from p_NoteCntlList where Tag = 1000"), QStringList{"100|50"});
    }

    // Choosing another format in the list asks about unsaved changes, as 退出 does.
    void templateListAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // Cancel keeps the current format, No switches without saving, and Yes saves Ctlx 300 for
        // field 1001 and then switches.
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << "工行支票" << "100";
        QTest::newRow("no") << int(QMessageBox::No) << "工行支票二" << "100";
        QTest::newRow("yes") << int(QMessageBox::Yes) << "工行支票二" << "300";
    }
    void templateListAsksAboutUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        addTemplate("22", "工行支票二", "工商银行支票", "支票", "否");
        TDesignForm &form = openDesigner(21);
        form.surface()->applyToField(1001, {{"Ctlx", 300}});
        // Cleared so the texts check below sees exactly one question, asked by the list activation
        // alone.
        m_messages->clear();
        m_messages->answer(QMessageBox::StandardButton(answer));
        // textActivated is emitted by hand, as a user's choice in the list would emit it.
        Q_EMIT form.NoteListBox->textActivated(QStringLiteral("工行支票二"));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("单据格式已经修改，要保存吗？")});
        QCOMPARE(form.currentNoteName(), shown);
        QCOMPARE(form.NoteListBox->currentText(), shown);
        QCOMPARE(rows("select Ctlx from p_NoteCntlList where Tag = 1001"), QStringList{stored});
    }

    // Another template opened (here by "OpenRefNo") drops the unsaved changes without asking.
    void openingAnotherTemplateDropsChanges()
    {
        addTemplate("22", "建行进账单", "建行进账单", "进账单");
        TDesignForm &form = openDesigner(21);
        form.surface()->applyToField(1001, {{"Ctlx", 300}});
        QVERIFY(form.surface()->hasUnsavedChanges());
        // PackRefNoParam(22) goes in LParam. The switch happens without the unsaved-changes
        // question, and the edit to field 1001 is lost.
        SendMessage(form.Handle(), RegisterWindowMessage(MsgOpenRefNo), 0, PackRefNoParam(22));
        QCOMPARE(form.currentNoteName(), QStringLiteral("建行进账单"));
        QVERIFY(m_messages->shown().isEmpty());
        QCOMPARE(rows("select Ctlx from p_NoteCntlList where Tag = 1001"), QStringList{"100"});
    }

    void exitAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("stored");
        // Cancel leaves the screen open, No closes it without writing, and Yes writes Ctlx 300 for
        // field 1000 and closes.
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << "100";
        QTest::newRow("no") << int(QMessageBox::No) << true << "100";
        QTest::newRow("yes") << int(QMessageBox::Yes) << true << "300";
    }
    void exitAsksAboutUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, stored);
        TDesignForm &form = openDesigner(21);
        form.surface()->applyToField(1000, {{"Ctlx", 300}});
        m_messages->answer(QMessageBox::StandardButton(answer));
        form.btnExit->click();
        QCOMPARE(m_messages->lastText(), QStringLiteral("单据格式已经修改，要保存吗？"));
        // QTRY is used because the sub-window may close after the click returns.
        QTRY_COMPARE(screen("TDesignForm") == nullptr, closed);
        QCOMPARE(rows("select Ctlx from p_NoteCntlList where Tag = 1000"), QStringList{stored});
    }

    // A save that the database refuses keeps the screen open with its changes, and nothing of
    // the template is written.
    void exitKeepsTheScreenWhenSavingFails()
    {
        TDesignForm &form = openDesigner(21);
        form.surface()->applyToField(1000, {{"Ctlx", 300}});
        // The field rows are written by replacing them: refuse the new rows as well as changes.
        ExecTmpQuery(CurAdo, "create trigger refuse before update on p_NoteCntlList begin select raise(abort, 'refused'); end");
        // Both triggers abort with the text "refused". The database error text must then reach the
        // message shown to the user.
        ExecTmpQuery(CurAdo, "create trigger refuseNew before insert on p_NoteCntlList begin select raise(abort, 'refused'); end");
        m_messages->answer(QMessageBox::Yes);
        form.btnExit->click();
        QVERIFY2(m_messages->lastText().contains("refused"), qPrintable(m_messages->texts().join('\n')));
        QVERIFY(screen("TDesignForm"));
        QVERIFY(form.surface()->hasUnsavedChanges());
        QCOMPARE(rows("select Ctlx from p_NoteCntlList where Tag = 1000"), QStringList{"100"});
        // No s_ui row shows that the icon step after the field rows was not reached either.
        QCOMPARE(rows("select count(*) from s_ui"), QStringList{"0"});
        // The triggers are dropped at the end; init builds a fresh folder for the next test in any
        // case.
        ExecTmpQuery(CurAdo, "drop trigger refuse");
        ExecTmpQuery(CurAdo, "drop trigger refuseNew");
    }

    void exitWithoutChangesAsksNothing()
    {
        TDesignForm &form = openDesigner(21);
        form.btnExit->click();
        QTRY_VERIFY(!screen("TDesignForm"));
        QVERIFY(m_messages->shown().isEmpty());
    }

    void renameAndCopyThroughTheScreen()
    {
        TDesignForm &form = openDesigner(21);
        {
            // The rename changes both the name and the category; both contain quotes.
            ModalWatch<QDialog> watch([](QDialog *dialog) { answerNameDialog(dialog, "工行'新分类", "工行支票'甲"); });
            form.RenameButton->click();
            QCOMPARE(watch.seen(), 1);
        }
        QCOMPARE(form.currentNoteName(), QStringLiteral("工行支票'甲"));
        QCOMPARE(form.NoteNameTypeEdit->text(), QStringLiteral("工行'新分类"));
        {
            // The proposed copy name is the name followed by "_2".
            QString proposed;
            ModalWatch<QDialog> watch([&](QDialog *dialog) {
                proposed = dialog->findChild<QLineEdit *>("NameEdit")->text();
                dialog->findChild<QPushButton *>("OkButton")->click();
            });
            // The copy asks for a picture after the name. The queued empty answer cancels it, and
            // the copy keeps the picture it has.
            m_chosenFiles << QString();  // the copy's picture dialog is cancelled
            form.CopyButton->click();
            // The proposal is built from the current name, which is already the renamed one, plus
            // "_2".
            QCOMPARE(proposed, QStringLiteral("工行支票'甲_2"));
        }
        QCOMPARE(form.currentNoteName(), QStringLiteral("工行支票'甲_2"));
        // The copy carries both fields of the source template.
        QCOMPARE(rows("select count(*) from p_NoteCntlList where RefNo = (select RefNo from p_NoteList where NoteName = '工行支票''甲_2')"),
                 QStringList{"2"});
        m_messages->clear();
        // Picking the renamed original's name for a second copy passes the dialog in copy mode.
        // The designer then refuses it, with the title checked below.
        ModalWatch<QDialog> taken([](QDialog *dialog) {
            dialog->findChild<QLineEdit *>("NameEdit")->setText("工行支票'甲");
            dialog->findChild<QPushButton *>("OkButton")->click();
        });
        form.CopyButton->click();
        QCOMPARE(m_messages->lastText(), QStringLiteral("单据名称已经存在，不能重复"));
        QCOMPARE(m_messages->shown().last().title, QStringLiteral("提示"));
    }

    // A renamed format takes its bills along: each still opens and prints under the new name,
    // and converting a linked cheque after both formats were renamed shows its partner without
    // any database error.
    void renameCarriesItsBills()
    {
        addField("21", 1002, "收款人名称", 100, 120);
        addTemplate("22", "工行进账单", "工商银行进账单", "进账单", "是", "icbc.jpg", 1);
        // The cheque fills 收款人名称, which field 1002, added above, prints.
        ExecTmpQuery(CurAdo, "insert into 银行转帐单 (NoteName, NoteTypeName, RefNo, Flag, 收款人名称)"
                             " values ('工行支票', '工商银行支票', 'C1', -1, 'Payee-Rename')");
        const qint64 cheque = SelTableIntegerValue(CurAdo, "select max(id) from 银行转帐单");
        ExecTmpQuery(CurAdo, "insert into 银行转帐单 (NoteName, NoteTypeName, RefNo, Flag, RefAutoid)"
                             " values ('工行进账单', '工商银行进账单', 'S1', -1, ?)", {cheque});
        const qint64 slip = SelTableIntegerValue(CurAdo, "select max(id) from 银行转帐单");
        // The link is set in both directions. The slip's id is only known after its insert, so the
        // cheque is updated afterwards.
        ExecTmpQuery(CurAdo, "update 银行转帐单 set RefAutoid = ? where id = ?", {slip, cheque});
        {
            TDesignForm &form = openDesigner(21);
            const QString scan = m_folder->file("scans/工行.jpg");
            writeFile(scan, jfifPicture(800, 400, 1, 100, 100));
            // A new picture is chosen before the rename. The rename must then carry a template
            // whose picture changed in the same session.
            m_chosenFiles << scan;
            form.ImgBrowseButton->click();
            ModalWatch<QDialog> watch([](QDialog *dialog) { answerNameDialog(dialog, "工行支票新类", "工行转账支票"); });
            form.RenameButton->click();
            QCOMPARE(watch.seen(), 1);
        }
        {
            TDesignForm &form = openDesigner(22);
            QCOMPARE(form.currentNoteName(), QStringLiteral("工行进账单"));
            ModalWatch<QDialog> watch([](QDialog *dialog) { answerNameDialog(dialog, "工商银行进账单", "工行进账单甲"); });
            form.RenameButton->click();
            QCOMPARE(watch.seen(), 1);
        }
        // Renaming the format rewrites NoteName and NoteTypeName in the bills made with it.
        // Ordered by RefNo, C1 is the cheque and S1 the slip.
        QCOMPARE(rows("select RefNo, NoteName, NoteTypeName from 银行转帐单 order by RefNo"),
                 (QStringList{"C1|工行转账支票|工行支票新类", "S1|工行进账单甲|工商银行进账单"}));

        m_messages->clear();
        {
            // The offer lives only until the end of this block. It makes the bill form opened
            // inside the block show the cheque's record.
            const auto offered = iCurOpenAutoid.offer(cheque);
            m_window->OpenMenuForm(MenuId::BillForm, PackRefNoParam(21));
        }
        auto *bill = static_cast<TEditNoteForm *>(screen("TEditNoteForm"));
        QVERIFY(bill);
        QCOMPARE(bill->NoteListComboBox->currentText(), QStringLiteral("工行转账支票"));
        QCOMPARE(bill->header()->fieldByName("id")->asInteger(), cheque);
        // The printed PDF must contain the cheque's payee, so the bill still prints under its new
        // format name.
        const QList<PdfWord> words = printedWords(bill);
        QVERIFY2(std::any_of(words.cbegin(), words.cend(), [](const PdfWord &w) { return w.text == "Payee-Rename"; }),
                 qPrintable(m_messages->texts().join('\n')));

        // Converting follows RefAutoid to the slip and opens it under its renamed format, without
        // any message.
        bill->ConvertButton->click();
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join('\n')));
        QCOMPARE(bill->NoteListComboBox->currentText(), QStringLiteral("工行进账单甲"));
        QCOMPARE(bill->header()->fieldByName("id")->asInteger(), slip);
    }

    // A partner bill whose format was deleted: said in words, the cheque stays shown.
    void conversionToAPartnerOfADeletedFormat()
    {
        addTemplate("22", "工行进账单", "工商银行进账单", "进账单", "是", "icbc.jpg", 1);
        // The slip below names a format, 删掉的进账单, that has no row in p_NoteList, which stands for a
        // deleted format.
        ExecTmpQuery(CurAdo, "insert into 银行转帐单 (NoteName, NoteTypeName, RefNo, Flag) values ('工行支票', '工商银行支票', 'C1', -1)");
        const qint64 cheque = SelTableIntegerValue(CurAdo, "select max(id) from 银行转帐单");
        ExecTmpQuery(CurAdo, "insert into 银行转帐单 (NoteName, NoteTypeName, RefNo, Flag, RefAutoid)"
                             " values ('删掉的进账单', '旧类', 'S1', -1, ?)", {cheque});
        const qint64 slip = SelTableIntegerValue(CurAdo, "select max(id) from 银行转帐单");
        ExecTmpQuery(CurAdo, "update 银行转帐单 set RefAutoid = ? where id = ?", {slip, cheque});
        m_messages->clear();
        {
            const auto offered = iCurOpenAutoid.offer(cheque);
            m_window->OpenMenuForm(MenuId::BillForm, PackRefNoParam(21));
        }
        auto *bill = static_cast<TEditNoteForm *>(screen("TEditNoteForm"));
        QVERIFY(bill);
        bill->ConvertButton->click();
        // The one message quotes the missing format's name. The form stays on the cheque, and the
        // row count shows nothing was added or removed.
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("对应的单据是用单据格式“删掉的进账单”填写的，该格式已不存在，不能打开")});
        QCOMPARE(bill->NoteListComboBox->currentText(), QStringLiteral("工行支票"));
        QCOMPARE(bill->header()->fieldByName("id")->asInteger(), cheque);
        QCOMPARE(rows("select count(*) from 银行转帐单"), QStringList{"2"});
    }

    // A template of a kind this installation does not define keeps it through rename and copy.
    void renameAndCopyKeepAnUnknownKind()
    {
        addTemplate("23", "报销单甲", "报销单", "报销单");
        // 报销单 is not a table in p_tables (see dataTableListFollowsNewTables), so the template's
        // data table is one the kind list does not define.
        ExecTmpQuery(CurAdo, "update p_NoteList set DataTablename = '报销单' where RefNo = '23'");
        TDesignForm &form = openDesigner(23);
        QString shownKind;
        {
            ModalWatch<QDialog> watch([&](QDialog *dialog) {
                // Read inside the watch, while the dialog is still open, to see which kind it
                // preselected.
                shownKind = dialog->findChild<QComboBox *>("KindBox")->currentText();
                answerNameDialog(dialog, "报销单", "报销单乙");
            });
            form.RenameButton->click();
            QCOMPARE(watch.seen(), 1);
        }
        QCOMPARE(shownKind, QStringLiteral("报销单"));
        {
            ModalWatch<QDialog> watch([](QDialog *dialog) { answerNameDialog(dialog, "报销单", "报销单丙"); });
            m_chosenFiles << QString();
            form.CopyButton->click();
            QCOMPARE(watch.seen(), 1);
        }
        // Both the renamed template and its copy keep NoteType and DataTablename 报销单. They are
        // ordered by name, so 丙 comes before 乙.
        QCOMPARE(rows("select NoteName, NoteType, DataTablename from p_NoteList where NoteName like '报销单%' order by NoteName"),
                 (QStringList{"报销单丙|报销单|报销单", "报销单乙|报销单|报销单"}));
    }

    // 保存 on the empty page (no format made or chosen) says what to do.
    void saveWithoutATemplateSaysWhatToDo()
    {
        TDesignForm &form = openDesigner();
        form.BtnSave->click();
        QCOMPARE(m_messages->lastText(),
                 QStringLiteral("还没有打开单据格式，不能保存。请先按“新增”建立单据格式，或在列表中选择一个单据格式"));
        // p_NoteList still holds only template 21, so 保存 on the empty page wrote nothing.
        QCOMPARE(rows("select count(*) from p_NoteList"), QStringList{"1"});
    }

    void deleteThroughTheScreen()
    {
        TDesignForm &form = openDesigner(21);
        // Saving first creates the s_ui icon row, so the delete can be seen removing it.
        form.BtnSave->click();
        m_messages->answer(QMessageBox::Yes);
        form.BtnDel->click();
        QCOMPARE(m_messages->lastText(), QStringLiteral("确认删除?"));
        QVERIFY(form.currentNoteName().isEmpty());
        // With no format left the template panel is disabled, and currentNoteName is empty.
        QVERIFY(!form.pnlMain->isEnabled());
        QCOMPARE(rows("select count(*) from p_NoteList"), QStringList{"0"});
        QCOMPARE(rows("select count(*) from p_NoteCntlList"), QStringList{"0"});
        QCOMPARE(rows("select count(*) from s_ui"), QStringList{"0"});
        // The picture goes with the template because no other template names icbc.jpg.
        QVERIFY(!QFile::exists(m_folder->file("images/icbc.jpg")));
        QCOMPARE(refreshes().last().LParam, qint64(21));
    }

    // Deleting a template that bills were made with names how many there are and what is lost;
    // the default answer keeps the template.
    void deleteWarnsAboutItsBills_data()
    {
        QTest::addColumn<int>("bills");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("three bills, no") << 3 << int(QMessageBox::No) << false;
        QTest::newRow("one bill, yes") << 1 << int(QMessageBox::Yes) << true;
    }
    void deleteWarnsAboutItsBills()
    {
        QFETCH(int, bills);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        for (int i = 0; i < bills; ++i)
            ExecTmpQuery(CurAdo, "insert into 银行转帐单 (NoteName) values ('工行支票')");
        // A bill of another format is added, so the count in the question covers only bills made
        // with 工行支票.
        ExecTmpQuery(CurAdo, "insert into 银行转帐单 (NoteName) values ('别的支票')");
        TDesignForm &form = openDesigner(21);
        m_messages->clear();
        m_messages->answer(QMessageBox::StandardButton(answer));
        form.BtnDel->click();
        QCOMPARE(m_messages->shown().size(), 1);
        const MessageRequest &question = m_messages->shown().first();
        // The count of bills made with the format is put into the question, e.g. 3 for the first
        // row.
        QCOMPARE(question.text, QStringLiteral("单据格式“工行支票”已有%1张单据使用，删除后这些单据将不能再打开或打印。\n确认删除?").arg(bills));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.defaultButton, QMessageBox::No);  // Enter keeps the template
        QCOMPARE(rows("select count(*) from p_NoteList where RefNo = '21'"), QStringList{deleted ? "0" : "1"});
        QCOMPARE(form.currentNoteName().isEmpty(), deleted);
        QCOMPARE(QFile::exists(m_folder->file("images/icbc.jpg")), !deleted);
    }

    void pictureImport_data()
    {
        QTest::addColumn<int>("density");
        QTest::addColumn<bool>("red");
        QTest::newRow("with density") << 150 << false;
        // A density of 0 gives a picture with no size on paper. The file name is then shown in red
        // and no tWidth is stored.
        QTest::newRow("density 0") << 0 << true;
    }
    void pictureImport()
    {
        QFETCH(int, density);
        QFETCH(bool, red);
        TDesignForm &form = openDesigner(21);
        const QString scan = m_folder->file("scans/scan.jpg");
        writeFile(scan, jfifPicture(600, 300, 1, quint16(density), quint16(density)));
        m_chosenFiles << scan;
        // Without a density the paper size is asked for; not given, the picture has none.
        ModalWatch<QDialog> paper([](QDialog *dialog) { dialog->findChild<QPushButton *>("CancelButton")->click(); });
        form.ImgBrowseButton->click();
        QCOMPARE(paper.seen(), red ? 1 : 0);
        // The last column is 1 only when tWidth holds a value. For the 150 dpi row this gives
        // "scan.jpg|150|150|1|0|1".
        QCOMPARE(rows("select ImgFile, xDpi, yDpi, DpiUnit, ImgEnc, tWidth is not null and tWidth <> '' from p_NoteList where RefNo = '21'"),
                 QStringList{QStringLiteral("scan.jpg|%1|%1|1|0|%2").arg(density).arg(red ? 0 : 1)});
        QVERIFY(QFile::exists(m_folder->file("images/scan.jpg")));
        QCOMPARE(form.ImgFileEdit->palette().color(QPalette::Text) == QColor(Qt::red), red);
        // The surface shows the new picture at its pixel size whatever the density.
        QCOMPARE(form.surface()->pictureSize(), QSize(600, 300));
    }

    // A picture that does not say how much paper it covers (no density, or a screen density
    // that makes it far larger than any form): the clerk is told the size it implies and
    // states the real one, which is what the format stores and prints with.
    void paperSizeAskedForAnUnusableDensity_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("density");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QSizeF>("proposed");
        QTest::newRow("phone photo without a density")
            << 1890 << 630 << 0 << "图片photo.jpg（1890 x 630像素）没有记录分辨率，算不出它代表的纸张尺寸。请输入单据纸张的实际尺寸。"
            << QSizeF(240.0, 80.0);
        QTest::newRow("photo at 72 dpi")
            << 4000 << 1333 << 72
            << "按图片photo.jpg记录的分辨率（72 x 72 dpi），它代表的纸张为1411 x 470毫米，比单据纸张大得多，多半是照片或截图的分辨率。"
               "请输入单据纸张的实际尺寸。"
            << QSizeF(1411.1, 470.3);
    }
    void paperSizeAskedForAnUnusableDensity()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, density);
        QFETCH(QString, reason);
        QFETCH(QSizeF, proposed);
        TDesignForm &form = openDesigner(21);
        const QString photo = m_folder->file("scans/photo.jpg");
        writeFile(photo, jfifPicture(width, height, 1, quint16(density), quint16(density)));
        m_chosenFiles << photo;
        QString shownReason;
        QSizeF shownSize;
        ModalWatch<QDialog> paper([&](QDialog *dialog) {
            shownReason = dialog->findChild<QLabel *>("ReasonLabel")->text();
            auto *w = dialog->findChild<QDoubleSpinBox *>("PaperWidthEdit");
            auto *h = dialog->findChild<QDoubleSpinBox *>("PaperHeightEdit");
            // The values read before they are overwritten are the proposal; the clerk then types
            // 240 x 80 mm.
            shownSize = QSizeF(w->value(), h->value());
            w->setValue(240.0);
            h->setValue(80.0);
            dialog->findChild<QPushButton *>("OkButton")->click();
        });
        form.ImgBrowseButton->click();
        QCOMPARE(paper.seen(), 1);
        QCOMPARE(shownReason, reason);
        // The proposal is compared to within 0.1 mm.
        QVERIFY2(qAbs(shownSize.width() - proposed.width()) < 0.1 && qAbs(shownSize.height() - proposed.height()) < 0.1,
                 qPrintable(QStringLiteral("%1 x %2").arg(shownSize.width()).arg(shownSize.height())));
        const QStringList note = rows("select ImgFile, tWidth, tHeight, xDpi, yDpi, DpiUnit from p_NoteList where RefNo = '21'")
                                     .value(0).split('|');
        QCOMPARE(note.value(0), QStringLiteral("photo.jpg"));
        // tWidth and tHeight are stored in a form StoredPictureInches turns back into inches;
        // times 25.4 they give the typed 240 and 80 mm.
        QVERIFY(qAbs(StoredPictureInches(note.value(1), note.value(0)) * 25.4 - 240.0) < 1e-4);
        QVERIFY(qAbs(StoredPictureInches(note.value(2), note.value(0)) * 25.4 - 80.0) < 1e-4);
        // The stored density follows from the typed paper. For the 72 dpi photo: 4000 / (240 /
        // 25.4) = 423.3, so 423, and 1333 / (80 / 25.4) = 423.2, so 423. For the phone photo both
        // come to 200.
        QCOMPARE(note.mid(3), (QStringList{QString::number(qRound(width / (240.0 / 25.4))),
                                           QString::number(qRound(height / (80.0 / 25.4))), "1"}));
        QCOMPARE(form.ImgFileEdit->palette().color(QPalette::Text) == QColor(Qt::red), false);
    }

    // A chosen file that is no usable picture is refused where it lies: a message, nothing
    // copied into images, the template's columns as they were.
    void pictureImportRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QByteArray jpeg = jfifPicture(600, 300, 1, 150, 150);
        QTest::newRow("text file") << QByteArray("这不是图片\r\n") << "scan.jpg不是有效的JPEG图片";
        QTest::newRow("png renamed .jpg") << PngPicture() << "scan.jpg不是有效的JPEG图片";
        QTest::newRow("truncated jpeg") << TruncatedJpeg(jpeg) << "scan.jpg不是有效的JPEG图片";
        QTest::newRow("header claims 60000 x 60000")
            << JpegClaimingSize(jpeg, 60000, 60000) << "图片scan.jpg的纸张尺寸为10160 x 10160毫米，超过了2000毫米";
    }
    void pictureImportRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        TDesignForm &form = openDesigner(21);
        const QString columns = "select ImgFile, xDpi, yDpi, DpiUnit, ImgEnc, tWidth, tHeight, ConvertRate1 from p_NoteList";
        // Snapshots of every row's picture columns and of the images folder. A refused file must
        // leave both exactly as they were.
        const QStringList before = rows(columns);
        const QStringList imagesBefore = QDir(m_folder->file("images")).entryList(QDir::Files);
        const QString scan = m_folder->file("scans/scan.jpg");
        writeFile(scan, content);
        m_chosenFiles << scan;
        m_messages->clear();
        form.ImgBrowseButton->click();
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY2(m_messages->lastText().contains(message), qPrintable(m_messages->lastText()));
        QCOMPARE(rows(columns), before);
        QCOMPARE(QDir(m_folder->file("images")).entryList(QDir::Files), imagesBefore);
        QCOMPARE(form.ImgFileEdit->text(), QStringLiteral("icbc.jpg"));
        // The page still shows the old 400 x 200 picture and its file name.
        QCOMPARE(form.surface()->pictureSize(), QSize(400, 200));
    }

    // A picture replaced by another goes from images once no template names it; one that
    // another template still shows stays.
    void replacedPictureIsRemovedWhenUnused_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::newRow("only this template's") << false;
        QTest::newRow("another template's too") << true;
    }
    void replacedPictureIsRemovedWhenUnused()
    {
        QFETCH(bool, shared);
        if (shared)
            addTemplate("22", "建行支票", "建设银行支票", "支票", "是", "icbc.jpg");
        TDesignForm &form = openDesigner(21);
        const QString scan = m_folder->file("scans/new.jpg");
        writeFile(scan, jfifPicture(500, 250, 1, 100, 100));
        m_chosenFiles << scan;
        form.ImgBrowseButton->click();
        QVERIFY(m_messages->shown().isEmpty());
        QCOMPARE(rows("select ImgFile from p_NoteList where RefNo = '21'"), QStringList{"new.jpg"});
        QStringList expected{"new.jpg"};
        if (shared)
            expected.prepend("icbc.jpg");
        // The list is sorted by name, so icbc.jpg, when kept, comes before new.jpg.
        QCOMPARE(QDir(m_folder->file("images")).entryList(QDir::Files, QDir::Name), expected);
        // Chosen again: the same file, nothing removed.
        m_chosenFiles << scan;
        // Importing the file the template already names must not delete it as a replaced picture.
        form.ImgBrowseButton->click();
        QCOMPARE(QDir(m_folder->file("images")).entryList(QDir::Files, QDir::Name), expected);
    }

    void pictureDialogFilters()
    {
        TDesignForm &form = openDesigner(21);
        QStringList filters;
        // Replaces init's hook for this test only. It records each dialog's filter and cancels, so
        // nothing is imported.
        FileDialogSeam::setHandler([&](const FileDialogRequest &request) {
            filters << request.filter;
            return QString();
        });
        form.ImgBrowseButton->click();
        form.IconBrowseButton->click();
        // The first filter comes from the picture button (JPEG patterns), the second from the icon
        // button (BMP patterns).
        QCOMPARE(filters.size(), 2);
        for (const char *pattern : {"*.jpg", "*.JPG", "*.jpeg"})
            QVERIFY2(filters[0].contains(pattern), qPrintable(filters[0]));
        for (const char *pattern : {"*.bmp", "*.BMP"})
            QVERIFY2(filters[1].contains(pattern), qPrintable(filters[1]));
    }

    void iconImportAndFolders()
    {
        TDesignForm &form = openDesigner(21);
        const QString icon = m_folder->file("scans/bank.bmp");
        writeFile(icon, "BMicon");
        m_chosenFiles << icon;
        // The icon is copied into the icons folder and its file name stored in smallpic.
        form.IconBrowseButton->click();
        QCOMPARE(rows("select smallpic from p_NoteList where RefNo = '21'"), QStringList{"bank.bmp"});
        QVERIFY(QFile::exists(m_folder->file("icons/bank.bmp")));
        // The double-click handlers are called directly; each opens its folder through the desktop
        // opener.
        form.IconFileDblClick();
        form.ImgFileDblClick();
        QCOMPARE(m_opened.size(), 2);
        // Canonical paths are compared, since the opened URL and the folder path may spell the
        // same directory differently.
        QCOMPARE(QDir(m_opened[0].toLocalFile()).canonicalPath(), QDir(m_folder->file("icons")).canonicalPath());
        QCOMPARE(QDir(m_opened[1].toLocalFile()).canonicalPath(), QDir(m_folder->file("images")).canonicalPath());
    }

    void entryOpensTheBillForm()
    {
        TDesignForm &form = openDesigner(21);
        form.BtnEntry->click();
        QWidget *bill = screen("TEditNoteForm");
        QVERIFY(bill);
        QCOMPARE(static_cast<TEditNoteForm *>(bill)->NoteListComboBox->currentText(), QStringLiteral("工行支票"));
        // and back: the bill form's 设计 opens the designer on its format
        form.close();
        QTRY_VERIFY(!screen("TDesignForm"));
        // DesignBtn is found by object name on the bill form.
        bill->findChild<QPushButton *>("DesignBtn")->click();
        QVERIFY(screen("TDesignForm"));
        QCOMPARE(static_cast<TDesignForm *>(screen("TDesignForm"))->currentNoteName(), QStringLiteral("工行支票"));
    }

    // The page stands at strip + offset (one pixel is 0.5 mm, halves to the even pixel) as the
    // offset is typed, and the typed value is what 保存 stores.
    void offsetTypedMovesThePage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("stored");
        // The picture is 100 dpi and each pixel counts as 0.5 mm. 10 mm is 20 pixels, so the page
        // stands at 50 + 20.
        QTest::newRow("whole") << "10" << 50 + 20 << "10.0";
        // 10.25 mm is 20.5 pixels, which rounds to the even 20. 10.75 mm is 21.5, which rounds to
        // 22. -3 mm is -6 pixels.
        QTest::newRow("half pixel down to even") << "10.25" << 50 + 20 << "10.25";
        QTest::newRow("half pixel up to even") << "10.75" << 50 + 22 << "10.75";
        QTest::newRow("negative") << "-3" << 50 - 6 << "-3.0";
    }
    void offsetTypedMovesThePage()
    {
        QFETCH(QString, typed);
        QFETCH(int, x);
        QFETCH(QString, stored);
        TDesignForm &form = openDesigner(21);
        // The page starts at (50, 30), the strip's position with no offset.
        QCOMPARE(form.surface()->pagePosition(), QPoint(50, 30));
        form.XmoveEdit->setFocus();
        form.XmoveEdit->selectAll();
        QTest::keyClicks(form.XmoveEdit, typed);
        // The page moves while typing, before any save.
        QCOMPARE(form.surface()->pagePosition(), QPoint(x, 30));
        // The edit keeps the text as typed; the stored value is formatted on save, e.g. 10 becomes
        // 10.0.
        QCOMPARE(form.XmoveEdit->text(), typed);
        form.BtnSave->click();
        QCOMPARE(rows("select Xmove, Ymove from p_NoteList where RefNo = '21'"), QStringList{stored + "|0.0"});
    }

    // The template panel shows while no field is selected, the property panel while one is.
    void panelFollowsTheSelection()
    {
        TDesignForm &form = openDesigner(21);
        QVERIFY(form.pnlMain->isVisibleTo(&form));
        QVERIFY(!form.pnlDetail->isVisibleTo(&form));
        QWidget *control = fieldControlAt(form, QRect(100, 50, 120, 22));
        QVERIFY(control);
        // Clicking the control's centre selects field 1000, which swaps the template panel for the
        // property panel.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(60, 11));
        QVERIFY(!form.pnlMain->isVisibleTo(&form));
        QVERIFY(form.pnlDetail->isVisibleTo(&form));
        // A refresh clears the selection, so the template panel returns.
        form.BtnRefresh->click();
        QVERIFY(form.pnlMain->isVisibleTo(&form));
        QVERIFY(!form.pnlDetail->isVisibleTo(&form));
    }

    // Ctrl+arrows with nothing selected move the page; the surface stores the offset at once and
    // the template panel shows it.
    void pageMovedByKeysShowsInThePanel()
    {
        TDesignForm &form = openDesigner(21);
        m_window->activateWindow();
        // Key clicks only reach the form once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        form.setFocus();
        QTest::keyClick(&form, Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(&form, Qt::Key_Down, Qt::ControlModifier);
        // Each Ctrl+arrow moves the page one pixel, 0.5 mm. Left then Down gives -0.5 and 0.5,
        // written without 保存.
        QCOMPARE(rows("select Xmove, Ymove from p_NoteList where RefNo = '21'"), QStringList{"-0.5|0.5"});
        QCOMPARE(form.XmoveEdit->text(), QStringLiteral("-0.5"));
        QCOMPARE(form.YmoveEdit->text(), QStringLiteral("0.5"));
        // The offset write does not leave the header in edit mode.
        QVERIFY(!form.header()->isEditing());
    }

    // A new bill type from nothing: made, given a picture, five fields placed, saved, filled in
    // the bill form opened by 录入 and printed; every text stands on paper where it was placed.
    void roundTripFromScratch()
    {
        TDesignForm &form = openDesigner();
        ModalWatch<QDialog> naming([](QDialog *dialog) {
            auto *kind = dialog->findChild<QComboBox *>("KindBox");
            // Kind 进账单 is chosen before the name is given; its icon lands on s_ui tab 2, checked
            // below.
            kind->setCurrentIndex(kind->findText("进账单"));
            answerNameDialog(dialog, "自制进账单", "自制进账单");
        });
        form.BtnNew->click();
        QCOMPARE(naming.seen(), 1);
        const QString scan = m_folder->file("scans/自制.jpg");
        writeFile(scan, jfifPicture(800, 400, 1, 100, 100));  // 8 x 4 inches of paper
        m_chosenFiles << scan;
        form.ImgBrowseButton->click();

        struct Placed { QString column; QRect rect; QString value; };
        const QList<Placed> placed{{"收款人名称", {100, 60, 300, 22}, "Payee-Hua"},
                                   {"收款银行", {100, 100, 300, 22}, "Bank-Dong"},
                                   {"用途", {450, 60, 200, 22}, "Usage-Rent"},
                                   {"付款人名称", {100, 200, 300, 22}, "Payer-Li"},
                                   {"单据号码", {600, 300, 150, 22}, "No-31415"}};
        for (const Placed &field : placed) {
            // Button 0 adds an edit-text field and returns its tag, numbered from 1000 up.
            const int tag = form.addFieldButtons()->add(0);  // 编辑文本
            QVERIFY(tag >= 1000);
            // Each placement is applied through applyToField, as the property panel would apply
            // it, giving the column and pixel rectangle.
            form.surface()->applyToField(tag, {{"DbFieldName", field.column}, {"Ctlx", field.rect.x()}, {"CtlY", field.rect.y()},
                                               {"CtlW", field.rect.width()}, {"CtlH", field.rect.height()}});
        }
        form.BtnSave->click();
        QCOMPARE(rows("select count(*) from p_NoteCntlList where RefNo = (select RefNo from p_NoteList where NoteName = '自制进账单')"),
                 QStringList{"5"});
        // s_ui is captioned with the category, which here equals the template name.
        QCOMPARE(rows("select Caption from s_ui where TabNo = 2"), QStringList{"自制进账单"});

        form.BtnEntry->click();
        auto *bill = static_cast<TEditNoteForm *>(screen("TEditNoteForm"));
        QVERIFY(bill);
        bill->BtnNew->click();
        for (const Placed &field : placed)
            bill->header()->fieldByName(field.column)->setValue(field.value);
        // 金额 is set too, although it has no placed field.
        bill->header()->fieldByName("金额")->setValue(100);
        bill->BtnSave->click();
        // If the save failed, the header is still editing, and the shown messages say why.
        QVERIFY2(!bill->header()->isEditing(), qPrintable(m_messages->texts().join('\n')));

        const QList<PdfWord> words = printedWords(bill);
        for (const Placed &field : placed) {
            const auto word = std::find_if(words.cbegin(), words.cend(), [&](const PdfWord &w) { return w.text == field.value; });
            QVERIFY2(word != words.cend(), qPrintable(field.value));
            // At 100 dpi one pixel is 0.254 mm. For example, 收款人名称 at x 100 is expected at 25.4 mm
            // and its 22-pixel height spans 15.24-20.83 mm.
            const QRectF box(field.rect.x() * 0.254, field.rect.y() * 0.254, field.rect.width() * 0.254, field.rect.height() * 0.254);
            // A word's left edge may be up to 1.5 mm from the box's left; its top and bottom must
            // stay within the box, give or take 0.5 mm.
            QVERIFY2(qAbs(word->mm.left() - box.left()) < 1.5, qPrintable(QStringLiteral("%1 at x %2 mm, placed at %3 mm").arg(field.value).arg(word->mm.left()).arg(box.left())));
            QVERIFY2(word->mm.top() >= box.top() - 0.5 && word->mm.bottom() <= box.bottom() + 0.5,
                     qPrintable(QStringLiteral("%1 at y %2-%3 mm, placed %4-%5 mm").arg(field.value).arg(word->mm.top()).arg(word->mm.bottom()).arg(box.top()).arg(box.bottom())));
        }
    }

    // 导出 uses the package password; with Shift held, the key of an empty password.
    void exportPasswords_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("other");
        // The columns are the password the package must open with, then one it must not open with;
        // the rows swap them.
        QTest::newRow("plain") << false << "tenobarquimel" << "quvrest.zd";
        QTest::newRow("shift") << true << "quvrest.zd" << "tenobarquimel";
    }
    void exportPasswords()
    {
        QFETCH(bool, shift);
        QFETCH(QString, password);
        QFETCH(QString, other);
        TDesignForm &form = openDesigner(21);
        const QString package = QDir(m_home.path()).filePath("out.pnt");
        m_chosenFiles << package;
        // exportPackage is called with the modifier directly, standing in for a click with Shift
        // held.
        form.exportPackage(shift ? Qt::ShiftModifier : Qt::NoModifier);
        // unzip -t only tests the archive, so the exit code alone shows whether the password fits.
        QCOMPARE(runTool("unzip", {"-P", password, "-t", package}).exitCode, 0);
        QVERIFY(runTool("unzip", {"-P", other, "-t", package}).exitCode != 0);
    }

    // Another data table: the property panel's columns come from it at once.
    void dataTableChangeReachesThePage()
    {
        TDesignForm &form = openDesigner(21);
        QCOMPARE(form.surface()->header()->dataTableName, QStringLiteral("银行转帐单"));
        const int index = form.DataTableBox->findText("快递单");
        QVERIFY(index >= 0);
        form.DataTableBox->setCurrentIndex(index);
        // setCurrentIndex does not emit textActivated, so the signal is emitted by hand as a
        // user's choice would emit it.
        emit form.DataTableBox->textActivated("快递单");
        // QTRY is used in case the surface takes the new table after the signal returns. The
        // template row is written at once, without 保存.
        QTRY_COMPARE(form.surface()->header()->dataTableName, QStringLiteral("快递单"));
        QCOMPARE(rows("select DataTablename from p_NoteList where RefNo = '21'"), QStringList{"快递单"});
    }

    // A data table defined while the designer is open is offered when the designer comes forward.
    void dataTableListFollowsNewTables()
    {
        TDesignForm &form = openDesigner(21);
        QVERIFY(form.DataTableBox->findText("报销单") < 0);
        ExecTmpQuery(CurAdo, "insert into p_tables (RefNo, TableName) values ('9901', '报销单')");
        // MsgOnFormActive makes the screen reload its table list. The new 报销单 appears while the
        // current choice stays 银行转帐单.
        SendMessage(form.Handle(), RegisterWindowMessage(MsgOnFormActive), 0, 0);
        QVERIFY(form.DataTableBox->findText("报销单") >= 0);
        QCOMPARE(form.DataTableBox->currentText(), QStringLiteral("银行转帐单"));
    }

    // A pop-up choice field added without a picker is not saved until it has one.
    void pickerFieldNeedsItsPicker()
    {
        TDesignForm &form = openDesigner(21);
        // Button 1 adds a pop-up choice field, with no picker set yet.
        const int tag = form.addFieldButtons()->add(1);  // 弹出选择
        QVERIFY(tag >= 1000);
        m_messages->clear();
        form.BtnSave->click();
        QCOMPARE(m_messages->texts().size(), 1);
        // Only the end of the message is checked, since its start names the field.
        QVERIFY2(m_messages->lastText().endsWith(QStringLiteral("还没有选定选择器。请选中该字段，在属性中选择选择器后再保存")),
                 qPrintable(m_messages->lastText()));
        // Two rows remain, template 21's own fields, so the refused save wrote none of the field
        // rows.
        QCOMPARE(rows("select count(*) from p_NoteCntlList where RefNo = '21'"), QStringList{"2"});
        QVERIFY(form.surface()->hasUnsavedChanges());
        // Giving the field a picker is enough for the next save to go through with no message.
        form.surface()->applyToField(tag, {{"PickListName", "客户资料"}});
        m_messages->clear();
        form.BtnSave->click();
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join('\n')));
        QCOMPARE(rows(QStringLiteral("select PickListName from p_NoteCntlList where Tag = %1").arg(tag)), QStringList{"客户资料"});
    }

    // A check group added with its button prints the tick of the chosen item, not the item's
    // index that its own column holds.
    void checkGroupAddedByItsButtonPrintsItsTick()
    {
        addField("21", 1002, "收款人名称", 100, 120);
        // Defines 票种 on 银行转帐单 as a check box with the items 现金 and 转账.
        AddDefinedField(CurAdo, "银行转帐单", {"票种", "复选框", 2, 0, {}, {}, "现金;转账"}, false);
        TDesignForm &form = openDesigner(21);
        const QString scan = m_folder->file("scans/票种.jpg");
        writeFile(scan, jfifPicture(800, 400, 1, 100, 100));
        m_chosenFiles << scan;
        form.ImgBrowseButton->click();
        const QRect groupBox(100, 200, 180, 22);
        const QRect tickBox(400, 200, 60, 22);
        // Button 7 adds the check group on 票种; button 5 adds a dynamic text that is given the
        // column 票种_转账 below.
        const int group = form.addFieldButtons()->add(7);  // 复选文字
        const int tick = form.addFieldButtons()->add(5);   // 动态文本
        QVERIFY(group >= 1000 && tick > group);
        for (const auto &[tag, column, rect] : {std::tuple{group, QStringLiteral("票种"), groupBox},
                                                std::tuple{tick, QStringLiteral("票种_转账"), tickBox}})
            form.surface()->applyToField(tag, {{"DbFieldName", column}, {"Ctlx", rect.x()}, {"CtlY", rect.y()},
                                               {"CtlW", rect.width()}, {"CtlH", rect.height()}});
        form.BtnSave->click();
        // The group is saved as 复选框 with NeedPrint 否, so its item index never prints. The tick's
        // field is saved as 文本显示 with NeedPrint 是.
        QCOMPARE(rows(QStringLiteral("select FieldEditType, NeedPrint from p_NoteCntlList where Tag in (%1, %2) order by Tag").arg(group).arg(tick)),
                 (QStringList{"复选框|否", "文本显示|是"}));

        form.BtnEntry->click();
        auto *bill = static_cast<TEditNoteForm *>(screen("TEditNoteForm"));
        QVERIFY(bill);
        bill->BtnNew->click();
        QRadioButton *transfer = nullptr;
        // The last radio button labelled 转账 is taken as the one to click.
        for (QRadioButton *button : bill->findChildren<QRadioButton *>())
            if (button->text() == QStringLiteral("转账"))
                transfer = button;
        QVERIFY(transfer);
        transfer->click();
        bill->header()->fieldByName("收款人名称")->setValue("Payee-Tick");
        bill->header()->fieldByName("金额")->setValue(100);
        bill->BtnSave->click();
        QVERIFY2(!bill->header()->isEditing(), qPrintable(m_messages->texts().join('\n')));
        // Choosing 转账, the second item, stores index 1 in 票种, leaves 票种_现金 empty and puts the tick
        // in 票种_转账.
        QCOMPARE(rows("select 票种, 票种_现金, 票种_转账 from 银行转帐单 where 收款人名称 = 'Payee-Tick'"), QStringList{"1||√"});

        const QList<PdfWord> words = printedWords(bill);
        QVERIFY2(std::any_of(words.cbegin(), words.cend(), [](const PdfWord &w) { return w.text == "Payee-Tick"; }),
                 qPrintable(m_messages->texts().join('\n')));
        // The field's pixel box is converted to millimetres at 0.254 per pixel and widened by 0.5
        // mm on each side. A word counts as inside when its centre falls within it.
        const auto inBox = [](const PdfWord &word, const QRect &box) {
            const QRectF mm(box.x() * 0.254, box.y() * 0.254, box.width() * 0.254, box.height() * 0.254);
            return mm.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.mm.center());
        };
        QStringList inGroup;
        bool ticked = false;
        for (const PdfWord &word : words) {
            if (inBox(word, groupBox))
                inGroup << word.text;
            ticked = ticked || (word.text == QStringLiteral("√") && inBox(word, tickBox));
        }
        // Nothing may print inside the group's box, not even the stored index.
        QVERIFY2(inGroup.isEmpty(), qPrintable(inGroup.join(' ')));
        QVERIFY(ticked);
    }

    void templateListOpensTheChosenFormat()
    {
        addTemplate("22", "工行支票二", "工商银行支票", "支票", "否");
        TDesignForm &form = openDesigner(21);
        // The list holds both templates, 21 and the added 22.
        QCOMPARE(form.NoteListBox->count(), 2);
        emit form.NoteListBox->textActivated("工行支票二");
        QCOMPARE(form.currentNoteName(), QStringLiteral("工行支票二"));
        QCOMPARE(form.NoteListBox->currentText(), QStringLiteral("工行支票二"));
    }

    void exportThenImportIntoAFreshFolder()
    {
        const QString package = QDir(m_home.path()).filePath("工行支票.pnt");
        {
            TDesignForm &form = openDesigner(21);
            m_chosenFiles << package;
            form.BtnExport->click();
            // The package is written to the home directory, so it survives the folder being
            // replaced below.
            QCOMPARE(m_messages->lastText(), QStringLiteral("生成成功!"));
        }
        const QString fields = "select Tag, CtlCName, Ctlx, CtlY, CtlW, CtlH, FieldEditType, CtlFontName from p_NoteCntlList"
                               " where RefNo = (select RefNo from p_NoteList where NoteName = '工行支票') order by Tag";
        const QString note = "select NoteName, NoteNameType, NoteType, DataTablename, ImgFile from p_NoteList";
        // Snapshots of the fields, the template rows and the picture bytes, to compare after the
        // import.
        const QStringList fieldsBefore = rows(fields);
        const QStringList noteBefore = rows(note);
        QFile picture(m_folder->file("images/icbc.jpg"));
        QVERIFY(picture.open(QIODevice::ReadOnly));
        const QByteArray pictureBefore = picture.readAll();

        // The window is destroyed before startFolder replaces the folder it was opened on.
        m_window.reset();
        startFolder();
        m_window = std::make_unique<TM1Form>();
        ShowLoaderWindow(*m_window);
        TDesignForm &form = openDesigner();
        m_chosenFiles << package;
        // The import brings the template back under its old name, with the same rows and an
        // identical picture file.
        form.BtnImport->click();
        QCOMPARE(form.currentNoteName(), QStringLiteral("工行支票"));
        QCOMPARE(rows(note), noteBefore);
        QCOMPARE(rows(fields), fieldsBefore);
        QFile imported(m_folder->file("images/icbc.jpg"));
        QVERIFY(imported.open(QIODevice::ReadOnly));
        QCOMPARE(imported.readAll(), pictureBefore);
    }
};

QTEST_MAIN(TestDesignForm)
#include "tst_designform.moc"
