/*
 * Restore dialog. The user types the archive path or picks it with the chooser. Ok first refuses
 * while any screen holds an edit. It then runs RestoreDatabase on CurAdo with the busy label
 * showing and the buttons passed to BusyScope, and reports the outcome in one message. After a
 * successful restore every screen reads its data again.
 */
#include "backup/TRestoreForm.h"

#include "backup/BackupArchive.h"
#include "backup/BusyScope.h"
#include "backup/DatabaseRestore.h"
#include "core/globals/PubDm.h"
#include "core/globals/ScreensOverDatabase.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/MessageBoxes.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
QString failureText(const RestoreResult &result)
{
    // The user learns what differs (and that nothing was replaced).
    if (result.outcome == RestoreResult::SchemaDiffers)
        return QStringLiteral("数据恢复失败！") + result.reason + QStringLiteral("。原数据库未改变");
    return QStringLiteral("数据恢复失败！") + result.reason;
}
}

TRestoreForm::TRestoreForm(QWidget *owner)
    : QDialog(owner), edtFile(new QLineEdit(this)), BtnChoose(new QToolButton(this)),
      lblBusy(new QLabel(QStringLiteral("正在恢复，请稍候..."), this)),
      BtnOk(new QPushButton(QStringLiteral("恢复(&O)"), this)), BtnCancel(new QPushButton(QStringLiteral("退出(&C)"), this))
{
    setObjectName(QStringLiteral("RestoreForm"));
    setWindowTitle(QStringLiteral("数据恢复"));
    // The size is fixed and children are placed by absolute geometry, so nothing moves when the
    // busy label appears.
    setFixedSize(414, 110);

    auto *caption = new QLabel(QStringLiteral("备份的数据保存位置"), this);
    caption->setGeometry(12, 10, 200, 20);
    edtFile->setObjectName(QStringLiteral("edtFile"));
    edtFile->setGeometry(12, 34, 362, 22);
    BtnChoose->setObjectName(QStringLiteral("BtnChoose"));
    BtnChoose->setText(QStringLiteral("..."));
    BtnChoose->setGeometry(378, 34, 24, 22);
    lblBusy->setObjectName(QStringLiteral("lblBusy"));
    lblBusy->setGeometry(12, 72, 200, 20);
    // Hidden until a restore runs.
    lblBusy->hide();
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setGeometry(232, 72, 80, 26);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setGeometry(322, 72, 80, 26);

    connect(BtnChoose, &QToolButton::clicked, this, &TRestoreForm::BtnChooseClick);
    connect(BtnOk, &QPushButton::clicked, this, &TRestoreForm::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TRestoreForm::BtnChooseClick()
{
    const QString named = edtFile->text().trimmed();
    // The chooser opens in the backup folder while the field is empty, otherwise in the folder of
    // the named path, even if that file does not exist.
    const QString folder = named.isEmpty() ? BackupArchive::Folder() : QFileInfo(named).absolutePath();
    const QString chosen = GetOpenFileName(folder, BackupArchive::kExtension, QStringLiteral("数据恢复"),
                                           QStringLiteral("备份文件|*.bak|所有文件|*.*"));
    // Cancelling the chooser leaves the field as it was.
    if (!chosen.isEmpty())
        edtFile->setText(chosen);
}

void TRestoreForm::BtnOkClick()
{
    // What a screen holds in edit would be written into the restored data, under numbers
    // the restored counter hands out again.
    if (const QString refusal = ScreensOverDatabase::editingRefusal(QStringLiteral("恢复数据")); !refusal.isEmpty()) {
        ShowMsgHint(refusal);
        return;
    }
    RestoreResult result;
    {
        // The enclosing block ends BusyScope's life before the message is shown.
        BusyScope busy(lblBusy, QStringLiteral("正在恢复数据，请稍候"), {BtnOk, BtnCancel, BtnChoose});
        result = RestoreDatabase(edtFile->text().trimmed(), CurAdo);
    }
    // The label is left with empty text after a restore.
    lblBusy->clear();
    if (result.outcome == RestoreResult::Restored)
        ScreensOverDatabase::readAllAgain();
    ShowMsgHint(result.outcome == RestoreResult::Restored ? QStringLiteral("数据恢复成功！") : failureText(result));
}
