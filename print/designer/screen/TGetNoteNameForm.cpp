/*
 * A dialog that asks for the category, the name and the kind of a template being created, renamed
 * or copied. The constructor seeds the fields from the given choice and lists the kinds from
 * TemplateOperations; the kind can be changed only for a new template. Leaving the category fills
 * an empty name with it. OK validates the name through nameFault for the dialog's mode and only
 * then accepts, after which the caller reads choice().
 */
#include "designer/screen/TGetNoteNameForm.h"

#include "designer/screen/TemplateOperations.h"
#include "gui/dialogs/MessageBoxes.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TGetNoteNameForm::TGetNoteNameForm(const QSqlDatabase &db, QWidget *owner, const NoteNameChoice &given,
                                   const QString &refNo, NoteNameMode mode)
    : QDialog(owner), CategoryEdit(new QLineEdit(given.category, this)), NameEdit(new QLineEdit(given.name, this)),
      KindBox(new QComboBox(this)), OkButton(new QPushButton(QStringLiteral("确定"), this)),
      CancelButton(new QPushButton(QStringLiteral("取消"), this)), m_db(db), m_refNo(refNo), m_mode(mode)
{
    setWindowTitle(QStringLiteral("输入单据名称"));
    setObjectName(QStringLiteral("GetNoteNameForm"));
    CategoryEdit->setObjectName(QStringLiteral("CategoryEdit"));
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    KindBox->setObjectName(QStringLiteral("KindBox"));
    OkButton->setObjectName(QStringLiteral("OkButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("单据分类"), CategoryEdit);
    form->addRow(QStringLiteral("单据名称"), NameEdit);
    form->addRow(QStringLiteral("单据类别"), KindBox);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    // The kinds are listed in the order of their ids in s_PrintType.
    KindBox->addItems(TemplateOperations(m_db).kinds());
    // A template keeps its kind through rename and copy, even one not defined here (imported).
    if (mode != NoteNameMode::New && !given.kind.isEmpty() && KindBox->findText(given.kind, Qt::MatchFixedString) < 0)
        KindBox->addItem(given.kind);
    const int kindIndex = KindBox->findText(given.kind, Qt::MatchFixedString);
    if (kindIndex >= 0)
        KindBox->setCurrentIndex(kindIndex);
    // Rename and copy keep the template's kind, so the box is locked for them.
    KindBox->setEnabled(mode == NoteNameMode::New);

    // The filter below watches the category edit for losing focus.
    CategoryEdit->installEventFilter(this);
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &TGetNoteNameForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

NoteNameChoice TGetNoteNameForm::choice() const
{
    // The name and the category are trimmed. The kind is taken as shown.
    return {NameEdit->text().trimmed(), CategoryEdit->text().trimmed(), KindBox->currentText()};
}

bool TGetNoteNameForm::eventFilter(QObject *watched, QEvent *event)
{
    // This copies the category only into a name that is blank after trimming. The event always
    // goes on to the base filter, so focus handling is unchanged.
    if (watched == CategoryEdit && event->type() == QEvent::FocusOut && NameEdit->text().trimmed().isEmpty())
        NameEdit->setText(CategoryEdit->text());
    return QDialog::eventFilter(watched, event);
}

void TGetNoteNameForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget()) {
        const QWidget *main = parentWidget()->window();
        // The dialog is centred on the owner's top-level window, not on the owner widget itself.
        move(main->geometry().center() - rect().center());
    }
    // A zero-delay timer sets focus after the show has been processed, so the category edit ends
    // up focused over any default focus.
    QTimer::singleShot(0, CategoryEdit, [this] { CategoryEdit->setFocus(); });
}

void TGetNoteNameForm::OkButtonClick()
{
    // Rename accepts the template's own current name. Copy accepts any non-empty name here,
    // because its caller checks duplicates itself.
    const QString fault = TemplateOperations(m_db).nameFault(m_mode, NameEdit->text(), m_refNo);
    if (!fault.isEmpty()) {
        ShowMsgHint(fault);
        return;
    }
    accept();
}
