/*
 * A frameless login dialog that opens the program's database as it is built and then checks a user
 * id and password against it. The constructor lays out the widgets at fixed positions and then
 * calls FormCreate. FormCreate opens the database through a new TMainDMForm, waiting in a
 * RestoreWaitWindow if needed, and stores the connection in the global CurAdo. It then fills the
 * version label and the user list from that connection. ButtonokClick runs CheckLogin on CurAdo
 * and, on a match, records the id in sCurUserId and accepts.
 */
#include "login/TLoginForm.h"

#include "core/db/AdoFunc.h"
#include "core/db/MainDatabase.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/PubDm.h"
#include "gui/app/QuilletApplication.h"
#include "gui/dialogs/MessageSeam.h"
#include "login/LoginCheck.h"
#include "startup/RestoreWaitWindow.h"
#include "startup/TMainDMForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// The tile painted behind the dialog: a soft blue-grey weave.
QPixmap backgroundTile()
{
    // Lines run from the top edge to the left edge every 4 pixels, 8 in all (i = 0, 4, …, 28),
    // which gives the diagonal hatching.
    QPixmap tile(32, 32);
    tile.fill(QColor(0xE8, 0xEF, 0xF7));
    QPainter painter(&tile);
    painter.setPen(QColor(0xDA, 0xE4, 0xF0));
    for (int i = 0; i < 32; i += 4)
        painter.drawLine(i, 0, 0, i);
    return tile;
}

} // namespace

TLoginForm::TLoginForm(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("LoginForm"));
    // Every child below is placed with absolute geometry inside this 631×278 area, so changing the
    // size means moving them by hand.
    setFixedSize(631, 278);

    auto *userLabel = new QLabel(QStringLiteral("用户名:"), this);
    userLabel->setGeometry(180, 90, 70, 24);
    CbbUser_id = new QComboBox(this);
    CbbUser_id->setObjectName(QStringLiteral("CbbUser_id"));
    CbbUser_id->setEditable(true);
    CbbUser_id->setGeometry(255, 90, 200, 24);

    auto *passwordLabel = new QLabel(QStringLiteral("密码:"), this);
    passwordLabel->setGeometry(180, 126, 70, 24);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setGeometry(255, 126, 200, 24);

    // The error label starts hidden and is shown by ButtonokClick after a failed check; nothing in
    // this file hides it again.
    lbl1 = new QLabel(QStringLiteral("用户名或密码错误"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QPalette red = lbl1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lbl1->setPalette(red);
    lbl1->setGeometry(255, 156, 200, 20);
    lbl1->hide();

    // This text stays when FormCreate returns early on a database error; otherwise it is replaced
    // by "V" and syspar's Version.
    VNumLabel = new QLabel(QStringLiteral("V2.08"), this);
    VNumLabel->setObjectName(QStringLiteral("VNumLabel"));
    VNumLabel->setGeometry(540, 250, 80, 20);

    Buttonok = new QPushButton(QStringLiteral("确定(&O)"), this);
    Buttonok->setObjectName(QStringLiteral("Buttonok"));
    Buttonok->setGeometry(255, 190, 90, 28);
    Buttonok->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setGeometry(365, 190, 90, 28);

    connect(Buttonok, &QPushButton::clicked, this, &TLoginForm::ButtonokClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The dialog is centred on the whole primary screen, not only its available area; with no
    // primary screen it keeps its default position.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // The database is opened inside the constructor, so constructing the dialog can block, and any
    // message boxes appear before the dialog is shown.
    FormCreate();
}

void TLoginForm::FormCreate()
{
    // Owned by qApp, not by the dialog, so the connection outlives the login and the main window
    // goes on using it.
    auto *dataModule = new TMainDMForm(qApp);
    // It lives on the stack: its destructor removes the wait window as soon as FormCreate returns.
    // The lambda captures it by reference, which holds only because OpenMainDatabase returns
    // first.
    RestoreWaitWindow waiting;
    const QString error = OpenMainDatabase(*dataModule, [&waiting] { return waiting.keepWaiting(); });
    if (!error.isEmpty()) {
        MessageRequest request;
        request.icon = QMessageBox::NoIcon;
        request.title = QApplication::applicationName();
        request.text = error;
        MessageSeam::ask(request);
        // CurAdo becomes an invalid connection, and the user list and version query are skipped; a
        // later click on OK then fails inside CheckLogin.
        CurAdo = QSqlDatabase();
        return;
    }
    CurAdo = dataModule->conADOConn;
    if (!dataModule->startNotice.isEmpty() || IsReadOnlyDatabase(CurAdo)) {
        // Said once, before anything is typed that could not be saved.
        MessageRequest request;
        request.icon = QMessageBox::Warning;
        request.title = QApplication::applicationName();
        // When both apply, the upgrade's notice wins over the generic read-only warning.
        request.text = dataModule->startNotice.isEmpty() ? ReadOnlyDatabaseWarning() : dataModule->startNotice;
        MessageSeam::ask(request);
    }
    VNumLabel->setText(QStringLiteral("V") + SelTableStringValue(CurAdo, QStringLiteral("select Version from syspar")));
    LoadUserList(CurAdo);
}

void TLoginForm::LoadUserList(const QSqlDatabase &db)
{
    QStringList users;
    SqlAddPickList(db, QStringLiteral(" SELECT userId FROM Bs_User "), users);
    CbbUser_id->clear();
    CbbUser_id->addItems(users);
    // With an empty Bs_User nothing is selected and the editable text stays as typed.
    if (!users.isEmpty())
        CbbUser_id->setCurrentIndex(0);
}

void TLoginForm::ButtonokClick()
{
    bool found = false;
    try {
        // CheckLogin is given the text exactly as typed, blanks included; on an invalid CurAdo it
        // throws, which is reported and keeps the dialog open.
        found = CheckLogin(CurAdo, CbbUser_id->currentText(), edtPassword->text());
    } catch (const CorvaneError &e) {
        QuilletApplication::showUncaughtError(e.message());
        return;
    }
    if (!found) {
        lbl1->show();
        return;
    }
    // The typed text is stored untrimmed: "  admin " logs in and becomes sCurUserId as "  admin ".
    sCurUserId = CbbUser_id->currentText();
    accept();
}

void TLoginForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The user id is normally preselected from the list, so typing starts in the password field.
    edtPassword->setFocus();
}

void TLoginForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The tile is rebuilt on every paint and repeated over the whole dialog.
    painter.drawTiledPixmap(rect(), backgroundTile());
}
