/*
 * Builds the bill entry window: a button bar, a row of format pickers and offset edits, the
 * saved-bills list, the scrolling page with its margin marks and stamps, and two web panels. The
 * header set QueryHea and its source Hsrc drive the button states and the stamps through signals
 * wired in the constructor. Every print button, and the preview message, emits printRequested,
 * which is connected to printBill. openRefNo takes the bill id and batch ids offered before its
 * message, settles any edited bill, then refills the pickers and opens the format or the bill.
 * Closing is refused while the header is being edited.
 */
#include "bills/form/TEditNoteForm.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/DataSource.h"
#include "core/db/AdoFunc.h"
#include "core/dbfun/BillColumns.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/MenuIds.h"
#include "core/globals/PubDm.h"
#include "core/messages/MessageNames.h"
#include "core/messages/RefNoParam.h"
#include "core/messages/WindowMessages.h"
#include "core/printfun/NoteLookup.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/grid/DataGrid.h"
#include "gui/web/VendorPagePanel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// With no focus policy, clicking a button leaves keyboard focus in the field being typed.
QPushButton *addButton(QHBoxLayout *bar, const QString &caption, const char *name)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

// A dotted red frame of the given size; only its width or height is used, as the page's left or
// top margin.
QFrame *marginShape(QWidget *parent, int width, int height)
{
    auto *shape = new QFrame(parent);
    shape->setStyleSheet(QStringLiteral("border: 1px dotted red;"));
    shape->setGeometry(0, 0, width, height);
    return shape;
}

// 设计 and 数据 open the designer or the history query on the open format.
void OpenScreenOnFormat(qint64 menuId, const QString &refNo)
{
    // An empty RefNo sends nothing; otherwise the RefNo goes to the main window as a number,
    // packed with the menu id.
    if (!refNo.isEmpty())
        SendMessage(MainWindowsHand, RegisterWindowMessage(MsgOpenForm), menuId, PackRefNoParam(refNo.toLongLong()));
}

} // namespace

TEditNoteForm::TEditNoteForm(QWidget *owner) : QWidget(owner), MessageReceiver(this)
{
    setWindowTitle(QStringLiteral("打印录入界面"));
    resize(1016, 656);
    FieldChange = true;

    // QueryHea holds the bill header and is edited through Hsrc; SelQuery is the read-only list
    // shown in SelDBGrid.
    QueryHea = new DataSet(this);
    QueryHea->setConnection(CurAdo);
    Hsrc = new DataSource(QueryHea, this);
    SelQuery = new DataSet(this);
    SelQuery->setConnection(CurAdo);
    SelQuery->setReadOnly(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buttonBar = buildButtonBar());
    layout->addWidget(TopPanel = buildTopPanel());
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(DataListPanel = buildSavedBillsPanel());
    body->addWidget(centre = buildCentre(), 1);
    body->addWidget(WebBrowserLeft = buildWebPanel("/cs/CLeft.html?w=%1&h=%2", "WebBrowserLeft", QSize(163, 0)));
    layout->addLayout(body, 1);
    layout->addWidget(WebBrowserBottom = buildWebPanel("/cs/Cfoot.html?w=%1&h=%2", "WebBrowserBottom", QSize(0, 80)));
    // On a screen narrower than 1025 pixels, for example one 1024 pixels wide, the saved-bills
    // list is hidden to give the page room.
    if (screen() && screen()->geometry().width() < 1025)
        DataListPanel->hide();

    // The data set's before-edit hook returns whatever QueryHeaBeforeEdit returns.
    QueryHea->setBeforeEdit([this](DataSet &) { return QueryHeaBeforeEdit(); });
    QueryHea->setOnNewRecord([this](DataSet &) { QueryHeaNewRecord(); });
    Hsrc->setOnUpdateData([this] { return HsrcUpdateData(); });
    // A state change of the source refreshes the buttons; a state change of the header set
    // refreshes the stamps of the shown bill.
    connect(Hsrc, &DataSource::stateChanged, this, [this] { updateBillStates(); });
    connect(Hsrc, &DataSource::dataChanged, this, &TEditNoteForm::HsrcDataChange);
    connect(QueryHea, &DataSet::fieldChanged, this, &TEditNoteForm::QueryHeaFieldChanged);
    connect(QueryHea, &DataSet::stateChanged, this, [this] { markShownBill(); });

    connect(BtnNew, &QPushButton::clicked, this, &TEditNoteForm::btnNewClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TEditNoteForm::btnEditClick);
    connect(BtnSave, &QPushButton::clicked, this, &TEditNoteForm::btnSaveClick);
    connect(BtnDel, &QPushButton::clicked, this, &TEditNoteForm::btnDelClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TEditNoteForm::btnCancelClick);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(PostButton, &QPushButton::clicked, this, &TEditNoteForm::PostButtonClick);
    connect(RecheckButton, &QPushButton::clicked, this, &TEditNoteForm::RecheckButtonClick);
    connect(DisButton, &QPushButton::clicked, this, &TEditNoteForm::DisButtonClick);
    connect(ConvertButton, &QPushButton::clicked, this, &TEditNoteForm::ConvertButtonClick);
    connect(CopyButton, &QPushButton::clicked, this, &TEditNoteForm::CopyButtonClick);
    connect(CkdFlatButton, &QPushButton::clicked, this, &TEditNoteForm::CkdFlatButtonClick);
    // Each print button only emits printRequested with its action, so buttons, messages and batch
    // opens all reach printBill.
    connect(BtnPrint, &QPushButton::clicked, this, [this] { Q_EMIT printRequested(PrintAction::Overlay); });
    connect(PreviewFlatButton, &QPushButton::clicked, this, [this] { Q_EMIT printRequested(PrintAction::Preview); });
    connect(FrPrintBtn, &QPushButton::clicked, this, [this] { Q_EMIT printRequested(PrintAction::Report); });
    connect(this, &TEditNoteForm::printRequested, this, &TEditNoteForm::printBill);
    // The format's RefNo is read at click time, so the screen opens on whichever format is open
    // then.
    connect(DesignBtn, &QPushButton::clicked, this, [this] { OpenScreenOnFormat(MenuId::Designer, m_format.note.refNo); });
    connect(QueryBtn, &QPushButton::clicked, this, [this] { OpenScreenOnFormat(MenuId::HistoryQuery, m_format.note.refNo); });
    setUpPageLayout();
    // This runs after every button exists, so their starting states follow the header, which is
    // not yet open.
    updateBillStates();
    // Registers the window by three callbacks: its title, whether the header is being edited, and
    // readDatabaseAgain.
    m_listed.emplace(ScreensOverDatabase::Screen{[this] { return windowTitle(); },
                                                 [this] { return QueryHea->isEditing(); },
                                                 [this] { readDatabaseAgain(); }});
}

TEditNoteForm::~TEditNoteForm()
{
    // Releases the detail grids before the members are destroyed.
    releaseDetailGrids();
}

QSqlDatabase TEditNoteForm::connection() const
{
    // The form works on the connection of its header set, which is CurAdo.
    return QueryHea->connection();
}

QWidget *TEditNoteForm::buildButtonBar()
{
    auto *bar = new QWidget;
    bar->setFixedHeight(36);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    BtnNew = addButton(row, QStringLiteral("新增"), "BtnNew");
    BtnCancel = addButton(row, QStringLiteral("取消"), "BtnCancel");
    BtnSave = addButton(row, QStringLiteral("保存"), "BtnSave");
    BtnEdit = addButton(row, QStringLiteral("修改"), "BtnEdit");
    BtnDel = addButton(row, QStringLiteral("删除"), "BtnDel");
    CopyButton = addButton(row, QStringLiteral("复制"), "CopyButton");
    BtnPrint = addButton(row, QStringLiteral("套打"), "BtnPrint");
    DesignBtn = addButton(row, QStringLiteral("设计"), "DesignBtn");
    QueryBtn = addButton(row, QStringLiteral("数据"), "QueryBtn");
    PreviewFlatButton = addButton(row, QStringLiteral("预览"), "PreviewFlatButton");
    PostButton = addButton(row, QStringLiteral("审核"), "PostButton");
    RecheckButton = addButton(row, QStringLiteral("复查"), "RecheckButton");
    FrPrintBtn = addButton(row, QStringLiteral("打印"), "FrPrintBtn");
    DisButton = addButton(row, QStringLiteral("作废"), "DisButton");
    ConvertButton = addButton(row, QStringLiteral("转进帐单"), "ConvertButton");
    CkdFlatButton = addButton(row, QStringLiteral("转快递单"), "CkdFlatButton");
    ChequeRegisterButton = addButton(row, QStringLiteral("支票管理"), "ChequeRegisterButton");
    btnExit = addButton(row, QStringLiteral("退出"), "btnExit");
    row->addStretch(1);
    // Edit and Cancel start disabled until updateBillStates sets the states from the header.
    BtnEdit->setEnabled(false);
    BtnCancel->setEnabled(false);
    return bar;
}

QWidget *TEditNoteForm::buildTopPanel()
{
    auto *panel = new QWidget;
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    auto shortEdit = [&](const char *name) {
        auto *edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        edit->setFixedWidth(50);
        return edit;
    };
    row->addWidget(new QLabel(QStringLiteral("单据类别")));
    row->addWidget(NoteTypeComboBox = new QComboBox);
    NoteTypeComboBox->setMinimumWidth(120);
    row->addWidget(ChangeCheckBox = new QCheckBox(QStringLiteral("切换单据")));
    row->addWidget(new QLabel(QStringLiteral("格式")));
    row->addWidget(NoteListComboBox = new QComboBox);
    NoteListComboBox->setMinimumWidth(160);
    row->addWidget(new QLabel(QStringLiteral("横向偏移")));
    row->addWidget(XShiftEdit = shortEdit("XShiftEdit"));
    row->addWidget(new QLabel(QStringLiteral("毫米")));
    row->addWidget(new QLabel(QStringLiteral("纵向偏移")));
    row->addWidget(YShiftEdit = shortEdit("YShiftEdit"));
    row->addWidget(new QLabel(QStringLiteral("毫米")));
    row->addWidget(new QLabel(QStringLiteral("挡板位置")));
    row->addWidget(XPanelPosEdit = shortEdit("XPanelPosEdit"));
    row->addStretch(1);
    // activated is emitted only when the user chooses an item, so the setCurrentIndex calls in
    // fillFormatPickers do not open a format.
    connect(NoteListComboBox, &QComboBox::activated, this, [this] { formatPicked(); });
    connect(NoteTypeComboBox, &QComboBox::activated, this, [this] { categoryPicked(); });
    // Clicking the check box moves the open bill to the picked format.
    connect(ChangeCheckBox, &QCheckBox::clicked, this, [this] { switchBillFormat(); });
    return panel;
}

QWidget *TEditNoteForm::buildSavedBillsPanel()
{
    auto *panel = new QWidget;
    panel->setFixedWidth(175);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    SelDBGrid = new DataGrid(panel);
    SelDBGrid->setObjectName(QStringLiteral("SelDBGrid"));
    SelDBGrid->setOptions(DBGridBrowseMode);
    SelDBGrid->setDataSet(SelQuery);
    column->addWidget(SelDBGrid);
    column->addWidget(buildListButtons());
    return panel;
}

QWidget *TEditNoteForm::buildCentre()
{
    auto *area = new QWidget;
    // The left mark is 50 by 3500 and the top mark 2500 by 30; the scroll area is then placed at
    // the left mark's width and the top mark's height.
    LeftMarginShape = marginShape(area, 50, 3500);
    TopMarginShape = marginShape(area, 2500, 30);
    PanelScrollBox = new QScrollArea(area);
    PanelScrollBox->setObjectName(QStringLiteral("PanelScrollBox"));
    // With resizing off, the page keeps its own size and scrolls instead of being stretched to the
    // area.
    PanelScrollBox->setWidgetResizable(false);
    pnlPage = new QWidget;
    pnlPage->setObjectName(QStringLiteral("pnlPage"));
    pnlPage->move(0, 0);
    imgBack = new QLabel(pnlPage);
    imgBack->setObjectName(QStringLiteral("imgBack"));
    imgBack->setScaledContents(false);
    // The stamps' look is given when one is first shown (dressStamps): most forms never show one.
    auto stamp = [&](const char *name, const QString &text) {
        auto *label = new QLabel(text, pnlPage);
        label->setObjectName(QLatin1String(name));
        // Stamps let the mouse through, so clicks on them reach the page beneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        return label;
    };
    PostImage = stamp("PostImage", QStringLiteral("已审核"));
    DisImage = stamp("DisImage", QStringLiteral("作废"));
    PanelScrollBox->setWidget(pnlPage);
    PanelScrollBox->move(LeftMarginShape->width(), TopMarginShape->height());
    return area;
}

void TEditNoteForm::dressStamps()
{
    // Styling is applied once; m_stampsDressed stops a second pass.
    if (m_stampsDressed)
        return;
    m_stampsDressed = true;
    for (QLabel *label : {PostImage, DisImage}) {
        label->setStyleSheet(QStringLiteral("color: #D01010; border: 3px solid #D01010; border-radius: 8px;"
                                            " font-size: 22pt; font-weight: bold; padding: 2px 10px;"));
        // The size is taken after the style sheet, so each label fits the larger font, border and
        // padding.
        label->adjustSize();
    }
}

void TEditNoteForm::ChangeEditPosition()
{
    // The page with a little room, no wider or higher than the page area left of its offset,
    // so the area follows the window's size.
    const int availableWidth = centre->width() - PanelScrollBox->x();
    // For example, with the centre 900 by 600 and the box at (50, 30), a 1000 by 700 page gives an
    // 850 by 570 box and a 400 by 300 page gives 430 by 330. Taking the maximum with 0 keeps the
    // size from going negative when the centre is smaller than the offset.
    const int availableHeight = centre->height() - PanelScrollBox->y();
    PanelScrollBox->resize(std::min(pnlPage->width() + 30, std::max(availableWidth, 0)),
                           std::min(pnlPage->height() + 30, std::max(availableHeight, 0)));
}

int TEditNoteForm::leftMargin() const
{
    return LeftMarginShape->width();
}

int TEditNoteForm::topMargin() const
{
    return TopMarginShape->height();
}

void TEditNoteForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page area is refitted after every resize of the window.
    ChangeEditPosition();
}

void TEditNoteForm::WndProc(const WindowMessage &message)
{
    // Every message is handed on to MessageReceiver::WndProc after this dispatch, whether or not
    // it matched.
    if (IsMessage(message, MsgOpenRefNo))
        openRefNo(UnpackRefNoParam(message.LParam).refNo);
    else if (IsMessage(message, MsgPreviewPrint))
        Q_EMIT printRequested(PrintAction::PreviewPrint);
    else if (IsMessage(message, MsgOnFormActive) || IsMessage(message, MsgRefreshMainPage)) {
        // A designer may have changed the table's definitions meanwhile. Should the database
        // fail now, they are read when a field next changes, and the error shows there.
        try {
            readFieldRules();
        } catch (const DatabaseError &) {
            m_fills.clear();
        }
    }
    MessageReceiver::WndProc(message);
}

void TEditNoteForm::openRefNo(qint64 refNo)
{
    const QSqlDatabase db = connection();
    const QString name = NoteNameOfRefNo(db, refNo);
    const QString category = NoteTypeName(db, name);
    // Both serve this one open: whatever was offered is taken, so no later open finds it.
    const qint64 billId = iCurOpenAutoid.take();
    const QList<qint64> batchIds = arrBatchPrintid.take();
    const bool batch = !batchIds.isEmpty();
    // A format also counts as other when none is open yet, that is, when the open format's name is
    // empty.
    const bool otherFormat = name.compare(m_format.note.noteName, Qt::CaseInsensitive) != 0 || m_format.note.noteName.isEmpty();
    // The edited bill is settled only when the open will change something; if settling fails,
    // nothing is opened and nothing changes.
    if ((otherFormat || billId > 0 || batch) && !settleEditedBill())
        return;

    // While the pickers are refilled, formatPicked ignores them; the scope guard turns them back
    // on even if an exception leaves the block.
    m_pickersActive = false;
    {
        const auto activeAgain = qScopeGuard([this] { m_pickersActive = true; });
        m_baseKind = NoteBaseType(db, name);
        fillFormatPickers(category, name);
        if (otherFormat)
            CreateEditForm(name, true, billId, false, true);
        else if (billId > 0 && isBillOfFormat(billId))
            OpenMainTable(billId);
    }
    // The batch ids are kept for the print, the first bill is opened, and then a batch print is
    // asked for.
    if (batch) {
        m_batchIds = batchIds;
        OpenMainTable(m_batchIds.first());
        Q_EMIT printRequested(PrintAction::Batch);
    }
}

void TEditNoteForm::fillFormatPickers(const QString &category, const QString &noteName)
{
    const QSqlDatabase db = connection();
    NoteTypeComboBox->clear();
    NoteTypeComboBox->addItems(NoteCategoriesOfKind(db, NoteBaseType(db, noteName)));
    // findText gives -1 for a name that is not listed, which leaves no item current.
    NoteTypeComboBox->setCurrentIndex(NoteTypeComboBox->findText(category));
    NoteListComboBox->clear();
    NoteListComboBox->addItems(NoteNamesOfCategory(db, category));
    NoteListComboBox->setCurrentIndex(NoteListComboBox->findText(noteName));
}

void TEditNoteForm::formatPicked()
{
    // Choices are ignored while the pickers are being refilled or when the name is empty.
    if (m_pickersActive && !NoteListComboBox->currentText().isEmpty())
        CreateEditForm(NoteListComboBox->currentText(), false, 0, true, true);
}

void TEditNoteForm::categoryPicked()
{
    const QStringList names = NoteNamesOfCategory(connection(), NoteTypeComboBox->currentText());
    NoteListComboBox->clear();
    NoteListComboBox->addItems(names);
    // A category with no formats leaves the format list empty and opens nothing.
    if (names.isEmpty())
        return;
    NoteListComboBox->setCurrentIndex(0);
    // The check box decides the two flags passed to CreateEditForm, and each flag is the opposite
    // of the other.
    const bool moveBill = ChangeCheckBox->isChecked();
    CreateEditForm(names.first(), !moveBill, 0, moveBill, true);
}

void TEditNoteForm::switchBillFormat()
{
    // Nothing happens when the picked category equals the open format's type or when no header is
    // open.
    if (NoteTypeComboBox->currentText() == m_format.note.noteNameType || !QueryHea->isActive())
        return;
    const QString name = NoteListComboBox->currentText();
    // If the header cannot be put into edit, it is left unchanged.
    if (!headerEdit())
        return;
    // Writes the picked format's name and type into the header being edited.
    QueryHea->fieldByName(QStringLiteral("NoteName"))->setValue(name);
    QueryHea->fieldByName(QStringLiteral("NoteTypeName"))->setValue(NoteTypeName(connection(), name));
}

void TEditNoteForm::closeEvent(QCloseEvent *event)
{
    // While the header is being edited, the user gets a hint and the close event is ignored, so
    // the window stays open.
    if (QueryHea->isEditing()) {
        ShowMsgHint(QStringLiteral("编辑状态下不能直接关闭窗口，请先取消操作或保存操作后再关闭"));
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
