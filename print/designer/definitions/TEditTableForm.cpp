/*
 * Edits table definitions: a list of p_tables rows beside a panel holding the chosen table's
 * p_TableFields rows, which are joined by RefNo. Both data sets cache their updates, so changes
 * stay in memory until saveRecord hands them to SaveTableDefinition or cancelRecord drops them.
 * The field list is read again when the list moves to another row while not editing. The two
 * system bill tables keep their names and can't be deleted. Program tables may lose their
 * definition but never the table itself or its columns.
 */
#include "designer/definitions/TEditTableForm.h"

#include "core/bfun/DetailSums.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/DataSource.h"
#include "core/db/AdoFunc.h"
#include "core/db/ShippedSchema.h"
#include "core/db/SqlName.h"
#include "core/db/TableCatalog.h"
#include "core/db/Transaction.h"
#include "core/globals/PubDm.h"
#include "core/grid/GridLayout.h"
#include "core/messages/MessageNames.h"
#include "core/messages/WindowMessages.h"
#include "designer/definitions/TableDefinitionSave.h"
#include "gui/dataaware/ComboBoxLink.h"
#include "gui/dataaware/DateEditLink.h"
#include "gui/dataaware/LineEditLink.h"
#include "gui/dataaware/NullableDateEdit.h"
#include "gui/dbfun/CreateOrUpdataMainTable.h"
#include "gui/dbfun/DbGridColumns.h"
#include "gui/dbfun/PickListDelegate.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/grid/DataGrid.h"
#include "gui/grid/GridMenu.h"
#include "gui/grid/GridRoutines.h"
#include "gui/grid/SetFormControlStatus.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The tables the program's own bills live in: never dropped, never renamed.
bool IsSystemTable(const QString &name)
{
    // An exact comparison: the name is neither trimmed nor case-folded.
    return name == QStringLiteral("银行转帐单") || name == QStringLiteral("快递单");
}

void tagAsFormControl(QWidget *widget)
{
    widget->setProperty("tag", kFormControlTag);
}

// The field grid's visible columns and their titles, in this order; every other column of
// p_TableFields is hidden in the constructor.
const struct
{
    const char *field;
    const char16_t *title;
} kFieldColumns[] = {{"FieldName", u"字段名称"},
                     {"FieldType", u"字段类型"},
                     {"LEN", u"字段长度"},
                     {"smalltype", u"金额(日期)\n小写类型"},
                     {"BigType", u"金额(日期)\n大写"},
                     {"CheckItems", u"复选框内容"},
                     {"flag", u"备注"}};

} // namespace

// Builds the command buttons, the table panel and the field grid, then opens the list and the
// first row's fields. The field columns are hidden and labelled only after reloadFields has opened
// the field set.
TEditTableForm::TEditTableForm(QWidget *owner)
    : TListEditForm(owner), MessageReceiver(this), m_fields(new DataSet(this)),
      m_title(new QLabel(QStringLiteral("数据表编辑"), this))
{
    setWindowTitle(m_title->text());
    m_title->setObjectName(QStringLiteral("TitleLabel"));
    contentLayout()->insertWidget(0, m_title, 0, Qt::AlignHCenter);

    const struct
    {
        const char16_t *caption;
        const char *name;
        bool update;
    } commands[] = {{u"创建(&V)", "CreateButton", false}, {u"更新(&V)", "UpdateButton", true}};
    // Both buttons go just before the delete button; at++ keeps 创建 ahead of 更新.
    int at = buttonBar()->indexOf(button(DeleteButton));
    for (const auto &command : commands) {
        auto *pushButton = new QPushButton(QString::fromUtf16(command.caption), this);
        pushButton->setObjectName(QLatin1String(command.name));
        pushButton->setToolTip(QStringLiteral("核准当前单据内容"));
        // update is captured by value, so each button passes its own flag to createTable.
        connect(pushButton, &QPushButton::clicked, this, [this, update = command.update] { createTable(update); });
        buttonBar()->insertWidget(at++, pushButton);
        m_commands.append(pushButton);
    }

    // The table panel.
    auto *panel = new QWidget(this);
    auto *form = new QFormLayout;
    m_tableNameEdit = new QLineEdit(panel);
    m_tableNameEdit->setObjectName(QStringLiteral("TableNameEdit"));
    m_tableNameEdit->setAlignment(Qt::AlignRight);
    auto *remarkEdit = new QLineEdit(panel);
    remarkEdit->setObjectName(QStringLiteral("RemarkEdit"));
    auto *reviseDateEdit = new NullableDateEdit(panel);
    reviseDateEdit->setObjectName(QStringLiteral("ReviseDateEdit"));
    auto *reviseByEdit = new QLineEdit(panel);
    reviseByEdit->setObjectName(QStringLiteral("ReviseByEdit"));
    m_mainTableBox = new QComboBox(panel);
    m_mainTableBox->setObjectName(QStringLiteral("MainTableBox"));
    auto *mainTableBox = m_mainTableBox;
    m_amountInputBox = new QComboBox(panel);
    m_amountInputBox->setObjectName(QStringLiteral("AmountInputBox"));
    // The index is the stored value: index 0 writes 0 and index 1 writes 1 into bAmtNumInput
    // (pickAmountInput).
    m_amountInputBox->addItems({QStringLiteral("无"), QStringLiteral("有金额转换")});
    for (QWidget *control : {static_cast<QWidget *>(m_tableNameEdit), static_cast<QWidget *>(remarkEdit),
                             static_cast<QWidget *>(reviseDateEdit), static_cast<QWidget *>(reviseByEdit)})
        tagAsFormControl(control);
    form->addRow(QStringLiteral("数据表名称"), m_tableNameEdit);
    form->addRow(QStringLiteral("备 注"), remarkEdit);
    form->addRow(QStringLiteral("添加日期"), reviseDateEdit);
    form->addRow(QStringLiteral("添加人"), reviseByEdit);
    form->addRow(QStringLiteral("主表"), mainTableBox);
    form->addRow(QStringLiteral("金额大小写转换"), m_amountInputBox);
    // These controls are bound to master columns; the amount box has no link and is kept in step
    // by hand through the two connections below.
    new LineEditLink(m_tableNameEdit, masterSource(), QStringLiteral("tablename"));
    new LineEditLink(remarkEdit, masterSource(), QStringLiteral("remark"));
    new DateEditLink(reviseDateEdit, masterSource(), QStringLiteral("revisedate"));
    new LineEditLink(reviseByEdit, masterSource(), QStringLiteral("reviseby"));
    new ComboBoxLink(mainTableBox, masterSource(), QStringLiteral("MainTableName"));
    // Any change to the master's data resets the amount box from bAmtNumInput.
    connect(master(), &DataSet::dataChanged, this, &TEditTableForm::showAmountInput);
    // activated is emitted only for a user's choice, never for setCurrentIndex, so
    // showAmountInput's updates are not written back.
    connect(m_amountInputBox, &QComboBox::activated, this, &TEditTableForm::pickAmountInput);

    // The field grid.
    m_fieldGrid = new DataGrid(panel);
    m_fieldGrid->setObjectName(QStringLiteral("DBGridEh1"));
    tagAsFormControl(m_fieldGrid);
    m_fields->setCachedUpdates(true);
    // The empty RefNo parameter is only a starting value; reloadFields supplies the real one.
    m_fields->setSql(QStringLiteral("select * from p_TableFields where RefNo=? order by seqno"), {QString()});
    m_fields->setOnNewRecord([this](DataSet &fields) { newFieldRow(fields); });
    // Returning false refuses the edit; see mayEditField for when that happens.
    m_fields->setBeforeEdit([this](DataSet &fields) { return mayEditField(fields); });
    m_fieldGrid->setDataSet(m_fields);
    // Leaves room for the titles in kFieldColumns that break onto a second line.
    m_fieldGrid->setTitleHeight(2 * m_fieldGrid->fontMetrics().height() + 8);  // two-line titles
    QMenu *menu = m_fieldGrid->popupMenu();
    connect(menu->addAction(QStringLiteral("删除字段")), &QAction::triggered, this, &TEditTableForm::deleteField);
    connect(menu->addAction(QStringLiteral("插入")), &QAction::triggered, this, &TEditTableForm::insertField);
    connect(menu->addAction(QStringLiteral("追加")), &QAction::triggered, this, &TEditTableForm::appendField);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("保存显示设置")), &QAction::triggered, this, [this] { SaveGridLayoutSaying(m_fieldGrid); });

    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(form);
    panelLayout->addWidget(m_fieldGrid, 1);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(grid());
    splitter->addWidget(panel);
    // The panel takes any extra width, and the table list keeps its own.
    splitter->setStretchFactor(1, 1);
    contentLayout()->addWidget(splitter, 1);

    // With cached updates, appends, edits and deletes stay in the set until applyUpdates or
    // cancelUpdates. This lets a table row and its field rows be saved or dropped together.
    master()->setCachedUpdates(true);
    // A new table row takes its RefNo from GetBillSysNo. New field rows copy that RefNo
    // (newFieldRow), and that is how they belong to the row.
    master()->setOnNewRecord([](DataSet &table) {
        SetTableInitValue(table);
        table.fieldByName(QStringLiteral("RefNo"))->setValue(QString::number(GetBillSysNo(CurAdo)));
        table.fieldByName(QStringLiteral("ReviseBy"))->setValue(sCurUserId);
        table.fieldByName(QStringLiteral("PostedBy"))->setValue(sCurUserId);
        table.fieldByName(QStringLiteral("ReviseDate"))->setValue(QDate::currentDate());
    });
    // Field rows are not reloaded while the master is being edited, since reopening would drop
    // unsaved field rows. The name guard is checked again for every row.
    connect(master(), &DataSet::afterScroll, this, [this] {
        if (!master()->isEditing())
            reloadFields();
        guardProtectedName();
    });
    setColumns({{QStringLiteral("tablename"), QStringLiteral("数据表名称"), 150}});
    openList(QStringLiteral(" select * from p_tables "));
    reloadFields();
    fillMainTables();
    guardProtectedName();

    for (DataField *field : m_fields->fields())
        field->setVisible(false);
    for (const auto &column : kFieldColumns) {
        DataField *field = m_fields->fieldByName(QLatin1String(column.field));
        field->setVisible(true);
        field->setDisplayLabel(QString::fromUtf16(column.title));
    }
    GridAddPickList(CurAdo, QStringLiteral("FieldType"), 1, m_fieldGrid);
    // Only when FieldType's delegate is a PickListDelegate does its list drop down as soon as the
    // cell is entered.
    if (auto *types = qobject_cast<PickListDelegate *>(
            m_fieldGrid->itemDelegateForColumn(m_fieldGrid->columnOfField(QStringLiteral("FieldType")))))
        types->setDropDownOnEntry(true);
    GridAddPickList(CurAdo, QStringLiteral("smalltype"), 2, m_fieldGrid);
    GridAddPickList(CurAdo, QStringLiteral("BigType"), 3, m_fieldGrid);
    // Saved layouts are keyed by the form's class name plus the grid's object name, so renaming
    // either one loses them.
    m_fieldGrid->setLayoutSection(QString::fromLatin1(metaObject()->className()) + m_fieldGrid->objectName());
    // A saved layout is restored only when the layout file exists.
    if (QFileInfo::exists(GridLayoutFilePath()))
        m_fieldGrid->restoreLayout();
    SetSortMarking(m_fieldGrid, false);
    updateControls();
}

TEditTableForm::~TEditTableForm()
{
    // The grid goes before the data set it shows.
    delete m_fieldGrid;
}

QString TEditTableForm::currentTableName() const
{
    // Empty when the list has no rows.
    return master()->isEmpty() ? QString() : master()->fieldByName(QStringLiteral("TableName"))->asString();
}

void TEditTableForm::reloadFields()
{
    // With an empty master, the fields are asked for with an empty RefNo.
    const QString refNo = master()->isEmpty() ? QString() : master()->fieldByName(QStringLiteral("RefNo"))->asString();
    // Skipped while the set is open on the same RefNo, so scrolling back to the same row keeps its
    // cached field rows.
    if (m_fields->isActive() && refNo == m_loadedRefNo)
        return;
    m_fields->close();
    m_fields->setParams({refNo});
    m_fields->open();
    // Set only after open() returns, so a failed open is tried again on the next call.
    m_loadedRefNo = refNo;
}

void TEditTableForm::newFieldRow(DataSet &fields)
{
    // A new field row belongs to the current table's RefNo and starts as a 字符型 field of length 50.
    SetTableInitValue(fields);
    fields.fieldByName(QStringLiteral("RefNo"))->setValue(master()->fieldByName(QStringLiteral("RefNo"))->asString());
    fields.fieldByName(QStringLiteral("FieldType"))->setValue(QStringLiteral("字符型"));
    fields.fieldByName(QStringLiteral("LEN"))->setValue(50);
}

bool TEditTableForm::mayEditField(DataSet &fields)
{
    // Rows flagged readonly refuse edits, except while saveRecord has the guard switched off
    // around SaveTableDefinition.
    if (!m_readOnlyGuard || !fields.fieldByName(QStringLiteral("readonly"))->asBoolean())
        return true;
    ShowMsgWarn(QStringLiteral("当前字段不可以修改"));
    return false;
}

void TEditTableForm::showAmountInput()
{
    const QSignalBlocker blocker(m_amountInputBox);
    // An empty master clears the selection (-1). A stored 1 selects 有金额转换, and any other value
    // selects 无.
    m_amountInputBox->setCurrentIndex(master()->isEmpty() ? -1 : (master()->fieldByName(QStringLiteral("bAmtNumInput"))->asInteger() == 1 ? 1 : 0));
}

void TEditTableForm::pickAmountInput(int index)
{
    // When the row is not in edit and can't be put into edit, the choice is not written.
    if (!master()->isEditing() && !master()->edit())
        return;
    master()->fieldByName(QStringLiteral("bAmtNumInput"))->setValue(index);
}

// The tables a detail table may belong to, read again each time a row is edited: a master
// made a moment ago is offered at once. The empty entry is "no master".
void TEditTableForm::fillMainTables()
{
    // Blocked so that clearing and refilling the box emits no index changes.
    const QSignalBlocker blocker(m_mainTableBox);
    QStringList tableNames;
    SqlAddPickList(CurAdo, QStringLiteral("select TableName from p_tables order by autoid"), tableNames);
    // A table can't be its own master, so its own name is left out, compared trimmed and
    // case-insensitively. An unnamed row removes nothing.
    tableNames.removeIf([own = currentTableName().trimmed()](const QString &name) {
        return !own.isEmpty() && name.trimmed().compare(own, Qt::CaseInsensitive) == 0;
    });
    m_mainTableBox->clear();
    m_mainTableBox->addItem(QString());
    m_mainTableBox->addItems(tableNames);
    const DataField *master = this->master()->isActive() ? this->master()->findField(QStringLiteral("MainTableName")) : nullptr;
    // findText gives -1 when the stored master is not in the list, which leaves no selection. A
    // closed set, or one without the field, selects the empty entry.
    m_mainTableBox->setCurrentIndex(master ? m_mainTableBox->findText(master->asString()) : 0);
}

// The program's own bills live in these tables: their names never change, whatever button
// was pressed before (the field itself is read-only, so no control can write it).
void TEditTableForm::guardProtectedName()
{
    if (!master()->isActive())
        return;
    // A new row is never locked. A stored row is locked when its name in the database is a system
    // table name, whatever the name has been changed to in memory.
    const bool stored = master()->state() != DataSet::State::Insert;
    master()->fieldByName(QStringLiteral("TableName"))->setReadOnly(stored && IsSystemTable(storedTableName()));
}

// The name the current row has in the database (empty for a new row).
QString TEditTableForm::storedTableName() const
{
    if (master()->isEmpty())
        return {};
    // Read from p_tables by RefNo, so unsaved changes to TableName don't affect it.
    return SelTableStringValue(CurAdo, QStringLiteral("select TableName from p_tables where RefNo = ?"),
                               {master()->fieldByName(QStringLiteral("RefNo"))->asString()});
}

void TEditTableForm::newRecord()
{
    // Clears the previous row's lock so the new row's name can be typed.
    master()->fieldByName(QStringLiteral("TableName"))->setReadOnly(false);
    master()->append();
    // The new row's RefNo differs from the loaded one, so the field list is reopened for it.
    reloadFields();
    fillMainTables();
}

void TEditTableForm::editRecord()
{
    // The guard runs before edit(), so a system table's name is already locked during this edit.
    guardProtectedName();
    fillMainTables();
    master()->edit();
}

void TEditTableForm::saveRecord()
{
    // Focus moves away first, so the control being typed in is left before any field is read.
    focusNextChild();
    if (master()->isEditing())
        master()->fieldByName(QStringLiteral("ReviseDate"))->setValue(QDate::currentDate());
    if (currentTableName().trimmed().isEmpty()) {
        ShowMsgHint(QStringLiteral("数据表不能为空，请输入后再保存！"));
        m_tableNameEdit->setFocus();
        return;
    }
    // A field row still in edit is posted first; if posting fails, the save stops there.
    if (m_fields->isEditing() && !m_fields->post())
        return;
    const QString stored = storedTableName();
    // This check holds even if the lock was lifted: a stored system name must match the row's
    // current name exactly.
    if (IsSystemTable(stored) && stored != currentTableName()) {
        ShowMsgWarn(QStringLiteral("当前单据为系统定义的单据,数据表名称不能修改"));
        return;
    }
    // A name the table builder would refuse is refused here, before anything is written.
    if (const std::optional<QString> fault = TableDefinitionFault(*master(), *m_fields)) {
        ShowMsgWarn(*fault + QStringLiteral("，请修改后再保存！"));
        return;
    }
    // Remembered so that a failed save can put the row back into edit.
    const bool wasEditing = master()->isEditing();
    // Off so that mayEditField lets SaveTableDefinition through to rows flagged readonly.
    m_readOnlyGuard = false;
    try {
        SaveTableDefinition(CurAdo, *master(), *m_fields);
        m_readOnlyGuard = true;
        // Refilled so a table saved just now is offered at once as a master.
        fillMainTables();
    } catch (const std::exception &) {
        m_readOnlyGuard = true;
        ShowMsgHint(QStringLiteral("保存时出现错误，请检查数据是否输入正确！"));
        // The row goes back into edit so the pending changes can be saved again or cancelled.
        if (wasEditing && !master()->isEditing())
            master()->edit();
    }
}

void TEditTableForm::cancelRecord()
{
    if (!Confirm(QStringLiteral("是否取消当前的修改?")))
        return;
    // A pending field edit is cancelled first, then the master's edit, then both sets' cached
    // updates. An exception here is swallowed and the form is refreshed anyway.
    try {
        if (m_fields->isEditing())
            m_fields->cancel();
        master()->cancel();
        master()->cancelUpdates();
        m_fields->cancelUpdates();
    } catch (const std::exception &) {
    }
    // Reopens the fields only when the current RefNo differs from the loaded one, as it does after
    // a new row is dropped.
    reloadFields();
    guardProtectedName();
    fillMainTables();
}

void TEditTableForm::createTable(bool update)
{
    // The trimmed name is used; update comes from the button pressed, false for 创建 and true for
    // 更新.
    CreateOrUpdataMainTable(CurAdo, currentTableName().trimmed(), update);
}

void TEditTableForm::deleteRecord()
{
    if (master()->isEmpty())
        return;
    const QString name = currentTableName();
    // Both the edited name and the stored name are checked, so renaming a system table in memory
    // doesn't let it be deleted.
    if (IsSystemTable(name) || IsSystemTable(storedTableName())) {
        ShowMsgWarn(QStringLiteral("当前单据为系统定义的单据,不能删除"));
        return;
    }
    if (IsProgramTable(name)) {
        // A definition that names one of the program's own tables may go; the table stays.
        ShowMsgWarn(QStringLiteral("数据表%1是本程序自己使用的数据表，不能删除，只能删除它的定义").arg(name.trimmed()));
    } else {
        if (!Confirm(QStringLiteral("是否确认删除数据表:%1?").arg(name)))
            return;
        // A table that was defined but never created still lets its definition go.
        ExecTmpQuery(CurAdo, QStringLiteral("drop table if exists ") + SqlName(name.trimmed()));
    }
    // The definition rows are removed only after two more confirmations.
    if (!Confirm(QStringLiteral("是否删除本编辑数据,删除后将需要重新编辑?")) || !Confirm(QStringLiteral("是否删除当前记录？")))
        return;
    try {
        // Field rows are deleted first, each time from the first row until none are left, and then
        // the master row. Both are applied inside one Transaction that is committed only when
        // every step succeeded.
        Transaction transaction(CurAdo);
        while (!m_fields->isEmpty()) {
            m_fields->first();
            m_fields->deleteRecord();
        }
        m_fields->applyUpdates();
        master()->deleteRecord();
        master()->applyUpdates();
        transaction.commit();
    } catch (const std::exception &) {
        // On failure, both sets drop their cached changes and an error is shown.
        master()->cancelUpdates();
        m_fields->cancelUpdates();
        ShowMsgerror(QStringLiteral("删除操作失败"));
    }
    reloadFields();
}

void TEditTableForm::insertField()
{
    // Field rows can be added only while the table row is being edited; otherwise the command does
    // nothing.
    if (master()->isEditing())
        m_fields->insert();
}

// A field row after the last one (插入 puts it before the current row).
void TEditTableForm::appendField()
{
    if (master()->isEditing())
        m_fields->append();
}

void TEditTableForm::deleteField()
{
    if (m_fields->isEmpty())
        return;
    // Reading the list again would drop what was typed since the last save.
    if (m_fields->isEditing() || m_fields->hasPendingUpdates()) {
        ShowMsgHint(QStringLiteral("请先保存或取消当前的修改"));
        return;
    }
    // Trimmed here, and the field name below too, before they are used in SQL.
    const QString table = currentTableName().trimmed();
    if (IsProgramTable(table)) {
        ShowMsgWarn(QStringLiteral("数据表%1是本程序自己使用的数据表，不能删除它的字段").arg(table));
        return;
    }
    const QString field = m_fields->fieldByName(QStringLiteral("FieldName"))->asString();
    if (!Confirm(QStringLiteral("是否确认删除字段:%1?").arg(field)))
        return;
    // When the column is missing from the real table, nothing is deleted, not even the definition
    // row.
    if (!IsTableFieldsExists(CurAdo, table, field.trimmed())) {
        ShowMsgHint(QStringLiteral("字段不存在"));
        return;
    }
    // The column is dropped and the definition row deleted by direct statements outside the cached
    // set. requery then shows the list without it, which is only possible because no changes are
    // pending.
    ExecTmpQuery(CurAdo, QStringLiteral(" alter table %1 drop COLUMN %2").arg(SqlName(table), SqlName(field.trimmed())));
    ExecTmpQuery(CurAdo, QStringLiteral(" delete from p_tablefields where autoid = ?"),
                 {m_fields->fieldByName(QStringLiteral("autoid"))->asInteger()});
    m_fields->requery();
    ShowMsgHint(QStringLiteral("字段%1被删除").arg(field));
}

void TEditTableForm::updateControls()
{
    TListEditForm::updateControls();
    const bool editing = master()->isEditing();
    // Create and update work only while browsing a non-empty list.
    for (QPushButton *pushButton : std::as_const(m_commands))
        pushButton->setEnabled(!editing && !master()->isEmpty());
    // Moving to another table while editing would drop the field changes of this one.
    grid()->setEnabled(!editing);
    if (m_tableNameEdit && master()->isActive() && master()->fieldByName(QStringLiteral("TableName"))->isReadOnly()) {
        m_tableNameEdit->setReadOnly(true);
        // Looks as it does while browsing: nothing to type here.
        QPalette palette = m_tableNameEdit->palette();
        // A light grey background, marking the name as not typeable.
        palette.setColor(QPalette::Base, QColor(0xEF, 0xEF, 0xEF));
        m_tableNameEdit->setPalette(palette);
    }
}

void TEditTableForm::showEvent(QShowEvent *event)
{
    TListEditForm::showEvent(event);
    // Only the first show maximizes the frame, so the user's later resizing is kept.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->showMaximized();
}

void TEditTableForm::WndProc(const WindowMessage &message)
{
    // Only a hint is shown for an open-bill message while editing; MessageReceiver still gets the
    // message in every case.
    if (IsMessage(message, MsgOpenRefNo) && master()->isEditing())
        ShowMsgHint(QStringLiteral("当前窗口正处于编辑状态,不能打开单据"));
    MessageReceiver::WndProc(message);
}
