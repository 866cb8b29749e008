#include "ExternalTool.h"
#include "helpers/ShippedMainPage.h"

#include "bills/form/TEditNoteForm.h"
#include "core/archive/PasswordArchive.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/globals/MenuIds.h"
#include "core/globals/PubDm.h"
#include "core/messages/RefNoParam.h"
#include "designer/screen/TDesignForm.h"
#include "gui/grid/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// A restore or a purge replaces what every open screen shows: refused while a screen holds a
// bill being typed, and afterwards every open list shows the database as it now is.
class TestRestoreWhileEditing : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ShippedMainPage> m_program;
    QTemporaryDir m_backups;

    int chequeCount() const { return m_program->stored(QStringLiteral("select count(*) from 银行转帐单")).toInt(); }

    // The live database as a backup archive (the backup's password, one entry data.db).
    QString backupNow()
    {
        const QString copy = m_backups.filePath(QStringLiteral("data.db"));
        QFile::remove(copy);
        if (runTool(QStringLiteral("sqlite3"), {m_program->folder().databasePath(), QStringLiteral(".backup '%1'").arg(copy)}).exitCode != 0)
            qFatal("cannot copy the database");
        const QString archive = m_backups.filePath(QStringLiteral("before.bak"));
        if (!ZipFileLists({copy}, archive, QStringLiteral("vorp")).ok)
            qFatal("cannot make the backup");
        return archive;
    }

    // 系统管理 → 恢复, the archive typed into its box, 恢复, then 退出.
    void restoreThroughMenu(const QString &archive)
    {
        QTimer driver;
        driver.setInterval(10);
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || QLatin1String(modal->metaObject()->className()) != QLatin1String("TRestoreForm"))
                return;
            driver.stop();
            modal->findChild<QLineEdit *>(QStringLiteral("edtFile"))->setText(archive);
            modal->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
            modal->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
        });
        driver.start();
        menuItem(QStringLiteral("恢复"))->trigger();
    }

    QAction *menuItem(const QString &text)
    {
        for (QAction *action : m_program->window().menuBar()->findChildren<QAction *>())
            if (action->text() == text)
                return action;
        qFatal("no menu item %s", qPrintable(text));
    }

    void typeNewCheque(TEditNoteForm &form, const QString &payee)
    {
        form.BtnNew->click();
        form.header()->fieldByName(QStringLiteral("收款人名称"))->setValue(payee);
        form.header()->fieldByName(QStringLiteral("金额"))->setValue(QStringLiteral("8.00"));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_backups.isValid());
        m_program = std::make_unique<ShippedMainPage>();
    }
    void cleanup() { m_program.reset(); }

    void refusedWhileABillIsTypedThenEveryListFollows()
    {
        TEditNoteForm *form = m_program->openFromMainPage(QStringLiteral("支票"));
        QVERIFY2(form, qPrintable(m_program->shownTexts()));
        typeNewCheque(*form, QStringLiteral("备份前"));
        form->BtnSave->click();
        QCOMPARE(chequeCount(), 1);
        const QString archive = backupNow();

        // A bill in edit: neither runs, and the screen is named.
        typeNewCheque(*form, QStringLiteral("恢复前在填"));
        m_program->messages().clear();
        restoreThroughMenu(archive);
        QCOMPARE(m_program->messages().texts(), QStringList{QStringLiteral("“打印录入界面”正在编辑，请先保存或取消后再恢复数据")});
        m_program->messages().clear();
        menuItem(QStringLiteral("清除历史数据"))->trigger();
        QCOMPARE(m_program->messages().texts(), QStringList{QStringLiteral("“打印录入界面”正在编辑，请先保存或取消后再删除数据")});
        QVERIFY(form->header()->isEditing());
        QCOMPARE(chequeCount(), 1);

        // Saved, the bill is in both lists; the restore takes it away from both.
        form->BtnSave->click();
        QCOMPARE(chequeCount(), 2);
        DataGrid *history = m_program->openHistory(QStringLiteral("支票"));
        QVERIFY(history);
        QCOMPARE(history->dataSet()->recordCount(), 2);
        m_program->messages().clear();
        restoreThroughMenu(archive);
        QCOMPARE(m_program->messages().texts(), QStringList{QStringLiteral("数据恢复成功！")});
        QCOMPARE(chequeCount(), 1);
        QCOMPARE(history->dataSet()->recordCount(), 1);
        QCOMPARE(form->savedBills()->recordCount(), 1);
        QCOMPARE(form->header()->fieldByName(QStringLiteral("收款人名称"))->asString(), QStringLiteral("备份前"));

        // A new bill saves under a number no bill has.
        m_program->messages().clear();
        typeNewCheque(*form, QStringLiteral("恢复后"));
        form->BtnSave->click();
        QVERIFY2(m_program->messages().shown().isEmpty(), qPrintable(m_program->shownTexts()));
        QCOMPARE(m_program->stored(QStringLiteral("select count(*), count(distinct Refno) from 银行转帐单")), QStringLiteral("2|2"));
        QCOMPARE(form->savedBills()->recordCount(), 2);

        // A purge with nothing in edit empties every list.
        m_program->messages().clear();
        menuItem(QStringLiteral("清除历史数据"))->trigger();
        QCOMPARE(m_program->messages().lastText(), QStringLiteral("删除数据完成"));
        QCOMPARE(chequeCount(), 0);
        QCOMPARE(history->dataSet()->recordCount(), 0);
        QCOMPARE(form->savedBills()->recordCount(), 0);
        QVERIFY(form->header()->isEmpty());
    }

    // The template designer holding unsaved changes counts as editing too.
    void designerWithUnsavedChangesRefuses()
    {
        m_program->window().OpenMenuForm(MenuId::Designer, PackRefNoParam(m_program->defaultRefNo(QStringLiteral("支票"))));
        QMdiSubWindow *sub = m_program->window().mdiArea()->activeSubWindow();
        QVERIFY(sub && QLatin1String(sub->widget()->metaObject()->className()) == QLatin1String("TDesignForm"));
        // The module's copy of the class: the same code and layout as the one linked here.
        auto *designer = static_cast<TDesignForm *>(sub->widget());
        QVERIFY(designer->header()->edit());
        designer->header()->fieldByName(QStringLiteral("ReviseBy"))->setValue(QStringLiteral("改动中"));
        m_program->messages().clear();
        menuItem(QStringLiteral("清除历史数据"))->trigger();
        QCOMPARE(m_program->messages().texts(),
                 QStringList{QStringLiteral("“%1”正在编辑，请先保存或取消后再删除数据").arg(designer->windowTitle())});
        designer->header()->cancel();
        m_program->messages().clear();
        menuItem(QStringLiteral("清除历史数据"))->trigger();
        QCOMPARE(m_program->messages().lastText(), QStringLiteral("删除数据完成"));
    }
};

QTEST_MAIN(TestRestoreWhileEditing)
#include "tst_restorewhileediting.moc"
