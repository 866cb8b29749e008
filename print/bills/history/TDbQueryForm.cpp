/*
 * Lists the saved bills of one kind and acts on the selected ones. The constructor builds the
 * filter boxes, each tagged with a group bit, then the kind buttons, the command bar and the grid.
 * runKind sets the kind word, data table and detail table, shows the kind's groups, builds the
 * condition and hands it to openQuery, which moves the grid onto the new statement. Column choices
 * are kept per layout section, so each kind gets its own back on returning. Print, delete and
 * format change act on the selected rows and then read the list again; MsgOpenRefNo and
 * MsgRefreshQuery arrive through WndProc.
 */
#include "bills/history/TDbQueryForm.h"

#include "bills/pickers/PickData.h"
#include "bills/pickers/PickResult.h"
#include "bills/history/HistoryColumns.h"
#include "bills/history/HistoryData.h"
#include "bills/history/HistoryDatePreset.h"
#include "bills/history/HistoryRowDelegate.h"
#include "bills/history/HistoryStatement.h"
#include "bills/printing/FormatPaper.h"
#include "gui/dialogs/PrinterSetupSeam.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DisplayFormat.h"
#include "core/dataset/DataSet.h"
#include "core/errors/CorvaneError.h"
#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "core/grid/GridLayout.h"
#include "core/messages/MessageNames.h"
#include "core/messages/RefNoParam.h"
#include "core/messages/WindowMessages.h"
#include "core/printfun/NoteLookup.h"
#include "designer/definitions/ChangeType.h"
#include "gui/dataaware/NullableDateEdit.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/export/DataSetExport.h"
#include "gui/grid/DataGrid.h"
#include "gui/grid/GridMenu.h"
#include "gui/grid/GridRoutines.h"
#include "gui/printfun/CurrentPrinter.h"
#include "core/globals/MenuIds.h"
#include "core/template/TemplateStore.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kSelectedTextColour = 16758302;  // BGR, a light blue

QColor bgrColour(int bgr)
{
    // The low byte is red, the next green and the third blue; e.g. 0x0000FF gives red 255, green
    // 0, blue 0.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QString mainTableOf(const QString &kindWord)
{
    // A new HistoryData over CurAdo on each call; the table is the one the definitions give for
    // that kind word.
    return HistoryData(CurAdo).mainTableOfKind(kindWord);
}

} // namespace

TDbQueryForm::TDbQueryForm(QWidget *owner)
    : QWidget(owner), MessageReceiver(this), m_rows(new DataSet(this)), m_grid(new DataGrid(this)), m_userId(sCurUserId)
{
    setWindowTitle(QStringLiteral("数据查询"));
    m_rows->setConnection(CurAdo);
    m_rows->setReadOnly(true);

    auto *kindsPanel = new QVBoxLayout;
    m_kinds = HistoryKindsWith(HistoryData(CurAdo).kindsWithTables());
    for (int i = 0; i < m_kinds.size(); ++i) {
        auto *button = new QPushButton(m_kinds.at(i).caption, this);
        button->setObjectName(QStringLiteral("KindButton%1").arg(i));
        button->setAutoFillBackground(true);
        // Each button calls runKind with its own index into m_kinds.
        connect(button, &QPushButton::clicked, this, [this, i] { runKind(i); });
        kindsPanel->addWidget(button);
        m_kindButtons.append(button);
    }
    kindsPanel->addStretch();

    auto *boxes = new QFormLayout;
    m_amountFrom = addBox(boxes, QStringLiteral("金额："), "AmountFromBox", nullptr);
    m_amountTo = addBox(boxes, QStringLiteral("到"), "AmountToBox", nullptr);
    m_datePreset = new QComboBox(this);
    m_datePreset->setObjectName(QStringLiteral("DatePresetBox"));
    m_datePreset->addItems(HistoryDatePresets());
    // No preset shows as chosen. activated fires only on a user's choice, and also when the same
    // item is chosen again, so choosing a preset twice works its dates out again from the current
    // day.
    m_datePreset->setCurrentIndex(-1);
    connect(m_datePreset, &QComboBox::activated, this,
            [this](int index) { applyDatePreset(m_datePreset->itemText(index), QDate::currentDate()); });
    m_startDate = new NullableDateEdit(this);
    m_startDate->setObjectName(QStringLiteral("StartDateBox"));
    m_endDate = new NullableDateEdit(this);
    m_endDate->setObjectName(QStringLiteral("EndDateBox"));
    // Both dates start empty, so the first list has no date bounds.
    m_startDate->setDateOrNull({});
    m_endDate->setDateOrNull({});
    m_audit = new QComboBox(this);
    m_audit->setObjectName(QStringLiteral("AuditBox"));
    m_audit->addItems({QStringLiteral("全部"), QStringLiteral("已审核"), QStringLiteral("未审核")});
    const QList<QPair<QString, QWidget *>> dateRows = {{QStringLiteral("单据日期："), m_datePreset},
                                                       {QStringLiteral("开始日期："), m_startDate},
                                                       {QStringLiteral("结束日期："), m_endDate},
                                                       {QStringLiteral("审核标志："), m_audit}};
    for (const auto &[caption, control] : dateRows) {
        auto *label = new QLabel(caption, this);
        boxes->addRow(label, control);
        // Every row of this loop, the audit box included, belongs to the DateBoxes group.
        m_groupWidgets.append({DateBoxes, label});
        m_groupWidgets.append({DateBoxes, control});
    }
    for (QWidget *amount : {static_cast<QWidget *>(m_amountFrom), static_cast<QWidget *>(m_amountTo)})
        m_groupWidgets.append({AmountBoxes, amount});
    m_payee = addBox(boxes, QStringLiteral("收款单位："), "PayeeBox", nullptr);
    m_account = addBox(boxes, QStringLiteral("出票账户："), "AccountBox", &PickSelfBank);
    m_drawer = addBox(boxes, QStringLiteral("出票单位："), "DrawerBox", &PickCustName_Chd2);
    m_receiver = addBox(boxes, QStringLiteral("收票单位："), "ReceiverBox", &PickCompName_bank);
    m_void = new QComboBox(this);
    m_void->setObjectName(QStringLiteral("VoidBox"));
    m_void->addItems({QStringLiteral("全部"), QStringLiteral("作废"), QStringLiteral("未作废")});
    auto *voidLabel = new QLabel(QStringLiteral("作废标志："), this);
    boxes->addRow(voidLabel, m_void);
    m_groupWidgets.append({VoidBox, voidLabel});
    m_groupWidgets.append({VoidBox, m_void});
    m_consignee = addBox(boxes, QStringLiteral("收货单位："), "ConsigneeBox", &PickCustName_Kd);
    m_waybillType = new QComboBox(this);
    m_waybillType->setObjectName(QStringLiteral("WaybillTypeBox"));
    // The empty first item stands for no waybill type; the rest are the note categories of the 快递单
    // kind.
    const QStringList waybillTypes = QStringList{QString()} + NoteCategoriesOfKind(CurAdo, QStringLiteral("快递单"));
    m_waybillType->addItems(waybillTypes);
    auto *waybillLabel = new QLabel(QStringLiteral("快递类型："), this);
    boxes->addRow(waybillLabel, m_waybillType);
    m_groupWidgets.append({WaybillBoxes, waybillLabel});
    m_groupWidgets.append({WaybillBoxes, m_waybillType});
    m_customer = addBox(boxes, QStringLiteral("客户："), "CustomerBox", &PickCustName_Chd2);
    m_partNo = addBox(boxes, QStringLiteral("货号："), "PartNoBox", &PickProductPartNo);
    m_partName = addBox(boxes, QStringLiteral("品名："), "PartNameBox", &PickProductPartName);
    m_partStandard = addBox(boxes, QStringLiteral("规格："), "PartStandardBox", &PickProductPartSpec);

    // The boxes keep the height they have with every group shown, so the kind buttons below
    // stay where they are while groups show and hide.
    auto *boxArea = new QWidget(this);
    boxArea->setLayout(boxes);
    boxArea->setFixedHeight(boxArea->sizeHint().height());
    auto *leftPanel = new QVBoxLayout;
    leftPanel->addWidget(boxArea, 0, Qt::AlignTop);
    leftPanel->addLayout(kindsPanel, 1);

    auto *topBar = new QHBoxLayout;
    const struct
    {
        const char16_t *caption;
        const char *name;
        const char16_t *hint;
        // The exit command has no action here: it is connected to close further down.
        void (TDbQueryForm::*action)();
    } commands[] = {{u"Excel导入", "ImportButton", u"", &TDbQueryForm::importSheet},
                    {u"淘宝订单导入", "ShopImportButton", u"", &TDbQueryForm::importShopOrders},
                    {u"连续打印(&P)", "PrintButton", u"批量打印当前单据内容", &TDbQueryForm::printSelected},
                    {u"Excel导出", "ExportButton", u"", &TDbQueryForm::exportList},
                    {u"退出(&X)", "ExitButton", u"退出当前窗口", nullptr}};
    for (const auto &command : commands) {
        auto *button = new QPushButton(QString::fromUtf16(command.caption), this);
        button->setObjectName(QLatin1String(command.name));
        button->setToolTip(QString::fromUtf16(command.hint));
        if (command.action)
            connect(button, &QPushButton::clicked, this, command.action);
        topBar->addWidget(button);
    }
    topBar->addStretch();
    // Found by the object names the loop above gave them, so those names must stay as they are.
    m_shopImport = findChild<QPushButton *>(QStringLiteral("ShopImportButton"));
    m_sheetImport = findChild<QPushButton *>(QStringLiteral("ImportButton"));
    connect(findChild<QPushButton *>(QStringLiteral("ExitButton")), &QPushButton::clicked, this, &QWidget::close);

    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setOptions(DBGridBrowseMode);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // 连续打印 and 删除选中的行 act on the selection: only rows the clerk selects are in it.
    m_grid->setCurrentRowSelects(false);
    m_grid->setTitleHeight(20);
    // Kept so that restoreColumnChoice can put the row height back before each kind's layout is
    // applied.
    m_defaultRowHeight = m_grid->verticalHeader()->defaultSectionSize();
    m_grid->setItemDelegate(new HistoryRowDelegate(m_grid));
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->setDataSet(m_rows);
    connect(m_grid, &DataGrid::doubleClicked, this, &TDbQueryForm::openCurrentBill);
    // WidgetShortcut: it acts only while the grid has focus.
    auto *selectAll = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), m_grid, nullptr, nullptr, Qt::WidgetShortcut);
    connect(selectAll, &QShortcut::activated, m_grid, [this] {
        // Every bill of the list, also those the grid has not fetched yet (a batch print of all).
        QAbstractItemModel *model = m_grid->model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        m_grid->selectAll();
    });

    QMenu *menu = m_grid->popupMenu();
    connect(menu->addAction(QStringLiteral("设置表格显示")), &QAction::triggered, this, [this] {
        if (SetDbColumnVisible(m_grid))
            setTitlesAndFooters();  // the count stands in the first two columns shown
    });
    connect(menu->addAction(QStringLiteral("保存显示设置")), &QAction::triggered, this, &TDbQueryForm::saveGridLayout);
    connect(menu->addAction(QStringLiteral("删除选中的行")), &QAction::triggered, this, &TDbQueryForm::deleteSelected);
    connect(menu->addAction(QStringLiteral("修改单据类型")), &QAction::triggered, this, &TDbQueryForm::changeSelectedFormat);
    menu->addAction(QStringLiteral("修改单据打印格式"));

    auto *right = new QVBoxLayout;
    right->addLayout(topBar);
    right->addWidget(m_grid, 1);
    auto *outer = new QHBoxLayout(this);
    outer->addLayout(leftPanel);
    outer->addLayout(right, 1);

    // The first list is replaced by showEvent, which runs kind 0 at the first show.
    m_kindWord = QStringLiteral("支票");
    m_table = mainTableOf(m_kindWord);
    // Sets the global handle to this screen's own handle.
    hDataQueryWindowsHandle = Handle();
    // The third callback reads the list again only when it is open; a closed list stays closed.
    m_listed.emplace(ScreensOverDatabase::Screen{[this] { return windowTitle(); }, [] { return false; }, [this] {
        if (m_rows->isActive())
            m_rows->requery();
    }});
}

TDbQueryForm::~TDbQueryForm() = default;

QLineEdit *TDbQueryForm::addBox(QFormLayout *form, const QString &caption, const char *name,
                                QString (*picker)(const QSqlDatabase &, QWidget *))
{
    // A line edit with an optional "..." picker button beside it; the caption, box and button are
    // all registered under the box's filter group.
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box);
    auto *label = new QLabel(caption, this);
    form->addRow(label, row);
    QList<QWidget *> parts{label, box};
    if (picker) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name) + QStringLiteral("Picker"));
        button->setText(QStringLiteral("..."));
        row->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, box, picker] {
            // Only the first of the picked values goes into the box, and an empty answer (nothing
            // picked) leaves the box as it was.
            const QString picked = picker(CurAdo, this);
            if (!picked.isEmpty())
                box->setText(SplitPickValues(picked).value(0));
        });
        parts.append(button);
    }
    // The filter group that shows or hides the box.
    static const QHash<QByteArray, int> groups = {
        {"AmountFromBox", AmountBoxes}, {"AmountToBox", AmountBoxes}, {"PayeeBox", PayeeBoxes}, {"AccountBox", PayeeBoxes},
        {"DrawerBox", PartyBoxes}, {"ReceiverBox", PartyBoxes}, {"ConsigneeBox", WaybillBoxes}, {"CustomerBox", CustomerBox},
        {"PartNoBox", PartBoxes}, {"PartNameBox", PartBoxes}, {"PartStandardBox", PartBoxes}};
    // A name missing from groups gets group 0, which no mask shares, so showGroups hides that box
    // for every kind.
    for (QWidget *part : parts)
        m_groupWidgets.append({groups.value(name), part});
    return box;
}

void TDbQueryForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only at the first show; later shows keep the list as it is.
    if (!m_shown) {
        m_shown = true;
        // The screen fills the main window's work area.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            QMetaObject::invokeMethod(frame, &QMdiSubWindow::showMaximized, Qt::QueuedConnection);
        runKind(0);
    }
}

void TDbQueryForm::colourKindButtons()
{
    for (int i = 0; i < m_kindButtons.size(); ++i) {
        QPalette palette = m_kindButtons.at(i)->palette();
        // The chosen button gets a white face with coloured text, every other button the reverse.
        const bool selected = i == m_kind;
        palette.setColor(QPalette::Button, selected ? Qt::white : bgrColour(kSelectedTextColour));
        palette.setColor(QPalette::ButtonText, selected ? bgrColour(kSelectedTextColour) : Qt::white);
        m_kindButtons.at(i)->setPalette(palette);
    }
}

void TDbQueryForm::showGroups(int groups)
{
    for (const auto &[group, widget] : std::as_const(m_groupWidgets))
        widget->setVisible(groups & group);
}

void TDbQueryForm::runKind(int index)
{
    const HistoryKind &kind = m_kinds.at(index);
    // State is set before the filter is built, so even when the filter is refused, the import
    // buttons and the layout section follow the new kind.
    m_kind = index;
    colourKindButtons();
    showGroups(kind.groups);
    // The stock list has no kind word and no detail table, and its table is kStockTable rather
    // than one found from the definitions.
    if (index == kStockHistoryKind) {
        m_kindWord.clear();
        m_detailTable.clear();
        m_table = kStockTable;
    } else {
        m_kindWord = kind.word;
        m_table = mainTableOf(m_kindWord);
        m_detailTable = kind.detailTable;
    }
    m_shopImport->setVisible(m_kindWord == QStringLiteral("快递单"));
    m_sheetImport->setVisible(index != kStockHistoryKind);  // the stock list is no bill table
    SqlCondition condition;
    try {
        // BuildHistoryFilter may throw a CorvaneError for box contents it refuses.
        condition = BuildHistoryFilter(kind, filterBoxes());
    } catch (const CorvaneError &refusal) {
        // The old rows were not filtered by what the boxes now say: none are shown.
        openEmpty();
        ShowMsgWarn(refusal.message());
        return;
    }
    openQuery(m_table, m_kindWord, m_detailTable, condition);
}

HistoryFilterBoxes TDbQueryForm::filterBoxes() const
{
    // Texts are taken untrimmed, and the combo boxes by their shown caption (e.g. 全部).
    HistoryFilterBoxes boxes;
    boxes.amountFrom = m_amountFrom->text();
    boxes.amountTo = m_amountTo->text();
    boxes.startDate = m_startDate->dateOrNull();
    boxes.endDate = m_endDate->dateOrNull();
    boxes.audit = m_audit->currentText();
    boxes.voidFlag = m_void->currentText();
    boxes.payee = m_payee->text();
    boxes.account = m_account->text();
    boxes.drawer = m_drawer->text();
    boxes.receiver = m_receiver->text();
    boxes.consignee = m_consignee->text();
    boxes.waybillType = m_waybillType->currentText();
    boxes.customer = m_customer->text();
    boxes.partNo = m_partNo->text();
    boxes.partName = m_partName->text();
    boxes.partStandard = m_partStandard->text();
    return boxes;
}

void TDbQueryForm::applyDatePreset(const QString &preset, const QDate &today)
{
    const QDate start = HistoryPresetStart(preset, today);
    // An unknown preset gives an invalid date and leaves both boxes as they are.
    if (!start.isValid())
        return;
    m_startDate->setDateOrNull(start);
    m_endDate->setDateOrNull(today);
}

QString TDbQueryForm::layoutSection() const
{
    const QString className = QString::fromLatin1(metaObject()->className());
    // Waybill layouts depend on neither the table nor the detail table: every 快递单 list shares one
    // section. For any other kind the parts are joined; e.g. the stock list's section is the class
    // name followed by kStockTable and two empty parts.
    if (m_kindWord == QStringLiteral("快递单"))
        return className + m_kindWord + m_kindWord;
    return className + m_table + m_kindWord + m_detailTable;
}

void TDbQueryForm::openQuery(const QString &table, const QString &kindWord, const QString &detailTable,
                             const SqlCondition &condition)
{
    // A blank table leaves the list as it is, m_statement included.
    if (table.trimmed().isEmpty())
        return;
    const SqlCondition statement = HistoryStatement(CurAdo, table, kindWord, detailTable, condition);
    // Kept for the footer, whose once-per-bill sums query it again.
    m_statement = statement;
    // The old kind's columns are kept under the grid's old section, before the section changes
    // below.
    keepColumnChoice();
    // Another kind brings other columns: the grid lets go of the old fields before they go.
    m_grid->setDataSet(nullptr);
    m_rows->close();
    // A sort belongs to the list it was made on: every opening lists in the statement's order
    // (the next kind may not even have the sorted column).
    m_rows->setSort(QString());
    m_rows->setSql(statement.text, statement.params);
    m_rows->open();
    m_grid->setDataSet(m_rows);
    // The section is set before the choice is restored, since restoreColumnChoice looks the choice
    // up by it.
    m_grid->setLayoutSection(layoutSection());
    restoreColumnChoice();
    // After the columns are restored, since the footer counts go in the first two columns then
    // shown.
    setTitlesAndFooters();
    SetSortMarking(m_grid, false);
}

void TDbQueryForm::keepColumnChoice()
{
    // Nothing to keep before the first opening, when the grid has no data set or no section yet.
    if (!m_grid->dataSet() || m_grid->layoutSection().isEmpty())
        return;
    GridLayout choice = m_grid->gridLayout();
    // The sort is dropped and the rest kept, as every list opens unsorted.
    choice.sortText.clear();
    m_columnChoices.insert(m_grid->layoutSection(), choice);
}

void TDbQueryForm::restoreColumnChoice()
{
    // The kind's own choice of this session, else the one saved for it, else the defaults.
    m_grid->verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
    // Derived columns are hidden before any choice is applied, so a kept or saved choice can show
    // them again.
    hideDerivedColumns();
    if (const auto kept = m_columnChoices.constFind(m_grid->layoutSection()); kept != m_columnChoices.cend())
        m_grid->applyGridLayout(*kept);
    else if (QFileInfo::exists(GridLayoutFilePath()))
        m_grid->restoreLayout();
}

void TDbQueryForm::hideDerivedColumns()
{
    // A saved layout may show them again; the column chooser shows them too.
    QSet<QString> derived = DerivedColumnsOf(CurAdo, m_table);
    if (!m_detailTable.isEmpty())
        for (const QString &column : DerivedColumnsOf(CurAdo, m_detailTable))
            derived.insert(QStringLiteral("c.") + column);
    for (int column = 0; column < m_grid->model()->columnCount(); ++column) {
        const DataField *field = m_grid->fieldOfColumn(column);
        // Columns without a field are passed over.
        if (field && derived.contains(field->name().toLower()))
            m_grid->setColumnVisible(column, false);
    }
}

void TDbQueryForm::openEmpty()
{
    // The same steps as openQuery, over the statement of an empty list with no bound values.
    keepColumnChoice();
    m_grid->setDataSet(nullptr);
    m_rows->close();
    m_rows->setSort(QString());
    m_statement = {EmptyHistoryStatement(m_table), {}};
    m_rows->setSql(m_statement.text);
    m_rows->open();
    m_grid->setDataSet(m_rows);
    m_grid->setLayoutSection(layoutSection());
    restoreColumnChoice();
    setTitlesAndFooters();
    SetSortMarking(m_grid, false);
}

void TDbQueryForm::setTitlesAndFooters()
{
    // Columns with exactly these names show their values in kEveryDigitAmountFormat.
    const QStringList amounts = {QStringLiteral("金额"), QStringLiteral("合计金额"), QStringLiteral("小计"), QStringLiteral("单价")};
    for (DataField *field : m_rows->fields()) {
        // Every column is titled, by its name when it has no title of its own, so that the
        // exported sheet has its header.
        const QString title = HistoryColumnTitle(field->name());
        // A title from HistoryColumnTitle wins over any label the field already had.
        if (!title.isEmpty())
            field->setDisplayLabel(title);
        else if (!field->hasDisplayLabel())
            field->setDisplayLabel(field->name());
        if (amounts.contains(field->name()))
            field->setDisplayFormat(kEveryDigitAmountFormat);
    }
    QStringList sums;
    QStringList shown;
    const QHeaderView *header = m_grid->horizontalHeader();
    // Walks the header in visual order, so moved columns count where they stand, and stops after
    // two visible ones.
    for (int visual = 0; visual < header->count() && shown.size() < 2; ++visual) {
        const int column = header->logicalIndex(visual);
        if (m_grid->isColumnVisible(column))
            shown.append(m_grid->fieldOfColumn(column)->name());
    }
    // Example: with RefNo and NoteName shown first and a 金额 column not among them, the footer text
    // becomes "RefNo:记录数;NoteName:COUNT;金额:SUM".
    if (!shown.isEmpty())
        sums.append(shown.at(0) + QStringLiteral(":记录数"));
    if (shown.size() > 1)
        sums.append(shown.at(1) + QStringLiteral(":COUNT"));
    for (const QString &name : {QStringLiteral("金额"), QStringLiteral("合计金额")}) {
        const DataField *field = m_rows->findField(name);
        // An amount column among the first two shown already holds a count and gets no sum.
        if (!field || shown.contains(name))
            continue;
        // Without a detail table each row is one bill and the grid sums the column; with one, the
        // sum is worked out apart and written in as fixed text.
        if (m_detailTable.isEmpty() || m_statement.text.isEmpty()) {
            sums.append(name + QStringLiteral(":SUM"));
        } else {
            // A detail list repeats the bill's amount on each of its lines: the bill counts once.
            const Currency once = HistoryData(CurAdo).sumOncePerBill(m_statement, name);
            sums.append(name + u':' + formatDisplay(field->kind(), QVariant::fromValue(once), field->displayFormat()));
        }
    }
    SetDbGridSumList(m_grid, sums.join(QLatin1Char(';')));
}

void TDbQueryForm::requeryList()
{
    m_rows->requery();
    setTitlesAndFooters();  // a figure worked out apart follows the rows
}

QList<int> TDbQueryForm::selectedRows() const
{
    QList<int> rows;
    // Only rows in the selection, in the selection model's order; nothing sorts them here.
    for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
        rows.append(index.row());
    return rows;
}

void TDbQueryForm::openCurrentBill()
{
    // Nothing to open on a closed or empty list.
    if (!m_rows->isActive() || m_rows->isEmpty())
        return;
    // The current row's format, not the selection's.
    const QString noteName = m_rows->fieldByName(QStringLiteral("notename"))->asString();
    const qint64 refNo = NoteRefNo(CurAdo, noteName);
    if (refNo == 0) { // the format was deleted or renamed after the bill was saved
        ShowMsgHint(QStringLiteral("单据格式“%1”已不存在，不能打开该单据").arg(noteName));
        return;
    }
    // bill is held to the end of the method, across the SendMessage call that opens the bill form
    // on the format's RefNo.
    const auto bill = iCurOpenAutoid.offer(m_rows->fieldByName(QStringLiteral("id"))->asInteger());
    SendMessage(MainWindowsHand, RegisterWindowMessage(MsgOpenForm), MenuId::BillForm, PackRefNoParam(refNo));
}

void TDbQueryForm::printSelected()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        ShowMsgHint(QStringLiteral("要先选中相关资料才能打印"));
        return;
    }
    // Compares each selected row with the first as text; a single selected row always passes.
    const auto allShare = [&](const QString &name) {
        const DataField *field = m_rows->fieldByName(name);
        const QString first = m_rows->value(rows.first(), field).toString();
        for (const int row : rows) {
            if (m_rows->value(row, field).toString() != first)
                return false;
        }
        return true;
    };
    if (!allShare(QStringLiteral("noteTypeName"))) {
        ShowMsgHint(QStringLiteral("选中的单据类型必须一致才能打印"));
        return;
    }
    if (!allShare(QStringLiteral("noteName"))) {
        ShowMsgHint(QStringLiteral("选中的单据打印格式必须一致才能打印"));
        return;
    }
    // The selected rows share their format: the bill form opens that one.
    const QString noteName = m_rows->value(rows.first(), m_rows->fieldByName(QStringLiteral("noteName"))).toString();
    const qint64 refNo = NoteRefNo(CurAdo, noteName);
    if (refNo == 0) {
        ShowMsgHint(QStringLiteral("单据格式“%1”已不存在，不能打印").arg(noteName));
        return;
    }
    // As for one bill: the format's paper before the dialog, and what the user keeps prints. A
    // format without a readable paper size is refused by the batch itself, with the reason.
    ApplyStoredFormatPaper(CurAdo, noteName, CurrentPrinter());
    // A cancelled printer dialog ends the batch before any id is offered.
    if (!PrinterSetupSeam::ask(this))
        return;
    const DataField *id = m_rows->fieldByName(QStringLiteral("id"));
    QList<qint64> ids;
    // Ids in the order selectedRows gives them.
    for (const int row : rows)
        ids.append(m_rows->value(row, id).toLongLong());
    // batch is held until SendMessage has returned.
    const auto batch = arrBatchPrintid.offer(ids);
    SendMessage(MainWindowsHand, RegisterWindowMessage(MsgOpenForm), MenuId::BillForm, PackRefNoParam(refNo));
}

void TDbQueryForm::deleteSelected()
{
    QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        ShowMsgHint(QStringLiteral("要先选中相关行，用鼠标拖动表格左边的标题"));
        return;
    }
    // Without a Flag column no row counts as audited.
    const DataField *flag = m_rows->findField(QStringLiteral("Flag"));
    for (const int row : std::as_const(rows)) {
        // One audited row refuses the whole deletion, before the user is asked.
        if (flag && m_rows->value(row, flag).toInt() == 1) {
            ShowMsgHint(QStringLiteral("选中的单据有已经审核过的，不能删除"));
            return;
        }
    }
    if (!Confirm(QStringLiteral("确认删除选中行？")))
        return;
    // From the last row up, so that the rows still to delete keep their numbers.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    const DataField *refNo = m_rows->fieldByName(QStringLiteral("RefNo"));
    const DataField *id = m_rows->fieldByName(QStringLiteral("id"));
    QList<HistoryData::Bill> bills;
    for (const int row : std::as_const(rows))
        bills.append({m_rows->value(row, id).toLongLong(), m_rows->value(row, refNo).toString()});
    HistoryData(CurAdo).deleteBills(m_table, bills);
    requeryList();
}

void TDbQueryForm::changeSelectedFormat()
{
    if (!m_rows->isActive() || m_rows->isEmpty())
        return;
    // The base kind comes from the current row only, whatever else is selected.
    const QString baseKind =
        HistoryData(CurAdo).kindOfBill(m_rows->fieldByName(QStringLiteral("NoteName"))->asString(), m_kindWord);
    const QString chosen = ChangePrintType(CurAdo, this, baseKind);
    // An empty answer means the user chose no format.
    if (chosen.isEmpty())
        return;
    // The chosen format's category goes with it into the moved bills.
    const QString category = NoteTypeName(CurAdo, chosen);
    const DataField *id = m_rows->fieldByName(QStringLiteral("id"));
    QList<qint64> ids;
    // Only selected rows move; the current row counts only if it is selected too.
    for (const int row : selectedRows())
        ids.append(m_rows->value(row, id).toLongLong());
    HistoryData(CurAdo).moveBillsToFormat(m_table, ids, chosen, category);
    requeryList();
}

void TDbQueryForm::exportList()
{
    // Named after the kind, so that the sheet imports again into it.
    DataSetExportToExcel(*m_rows, QString(), m_kindWord);
}

void TDbQueryForm::saveGridLayout()
{
    // The section is set again so the layout is saved under the shown kind's section.
    m_grid->setLayoutSection(layoutSection());
    SaveGridLayoutSaying(m_grid);
}

void TDbQueryForm::openRefNo(qint64 refNo)
{
    // The template is looked up by the RefNo as text; no template, or one without a data table,
    // leaves the screen as it is.
    const std::optional<TemplateNote> format = LoadTemplateNote(CurAdo, QString::number(refNo));
    if (!format || format->dataTableName.isEmpty())
        return;
    const QString &table = format->dataTableName;
    const QString &kindWord = format->noteType;
    const QString &category = format->noteNameType;
    const int kind = HistoryKindOfWord(m_kinds, kindWord);
    // Set before runKind, which for a known kind sets the table again from its kind word.
    m_kindWord = kindWord;
    m_table = table;
    if (kind < 0) {
        // A kind defined after the screen opened has no button yet: its bills are listed
        // without a filter.
        m_detailTable.clear();
        openQuery(m_table, m_kindWord, m_detailTable, {});
        return;
    }
    runKind(kind);
    // The waybill type is set after runKind has opened the list, so it filters from the next run
    // of the kind.
    if (kindWord == QStringLiteral("快递单"))
        m_waybillType->setCurrentText(category);
}

void TDbQueryForm::WndProc(const WindowMessage &message)
{
    if (IsMessage(message, MsgOpenRefNo))
        openRefNo(UnpackRefNoParam(message.LParam).refNo);
    else if (IsMessage(message, MsgRefreshQuery) && m_rows->isActive())
        requeryList();
    // Every message, the two handled above included, is passed on to MessageReceiver::WndProc.
    MessageReceiver::WndProc(message);
}
