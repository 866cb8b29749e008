/*
 * Tests of the login dialog and of the start. Each test gets a fresh program folder with a copied
 * database and a temporary home. Cleanup drops the connection and every data module, so the next
 * test opens its own. Table-driven cases check credentials; other cases check the user list and
 * version label, unusable database files, waiting during a restore, and the start flow through
 * StartQuillet.
 */
#include "MessageScript.h"
#include "TestProgramFolder.h"

#include "TemporaryHome.h"

#include "core/db/AdoFunc.h"
#include "core/db/DatabaseUseLock.h"
#include "core/globals/PubDm.h"
#include "core/security/PasswordHash.h"
#include "login/TLoginForm.h"
#include "mainwindow/TM1Form.h"
#include "startup/Startup.h"
#include "startup/TMainDMForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTimer>
#include <QtTest>

namespace {
const QString kConnectError = QStringLiteral("不能连接数据库，请检查数据库设置");

// Runs a statement on the copied database without going through the program's connection.
void prepareDatabase(const QString &path, const QString &sql, const QVariantList &params = {})
{
    {
        // A separate connection name keeps this from replacing the program's "Quillet" connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prepare"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        ExecTmpQuery(db, sql, params);
        db.close();
    }
    // The QSqlDatabase above has left its scope, so the connection can be removed without being in
    // use.
    QSqlDatabase::removeDatabase(QStringLiteral("prepare"));
}
}

class TestLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Each test starts from a fresh copy of the database.
        m_folder = std::make_unique<TestProgramFolder>();
        sCurUserId.clear();
    }

    void cleanup()
    {
        // CurAdo is dropped before the data modules are deleted, so their removeDatabase finds the
        // connection unused.
        CurAdo = QSqlDatabase();
        // Every TLoginForm creates one TMainDMForm on qApp; all of them go here.
        qDeleteAll(qApp->findChildren<TMainDMForm *>(Qt::FindDirectChildrenOnly));
        m_folder.reset();
    }

    void login_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("shipped user") << "admin" << "admin" << true;
        // Blanks around the id are accepted, and sCurUserId keeps them as typed.
        QTest::newRow("blanks around the id") << "  admin " << "admin" << true;
        // Both id and password match in any letter case.
        QTest::newRow("letter case ignored") << "ADMIN" << "Admin" << true;
        QTest::newRow("wrong password") << "admin" << "nimda" << false;
        QTest::newRow("unknown user") << "nobody" << "admin" << false;
        // Quote-laden inputs must not match any row.
        QTest::newRow("injection in password") << "admin" << "' or '1'='1" << false;
        QTest::newRow("injection in user id") << "' or '1'='1' --" << "x" << false;
        QTest::newRow("empty password") << "admin" << "" << false;
    }

    void login()
    {
        QFETCH(QString, userId);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        MessageScript messages;
        TLoginForm form;
        form.CbbUser_id->setEditText(userId);
        form.edtPassword->setText(password);
        form.Buttonok->click();
        // accept() is the only way to Accepted; a failure leaves the result unset.
        QCOMPARE(form.result() == QDialog::Accepted, accepted);
        QCOMPARE(form.lbl1->isVisibleTo(&form), !accepted);
        QCOMPARE(sCurUserId, accepted ? userId : QString());
        // Neither outcome shows a message box: failure only reveals the red label.
        QVERIFY(messages.shown().isEmpty());
        if (!accepted) {
            // A failed attempt keeps what the user typed.
            QCOMPARE(form.CbbUser_id->currentText(), userId);
            QCOMPARE(form.edtPassword->text(), password);
        }
    }

    void clearTextPasswordIsUpgradedToHash()
    {
        TLoginForm form;
        form.CbbUser_id->setEditText(QStringLiteral("admin"));
        form.edtPassword->setText(QStringLiteral("admin"));
        form.Buttonok->click();
        QVERIFY(form.result() == QDialog::Accepted);
        // Read through CurAdo, the connection the login just used.
        const QString stored = SelTableStringValue(CurAdo, QStringLiteral("select Password from Bs_User where UserId = 'admin'"));
        QVERIFY2(PasswordHash::isHash(stored), qPrintable(stored));
        QVERIFY(!stored.contains(QLatin1String("admin")));
        // The stored hash still matches the password in another letter case.
        QVERIFY(PasswordHash::matches(QStringLiteral("ADMIN"), stored));
        QVERIFY(!PasswordHash::matches(QStringLiteral("admin2"), stored));

        // A second login checks the stored hash itself.
        TLoginForm again;
        again.CbbUser_id->setEditText(QStringLiteral("admin"));
        again.edtPassword->setText(QStringLiteral("admin"));
        again.Buttonok->click();
        QVERIFY(again.result() == QDialog::Accepted);
    }

    void userListAndVersion()
    {
        // A second user added beside the shipped one gives two entries.
        prepareDatabase(m_folder->databasePath(), QStringLiteral("insert into Bs_User (UserId, Password) values ('clerk', '')"));
        TLoginForm form;
        QCOMPARE(form.CbbUser_id->count(), 2);
        QCOMPARE(form.CbbUser_id->currentText(), QStringLiteral("admin"));
        // The label reads "V" plus syspar's Version.
        QCOMPARE(form.VNumLabel->text(), QStringLiteral("V2.08"));
    }

    void versionWithoutValue_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("NULL version") << "update syspar set Version = NULL";
        QTest::newRow("no syspar row") << "delete from syspar";
    }

    void versionWithoutValue()
    {
        QFETCH(QString, statement);
        prepareDatabase(m_folder->databasePath(), statement);
        TLoginForm form;
        // A NULL value and a missing row both give an empty string, leaving "V".
        QCOMPARE(form.VNumLabel->text(), QStringLiteral("V"));
    }

    void emptyUserTableAllowsNoLogin()
    {
        prepareDatabase(m_folder->databasePath(), QStringLiteral("delete from Bs_User"));
        TLoginForm form;
        // No users means an empty list, and any typed credentials are refused.
        QCOMPARE(form.CbbUser_id->count(), 0);
        form.CbbUser_id->setEditText(QStringLiteral("admin"));
        form.edtPassword->setText(QStringLiteral("admin"));
        form.Buttonok->click();
        QVERIFY(form.result() != QDialog::Accepted);
        QVERIFY(form.lbl1->isVisibleTo(&form));
    }

    void unusableDatabase_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QTest::newRow("missing file") << QByteArray() << false;
        QTest::newRow("garbage file") << QByteArray("this is not a database at all, just text\n").repeated(200) << true;
        // An empty file exists but is not a database either.
        QTest::newRow("empty file") << QByteArray() << true;
    }

    void unusableDatabase()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        const QString path = m_folder->databasePath();
        QFile::remove(path);
        if (present) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        MessageScript messages;
        TLoginForm form;
        // Exactly one box, with the fixed connect error, for all three cases.
        QCOMPARE(messages.texts(), QStringList{kConnectError});
        QVERIFY(!CurAdo.isValid());
        QCOMPARE(form.CbbUser_id->count(), 0);
        // FormCreate returned early, so the constructor's text is left.
        QCOMPARE(form.VNumLabel->text(), QStringLiteral("V2.08"));
        // The file is neither created nor changed by the failed open.
        QCOMPARE(QFile::exists(path), present);
        if (present) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }

        // Confirming without a connection reports an error and keeps the dialog.
        messages.clear();
        form.CbbUser_id->setEditText(QStringLiteral("admin"));
        form.edtPassword->setText(QStringLiteral("admin"));
        form.Buttonok->click();
        // CheckLogin fails on the invalid connection, and the one box comes from
        // showUncaughtError.
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(form.result() != QDialog::Accepted);
    }

    // A start while another program's restore holds the database waits with "正在恢复数据…": it
    // opens the database once the restore lets go, or, when the user gives up, never opens it.
    void startDuringARestoreWaits_data()
    {
        QTest::addColumn<bool>("giveUp");
        QTest::newRow("restore ends") << false;
        QTest::newRow("user gives up") << true;
    }

    void startDuringARestoreWaits()
    {
        QFETCH(bool, giveUp);
        // The restoring program made the lock file at its start; its restore holds it alone.
        QFile lockFile(m_folder->databasePath() + QStringLiteral(".lock"));
        QVERIFY(lockFile.open(QIODevice::WriteOnly));
        lockFile.close();
        // Holding the lock alone is what makes the start wait.
        auto restoring = std::make_unique<DatabaseUseLock::Alone>(m_folder->databasePath());
        QVERIFY(restoring->held());
        QString shown;
        // The timer fires after 300 ms from inside keepWaiting's event processing. It reads the
        // wait text, clicks give up when asked, and then releases the restore's lock.
        QTimer::singleShot(300, qApp, [&] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->objectName() == QLatin1String("RestoreWaitWindow") && window->isVisible()) {
                    shown = window->findChild<QLabel *>()->text();
                    if (giveUp)
                        window->findChild<QPushButton *>(QStringLiteral("BtnGiveUp"))->click();
                }
            restoring.reset();
        });
        MessageScript messages;
        // The constructor blocks in FormCreate until the timer has released the lock or the user
        // has given up.
        TLoginForm form;
        QVERIFY2(shown.startsWith(QStringLiteral("正在恢复数据…")), qPrintable(shown));
        if (giveUp) {
            QCOMPARE(messages.texts(), QStringList{RestoreNotEndedText()});
            QVERIFY(!CurAdo.isValid());
            QCOMPARE(form.CbbUser_id->count(), 0);
        } else {
            QCOMPARE(messages.texts(), QStringList());
            QVERIFY(CurAdo.isOpen());
            QCOMPARE(form.CbbUser_id->currentText(), QStringLiteral("admin"));
        }
    }

    void cancelLeavesMainWindowHidden()
    {
        StartupResult started = StartQuillet([](TLoginForm &login) {
            // The main window already exists while the login runs.
            const bool mainWindowExists = FmSysMain != nullptr;
            login.BtnCancel->click();
            // -1 makes loggedIn fail the check if the main window did not exist during the login.
            return mainWindowExists ? login.result() : -1;
        });
        QVERIFY(!started.loggedIn);
        QVERIFY(started.mainWindow);
        // A cancelled login leaves the window built but never shown.
        QVERIFY(!started.mainWindow->isVisible());
    }

    void successfulLoginShowsMainWindow()
    {
        // The user id comes preselected from the list, so only the password is typed.
        StartupResult started = StartQuillet([](TLoginForm &login) {
            login.edtPassword->setText(QStringLiteral("admin"));
            login.Buttonok->click();
            return login.result();
        });
        QVERIFY(started.loggedIn);
        QVERIFY(started.mainWindow->isVisible());
        QCOMPARE(sCurUserId, QStringLiteral("admin"));
    }

private:
    TemporaryHome m_home; // the main window writes its shortcuts there
    std::unique_ptr<TestProgramFolder> m_folder;
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
