/*
 * A list-editing window: a DataSet shown in a DataGrid, with New, Cancel, Save, Edit, Delete and
 * Exit buttons above it driving the set's insert, cancel, post, edit and delete. Each change of
 * the set's state or rows runs updateControls, which enables the buttons from
 * ListEditButtonStatesFor, switches the grid's options and sets the form's marked controls.
 * openList opens the query, then lets an optional column list choose visible fields, titles and
 * widths, and a layout restored from the layout file goes over that. Closing is refused while the
 * set is editing.
 */
#include "gui/listedit/TListEditForm.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/DataSource.h"
#include "core/grid/GridLayout.h"
#include "core/listedit/ListEditButtonStates.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/grid/DataGrid.h"
#include "gui/grid/GridMenu.h"
#include "gui/grid/GridRoutines.h"
#include "gui/grid/SetFormControlStatus.h"
#include "gui/listedit/ListEditButton.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

// The data set, its source and the grid are children of the form; the grid gets its set at once,
// before any query is open.
TListEditForm::TListEditForm(QWidget *parent)
    : QWidget(parent), m_master(new DataSet(this)), m_source(new DataSource(m_master, this)), m_grid(new DataGrid(this)),
      m_closeRefusal(QStringLiteral("编辑状态下不能直接关闭窗口，请先取消操作或保存操作后再关闭"))
{
    // The object name is part of the layout section built in openList, so a different name reads
    // and writes a different section.
    m_grid->setObjectName(QStringLiteral("SelDBGrid"));
    m_grid->setDataSet(m_master);
    AddGridMenuItems(m_grid);
    // checkRequiredFields is asked before every post, and its result is handed back to the set.
    m_master->setBeforePost([this](DataSet &) { return checkRequiredFields(); });

    m_buttonBar = new QHBoxLayout;
    // updateControls indexes m_buttons and its list of enabled states by the Button values, so
    // this order has to match them.
    for (ListEditButtonKind kind : {ListEditButtonKind::New, ListEditButtonKind::Cancel, ListEditButtonKind::Save, ListEditButtonKind::Edit, ListEditButtonKind::Delete, ListEditButtonKind::Exit}) {
        QPushButton *button = MakeListEditButton(kind, this);
        m_buttonBar->addWidget(button);
        m_buttons.append(button);
    }
    m_buttonBar->addStretch();
    connect(button(NewButton), &QPushButton::clicked, this, [this] { newRecord(); });
    connect(button(CancelButton), &QPushButton::clicked, this, [this] { cancelRecord(); });
    connect(button(SaveButton), &QPushButton::clicked, this, [this] { saveRecord(); });
    connect(button(EditButton), &QPushButton::clicked, this, [this] { editRecord(); });
    connect(button(DeleteButton), &QPushButton::clicked, this, [this] { deleteRecord(); });
    // Exit only asks the window to close; closeEvent may refuse.
    connect(button(ExitButton), &QPushButton::clicked, this, &QWidget::close);

    m_content = new QVBoxLayout;
    m_content->addWidget(m_grid);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_buttonBar);
    // Stretch factor 1 gives the content, grid first, all the extra height, with the buttons above
    // it.
    layout->addLayout(m_content, 1);

    // The same refresh follows state changes and row resets, inserts and removals, so the buttons
    // track a list that empties or fills.
    const auto follow = [this] { updateControls(); };
    connect(m_master, &DataSet::stateChanged, this, follow);
    connect(m_master, &DataSet::rowsReset, this, follow);
    connect(m_master, &DataSet::rowInserted, this, follow);
    connect(m_master, &DataSet::rowRemoved, this, follow);
    updateControls();
    // The form's entry gives its title, a test for unsaved work (editing, or cached updates still
    // pending) and a refresh that requeries the set only while it is open.
    m_listed.emplace(ScreensOverDatabase::Screen{
        [this] { return windowTitle(); },
        [this] { return m_master->isEditing() || (m_master->cachedUpdates() && m_master->hasPendingUpdates()); },
        [this] {
            if (m_master->isActive())
                m_master->requery();
        }});
}

// Deleted by hand so that ~DataGrid, which releases figures held on its set, runs while that set
// still exists.
TListEditForm::~TListEditForm()
{
    // The grid goes before the data set it shows.
    delete m_grid;
}

void TListEditForm::hideButton(Button which)
{
    button(which)->hide();
}

void TListEditForm::openList(const QString &sql, const QVariantList &params)
{
    // The section is set before any layout below is applied or restored.
    m_grid->setLayoutSection(QString::fromLatin1(metaObject()->className()) + m_grid->objectName());
    m_master->setSql(sql, params);
    m_master->open();
    if (!m_columns.isEmpty()) {
        GridLayout columns;
        for (DataField *field : m_master->fields()) {
            // Each field of the opened set is looked up in m_columns by name, case ignored: listed
            // and shown makes it visible, anything else hides it, and a non-empty title becomes
            // its display label.
            const auto named = std::find_if(m_columns.cbegin(), m_columns.cend(), [field](const Column &column) {
                return column.field.compare(field->name(), Qt::CaseInsensitive) == 0;
            });
            field->setVisible(named != m_columns.cend() && named->shown);
            if (named != m_columns.cend() && !named->title.isEmpty())
                field->setDisplayLabel(named->title);
        }
        // Only shown columns go into the layout, in m_columns order, so they take the first places
        // with their widths.
        for (const Column &column : std::as_const(m_columns))
            if (column.shown)
                columns.columns.append({column.field, column.width, true});
        m_grid->applyGridLayout(columns);
    }
    // A saved layout is restored only when the layout file exists, and then goes over the column
    // list; a missing file therefore raises no read warning.
    if (QFileInfo::exists(GridLayoutFilePath()))
        m_grid->restoreLayout();
    m_grid->setTitleHeight(20);
    SetSortMarking(m_grid, false);
    updateControls();
}

bool TListEditForm::confirmDelete()
{
    return Confirm(QStringLiteral("确认删除？"));
}

void TListEditForm::newRecord()
{
    m_master->insert();
}

void TListEditForm::editRecord()
{
    m_master->edit();
}

void TListEditForm::saveRecord()
{
    // afterSave runs only when the post succeeded.
    if (m_master->post())
        afterSave();
}

void TListEditForm::cancelRecord()
{
    // confirmCancel may stop the cancel; afterCancel follows only a cancel carried out.
    if (!confirmCancel())
        return;
    m_master->cancel();
    afterCancel();
}

void TListEditForm::deleteRecord()
{
    // On an empty set nothing is asked and nothing deleted.
    if (m_master->isEmpty() || !confirmDelete())
        return;
    m_master->deleteRecord();
}

void TListEditForm::updateControls()
{
    const ListEditButtonStates states = ListEditButtonStatesFor(m_master->state(), m_master->isEmpty());
    // The states are listed in the constructor's button order, so enabled[which] belongs to
    // m_buttons[which].
    const bool enabled[] = {states.newRecord, states.cancel, states.save, states.edit, states.remove, states.exit};
    for (int which = NewButton; which <= ExitButton; ++which)
        m_buttons[which]->setEnabled(enabled[which]);
    // The grid takes edit options while the set is editing, set here directly and not through a
    // tag.
    m_grid->setOptions(m_master->isEditing() ? DBGridEditMode : DBGridBrowseMode);
    SetFormControlStatus(*m_master, this);
}

void TListEditForm::closeEvent(QCloseEvent *event)
{
    // While editing, every close is ignored and the refusal shown, whichever way the close was
    // asked for.
    if (m_master->isEditing()) {
        ShowMsgHint(m_closeRefusal);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
