// The designer's template operations: open, new, rename, copy, save, delete, refresh.
#include "designer/screen/TDesignForm.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/PubDm.h"
#include "core/messages/MessageNames.h"
#include "core/messages/WindowMessages.h"
#include "designer/model/DesignFieldRows.h"
#include "designer/screen/GetNoteName.h"
#include "designer/screen/TemplateOperations.h"
#include "designer/surface/TDesignSurface.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/dialogs/MessageSeam.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QSignalBlocker>

// m_loading is held false while the list, the header row and the page are replaced, and is set
// true only once all of them show the named template.
void TDesignForm::OpenDesignNote(const QString &noteName)
{
    setTemplatePanelEnabled(true);
    m_surface->clearPage();
    m_loading = false;
    // Filled before m_noteName changes. The blocked list signals keep this from re-entering the
    // designer while its selection moves.
    fillTemplateList(noteName);
    m_noteName = noteName;
    openHeader(noteName);
    // The page is opened only when the header query found a row for the name.
    if (hasTemplate())
        m_surface->openTemplate(currentRefNo());
    colourPictureBox();
    m_loading = true;
}

void TDesignForm::openHeader(const QString &noteName)
{
    m_header->close();
    // An empty name matches no row. After a delete this leaves the header open but empty.
    m_header->setSql(QStringLiteral("select * from p_NoteList where NoteName = ?"), {noteName});
    m_header->open();
}

void TDesignForm::fillTemplateList(const QString &noteName)
{
    // The blocker suppresses the combo box's change signals until it goes out of scope at the end
    // of this method.
    const QSignalBlocker blocker(NoteListBox);
    NoteListBox->clear();
    NoteListBox->addItems(TemplateOperations(m_db).formatsOfSameCategory(noteName));
    // An empty name selects nothing. A name missing from the list also gives index -1 from
    // findText, so nothing is selected then either.
    NoteListBox->setCurrentIndex(noteName.isEmpty() ? -1 : NoteListBox->findText(noteName));
}

void TDesignForm::BtnNewClick()
{
    // New mode starts from an empty choice and no RefNo, so nameFault checks the name against
    // every template.
    const std::optional<NoteNameChoice> choice = GetPrtNoteNameAndType(m_db, this, {}, QString(), NoteNameMode::New);
    if (!choice)
        return;
    TemplateOperations(m_db).newTemplate(*choice, m_userId, QDate::currentDate());
    OpenDesignNote(choice->name);
}

void TDesignForm::RenameButtonClick()
{
    if (!hasTemplate())
        return;
    // The dialog starts from the stored name, category and kind of the open template.
    const NoteNameChoice given{m_header->fieldByName(QStringLiteral("NoteName"))->asString(),
                               m_header->fieldByName(QStringLiteral("NoteNameType"))->asString(),
                               m_header->fieldByName(QStringLiteral("NoteType"))->asString()};
    const QString refNo = currentRefNo();
    const std::optional<NoteNameChoice> choice = GetPrtNoteNameAndType(m_db, this, given, refNo, NoteNameMode::Rename);
    // A cancelled dialog, or a rename that fails and returns false, leaves the designer as it was.
    if (!choice || !TemplateOperations(m_db).rename(refNo, *choice))
        return;
    // The page keeps its unsaved fields; only the row and the list follow the new name.
    m_loading = false;
    m_noteName = choice->name;
    fillTemplateList(m_noteName);
    openHeader(m_noteName);
    colourPictureBox();
    m_loading = true;
    // Called after loading, because a changed kind may name another data table.
    followDataTable();  // the kind's table again
}

void TDesignForm::CopyButtonClick()
{
    if (!hasTemplate())
        return;
    // The proposed name adds "_2" to the current one, so "发票" becomes "发票_2".
    const NoteNameChoice given{m_noteName + QStringLiteral("_2"),
                               m_header->fieldByName(QStringLiteral("NoteNameType"))->asString(),
                               m_header->fieldByName(QStringLiteral("NoteType"))->asString()};
    const std::optional<NoteNameChoice> choice = GetPrtNoteNameAndType(m_db, this, given, QString(), NoteNameMode::Copy);
    if (!choice)
        return;
    const TemplateOperations operations(m_db);
    // Copy mode's nameFault does not check for a taken name, so the duplicate is refused here with
    // its own message.
    if (operations.nameExists(choice->name)) {
        MessageRequest refusal;
        refusal.title = QStringLiteral("提示");
        refusal.text = QStringLiteral("单据名称已经存在，不能重复");
        MessageSeam::ask(refusal);
        return;
    }
    // copyNote returns 0 when the source is missing or an error rolled the copy back, and the
    // designer then stays on the source.
    if (operations.copyNote(m_noteName, *choice) == 0)
        return;
    OpenDesignNote(choice->name);
    // The copy is opened first, so the chosen picture is written into the copy's row and not the
    // source's.
    importPicture();  // the copy gets a picture of its own
}

bool TDesignForm::saveTemplate()
{
    // A template needs both a name and a RefNo, otherwise there is no row to save into.
    if (m_noteName.isEmpty() || currentRefNo().trimmed().isEmpty()) {
        // A value typed on the empty page is no template: nothing to store it in.
        if (m_header->isActive() && m_header->isEditing())
            m_header->cancel();
        ShowMsgHint(QStringLiteral("还没有打开单据格式，不能保存。请先按“新增”建立单据格式，或在列表中选择一个单据格式"));
        return false;
    }
    // A pop-up choice field without its picker would open a chooser of no fields in every bill.
    const DesignFieldRows &rows = m_surface->fieldRows();
    // The first picker field without a pick list stops the save and names that field's caption.
    for (const int tag : rows.tags()) {
        const TemplateField *field = rows.field(tag);
        if (field && field->kind == ekPicker && field->pickListName.trimmed().isEmpty()) {
            ShowMsgHint(QStringLiteral("字段“%1”是弹出选择字段，还没有选定选择器。请选中该字段，在属性中选择选择器后再保存")
                            .arg(field->caption));
            return false;
        }
    }
    try {
        // The header is posted and the page's fields are written in one transaction. The lambda
        // runs only after a successful post.
        TemplateOperations(m_db).save(*m_header, [this] { m_surface->writeFieldBatch(); });
    } catch (const std::exception &e) {
        // Nothing was written; the row and the fields keep what was typed, to be saved again.
        ShowMsgerror(QStringLiteral("单据格式没有保存！") + QString::fromUtf8(e.what()));
        return false;
    }
    // requery reloads the row that was stored, including the default flag that save worked out.
    m_header->requery();
    followDataTable();
    sendRefreshToMainPage(currentRefNo());
    return true;
}

void TDesignForm::BtnSaveClick()
{
    saveTemplate();
}

void TDesignForm::BtnDelClick()
{
    if (!hasTemplate())
        return;
    const TemplateOperations operations(m_db);
    const QString refNo = operations.refNoOf(m_noteName);
    // This counts the bills across the template's header tables only. A count of 0 gives the plain
    // confirmation.
    const qint64 bills = operations.billsMadeWith(refNo);
    if (bills == 0) {
        if (!Confirm(QStringLiteral("确认删除?")))
            return;
    } else {
        // Bills of the template cannot be opened or printed without it: the question says so,
        // and pressing Enter keeps the template.
        MessageRequest question;
        question.icon = QMessageBox::Warning;
        question.title = QStringLiteral("确认删除");
        question.text = QStringLiteral("单据格式“%1”已有%2张单据使用，删除后这些单据将不能再打开或打印。\n确认删除?")
                            .arg(m_noteName)
                            .arg(bills);
        question.buttons = QMessageBox::Yes | QMessageBox::No;
        // The default button is No, so Enter keeps the template.
        question.defaultButton = QMessageBox::No;
        if (MessageSeam::ask(question) != QMessageBox::Yes)
            return;
    }
    // When the delete fails, the list, the page and the panel are left untouched.
    if (!operations.deleteTemplate(refNo))
        return;
    m_loading = false;
    const int index = NoteListBox->findText(m_noteName);
    if (index >= 0)
        NoteListBox->removeItem(index);
    // The row is removed from the list, nothing is selected, and the panel is disabled until
    // another template opens.
    NoteListBox->setCurrentIndex(-1);
    m_noteName.clear();
    m_surface->clearPage();
    openHeader(QString());
    colourPictureBox();
    setTemplatePanelEnabled(false);
    m_loading = true;
    // The RefNo was captured before the delete, so the main page is still told which template
    // went.
    sendRefreshToMainPage(refNo);
}

void TDesignForm::BtnRefreshClick()
{
    // When the unsaved changes are not settled, the page is not reloaded.
    if (!settleUnsavedChanges())
        return;
    OpenDesignNote(m_noteName);
}

void TDesignForm::sendRefreshToMainPage(const QString &refNo)
{
    // SendMessage is the blocking Win32 call. RegisterWindowMessage gives the same id for the same
    // name in every process. A RefNo that is not a number reaches the main page as 0.
    SendMessage(MainUIWindowsHand, RegisterWindowMessage(MsgRefreshMainPage), 0, refNo.toLongLong());
}
