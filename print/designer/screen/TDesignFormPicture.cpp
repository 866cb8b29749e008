// The designer's picture and icon: import, density, the folder view.
#include "designer/screen/TDesignForm.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/errors/CorvaneError.h"
#include "core/picture/PaperSizeDoubt.h"
#include "core/picture/Pic.h"
#include "core/picture/PictureCheck.h"
#include "core/picture/PictureError.h"
#include "designer/screen/TPaperSizeForm.h"
#include "designer/screen/TemplateFileImport.h"
#include "designer/surface/TDesignSurface.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/MessageBoxes.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Both file choosers start in the user's Pictures folder as QStandardPaths reports it; when the
// platform names none, this is an empty string.
QString pictureFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// Opens the folder that holds the file, not the file itself. An empty path, meaning no file is
// named, does nothing.
void showInFolder(const QString &path)
{
    if (!path.isEmpty())
        DesktopOpener::openFile(QFileInfo(path).absolutePath());
}

} // namespace

void TDesignForm::ImgBrowseButtonClick()
{
    importPicture();
}

// Picks a JPEG and checks it, then asks for a paper size when the picture leaves it in doubt. It
// then brings the file into the picture folder, writes the header columns and posts them. If
// anything fails after the copy, the header edit is cancelled, the fresh copy is removed when no
// template names it, and the error is rethrown to the caller.
void TDesignForm::importPicture()
{
    if (!hasTemplate())
        return;
    const QString chosen = GetOpenFileName(pictureFolder(), QStringLiteral("jpg"), QString(),
                                           QStringLiteral("JPEG files (*.jpg)|*.jpg;*.JPG;*.jpeg;*.JPEG"));
    if (chosen.isEmpty())
        return;
    // Checked where it lies: a file that is no usable picture is neither copied nor named.
    CheckedPicture picture;
    try {
        // A refusal is reported and ends the import before any file is copied or any column is
        // touched.
        picture = CheckTemplatePictureFile(chosen);
    } catch (const PictureError &refusal) {
        ShowMsgWarn(refusal.message());
        return;
    }
    // A picture that does not say how much paper it covers: the clerk states it.
    std::optional<QSizeF> paperMm;
    // An empty doubt asks nothing. Cancelling the dialog leaves paperMm empty, so the picture's
    // own density is used.
    if (const QString doubt = PaperSizeDoubt(picture, QFileInfo(chosen).fileName()); !doubt.isEmpty()) {
        TPaperSizeForm dialog(this, doubt, ProposedPaperMm(picture));
        if (dialog.exec() == QDialog::Accepted)
            paperMm = dialog.paperMm();
    }
    // Read before the row changes, so the file it named can still be removed once the new one is
    // stored.
    const QString oldPicture = m_header->fieldByName(QStringLiteral("ImgFile"))->asString().trimmed();
    // The plan may reuse the chosen file, or a folder file with the same bytes, instead of
    // copying. CarryOutFileImport raises CorvaneError before the row is edited.
    const TemplateFileImport plan = PlanTemplateFileImport(m_db, TemplateFileKind::Picture, chosen, currentRefNo());
    CarryOutFileImport(plan);
    try {
        const QVariantMap columns = ImportedPictureColumns(plan.fileName, picture, paperMm);
        if (!m_header->isEditing())
            m_header->edit();
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            m_header->fieldByName(it.key())->setValue(it.value());
        // A failed post is turned into an exception, so the handler below undoes both the edit and
        // the copy.
        if (!m_header->post())
            throw CorvaneError(QStringLiteral("单据格式没有保存"));
    } catch (...) {
        if (m_header->isEditing())
            m_header->cancel();
        // Only a copy made by this import is removed. Without a copy, the file was already in the
        // folder before this call.
        if (plan.copy)  // the copy no template names
            RemoveTemplateFileWhenUnused(m_db, TemplateFileKind::Picture, plan.fileName);
        throw;
    }
    // The picture it replaced goes once no template names it.
    if (oldPicture != plan.fileName)
        RemoveTemplateFileWhenUnused(m_db, TemplateFileKind::Picture, oldPicture);
    colourPictureBox();
    // The surface is shown the new file only after the row holding its name has been posted.
    m_surface->showPicture(plan.fileName);
}

// The icon takes the same plan and copy as the picture, but with no picture check, no paper size
// and no clean-up of the icon it replaces.
void TDesignForm::IconBrowseButtonClick()
{
    if (!hasTemplate())
        return;
    const QString chosen = GetOpenFileName(pictureFolder(), QStringLiteral("bmp"), QString(),
                                           QStringLiteral("BMP files (*.bmp)|*.bmp;*.BMP"));
    if (chosen.isEmpty())
        return;
    const TemplateFileImport plan = PlanTemplateFileImport(m_db, TemplateFileKind::Icon, chosen, currentRefNo());
    CarryOutFileImport(plan);
    if (!m_header->isEditing())
        m_header->edit();
    m_header->fieldByName(QStringLiteral("smallpic"))->setValue(plan.fileName);
    m_header->post();
}

// Reads the picture's density again (it may have been replaced outside) and shows its folder.
void TDesignForm::rereadPictureResolution()
{
    if (!hasTemplate())
        return;
    // TemplateFilePath joins the stored name to the picture folder. An empty result ends the call
    // without showing any folder.
    const QString path = TemplateFilePath(TemplateFileKind::Picture, m_header->fieldByName(QStringLiteral("ImgFile"))->asString());
    if (path.isEmpty())
        return;
    // A missing file is not read, but its folder is still opened below.
    if (QFileInfo::exists(path)) {
        try {
            // The three values read replace the stored density. For example, x 300, y 300 and unit
            // 1 go into xDpi, yDpi and DpiUnit.
            const JpegResolution resolution = GetJPEGRes(path);
            if (!m_header->isEditing())
                m_header->edit();
            m_header->fieldByName(QStringLiteral("xDpi"))->setValue(resolution.xDensity);
            m_header->fieldByName(QStringLiteral("yDpi"))->setValue(resolution.yDensity);
            m_header->fieldByName(QStringLiteral("DpiUnit"))->setValue(resolution.units);
            m_header->post();
            colourPictureBox();
        } catch (const PictureError &) {
            // an unreadable picture keeps its stored density
        }
    }
    showInFolder(path);
}

void TDesignForm::ImgFileDblClick()
{
    rereadPictureResolution();
}

void TDesignForm::IconFileDblClick()
{
    if (hasTemplate())
        showInFolder(TemplateFilePath(TemplateFileKind::Icon, m_header->fieldByName(QStringLiteral("smallpic"))->asString()));
}
