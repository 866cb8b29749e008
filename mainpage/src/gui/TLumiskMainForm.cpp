/*
 * Builds and drives the program's main page. It has a top bar of shortcut buttons, a column of tab
 * buttons, a search strip, an icon list of the current tab's bill formats, and a lower panel that
 * shows either a vendor web page or the selected format's picture. Most actions do not open forms
 * themselves; they send window messages to MainWindowsHand, and the page answers incoming messages
 * in WndProc. m_icons holds the current tab's icons in the same order as the list rows, so a row
 * number indexes it. OpenListView rebuilds both together. The constructor stores the page's handle
 * in MainUIWindowsHand and the destructor clears it only if it still holds that handle.
 */
#include "gui/TLumiskMainForm.h"

#include "core/db/AdoFunc.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/ProgramFolder.h"
#include "core/globals/PubDm.h"
#include "core/globals/VendorSite.h"
#include "core/messages/MessageNames.h"
#include "core/messages/RefNoParam.h"
#include "core/messages/WindowMessages.h"
#include "core/picture/Pic.h"
#include "data/CategoryChanges.h"
#include "data/IconChange.h"
#include "data/NoteSearch.h"
#include "data/TemplateFacts.h"
#include "data/UiTabs.h"
#include "data/UiUser.h"
#include "gui/BackdropWidget.h"
#include "gui/FormatPackages.h"
#include "gui/IconListView.h"
#include "gui/PicturePanel.h"
#include "gui/ScrollingNotice.h"
#include "gui/TNoteQueryForm.h"
#include "gui/TabButton.h"
#include "gui/TopBarButton.h"
#include "gui/web/VendorPagePanel.h"
#include "gui/desktop/DesktopOpener.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/dialogs/MessageSeam.h"
#include "pictures/MainPageColors.h"
#include "pictures/MainPagePictures.h"
#include "gui/WidgetBackground.h"
#include "core/globals/MenuIds.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTopBarHeight = 73;
constexpr int kTabColumnWidth = 135;
constexpr int kStripHeight = 25;
constexpr int kLowerPanelHeight = 107;
// Floor for the lower panel; changePictureHeight keeps the panel above it.
constexpr int kSmallestLowerPanel = 20;


const QString kNotice = QStringLiteral("温馨提示：本程序只在更新单据格式时访问供应商网站，不会上传您的任何单据数据。");

// A picture of the program folder, or the page's own drawing when the file is missing.
QImage programPicture(const QString &relativePath, const QImage &drawn)
{
    const QImage picture(ProgramFile(relativePath));
    return picture.isNull() ? drawn : picture;
}

// An empty or unreadable file gives the drawn default bill icon; a readable one goes through
// IconSizedPicture.
QIcon iconPicture(const QString &file)
{
    const QImage picture = file.isEmpty() ? QImage() : QImage(file);
    return QIcon(QPixmap::fromImage(picture.isNull() ? DrawDefaultBillIcon() : IconSizedPicture(picture)));
}

// An empty text makes an icon-only 20 by 20 glyph button. A non-empty text makes a styled text
// link and leaves the glyph unused.
QToolButton *linkButton(const QString &text, PageGlyph glyph, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    if (text.isEmpty()) {
        button->setIcon(QIcon(QPixmap::fromImage(PageGlyphImage(glyph, QSize(20, 20)))));
        button->setIconSize(QSize(20, 20));
    } else {
        button->setText(text);
        button->setStyleSheet(QStringLiteral("QToolButton { color: #0b5cad; border: none; }"
                                             "QToolButton:hover { color: #e8611a; text-decoration: underline; }"));
    }
    return button;
}

} // namespace

TLumiskMainForm::TLumiskMainForm(QWidget *owner) : QWidget(owner), MessageReceiver(this)
{
    setObjectName(QStringLiteral("LumiskMainForm"));
    setWindowTitle(QStringLiteral("主界面"));
    resize(1016, 603);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *topBar = new BackdropWidget(programPicture(QStringLiteral("ui/Top.jpg"), DrawTopBarPicture(QSize(1016, kTopBarHeight))),
                                      BackdropWidget::Fill::Stretch, TabColumnColor(), this);
    topBar->setObjectName(QStringLiteral("TopPanel"));
    topBar->setFixedHeight(kTopBarHeight);
    root->addWidget(topBar);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    root->addLayout(body, 1);
    auto *tabColumn = new BackdropWidget(programPicture(QStringLiteral("ui/left.jpg"), DrawTabColumnTile()),
                                         BackdropWidget::Fill::Tile, TabColumnColor(), this);
    tabColumn->setObjectName(QStringLiteral("TabPanel"));
    tabColumn->setFixedWidth(kTabColumnWidth);
    body->addWidget(tabColumn);

    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    body->addLayout(right, 1);
    auto *searchBar = new QWidget(this);
    right->addWidget(searchBar);
    m_splitter = new QSplitter(Qt::Vertical, this);
    // Neither pane can be dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(4);
    right->addWidget(m_splitter, 1);
    auto *iconArea = new QWidget(m_splitter);
    auto *iconLayout = new QVBoxLayout(iconArea);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->setSpacing(0);
    ListView1 = new IconListView(iconArea);
    iconLayout->addWidget(ListView1, 1);
    auto *bottomBar = new QWidget(iconArea);
    iconLayout->addWidget(bottomBar);
    m_lowerPanels = new QStackedWidget(m_splitter);
    PicPanel = new PicturePanel(m_lowerPanels);
    WebPanel = new VendorPagePanel(QStringLiteral("/cs/Uifoot.html?w=%1&h=%2"), m_lowerPanels);
    WebPanel->setObjectName(QStringLiteral("WebBrowser1"));
    m_lowerPanels->addWidget(PicPanel);
    m_lowerPanels->addWidget(WebPanel);
    // The web page shows until an icon is selected; iconSelectionChanged switches between the two
    // panels.
    m_lowerPanels->setCurrentWidget(WebPanel);
    m_lowerPanels->setMinimumHeight(kSmallestLowerPanel);
    // Only the icon area grows or shrinks when the window resizes; the lower panel keeps its
    // height.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    // The 603 window height minus the 73 top bar, the 25 strip and the 107 lower panel leaves 398
    // for the icon area.
    m_splitter->setSizes({603 - kTopBarHeight - kStripHeight - kLowerPanelHeight, kLowerPanelHeight});

    buildTopBar(topBar);
    buildSearchBar(searchBar);
    buildBottomBar(bottomBar);
    buildPopupMenu();

    connect(ListView1, &IconListView::openRequested, this, [this](qint64 refNo) { sendOpenForm(MenuId::BillForm, refNo); });
    connect(ListView1, &IconListView::captionEdited, this, &TLumiskMainForm::storeCaption);
    connect(ListView1, &QListWidget::itemSelectionChanged, this, &TLumiskMainForm::iconSelectionChanged);
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint &) {
        preparePopupMenu();
        PopupMenu1->popup(QCursor::pos());
    });
    connect(PicPanel, &PicturePanel::heightStepRequested, this, &TLumiskMainForm::changePictureHeight);

    MainUIWindowsHand = Handle();
    // Read once and stamped on every icon row that addIconToTab inserts.
    m_menuType = SelTableIntValue(CurAdo, QStringLiteral("select MenuType from Bs_SysSet"));
    // The tabs must exist before the stored last tab is checked against them.
    buildTabs(tabColumn);
    m_storedLastTab = ReadLastTab(CurAdo);
    int firstTab = m_storedLastTab;
    // A tab hidden or removed since it was last shown gives way to the first tab there is.
    if (!m_tabButtons.isEmpty()
        && std::none_of(m_tabButtons.cbegin(), m_tabButtons.cend(), [&](const TabButton *tab) { return tab->tabNo() == firstTab; }))
        firstTab = m_tabButtons.constFirst()->tabNo();
    OpenListView(firstTab);
}

TLumiskMainForm::~TLumiskMainForm()
{
    if (MainUIWindowsHand == Handle())
        MainUIWindowsHand = NoWindow;
}

void TLumiskMainForm::buildTopBar(QWidget *bar)
{
    struct Button
    {
        QString caption;
        PageGlyph glyph;
        std::function<void()> action;
    };
    // Called at click time, so each button acts on the icon selected then, with 0 meaning no
    // selection as elsewhere in this file.
    const auto selected = [this] { return ListView1->selectedRefNo(); };
    // Returns a closure that keeps its own copy of kind, so every kind button opens the default
    // format of its caption's kind.
    const auto openKind = [this](const QString &kind) { return [this, kind] { openDefaultFormatOf(kind); }; };
    const QList<Button> buttons{
        {QStringLiteral("快递单"), PageGlyph::ExpressBill, openKind(QStringLiteral("快递单"))},
        {QStringLiteral("支票"), PageGlyph::Cheque, openKind(QStringLiteral("支票"))},
        {QStringLiteral("进账单"), PageGlyph::DepositSlip, openKind(QStringLiteral("进账单"))},
        {QStringLiteral("电汇单"), PageGlyph::WireTransfer, openKind(QStringLiteral("电汇单"))},
        {QStringLiteral("送货单"), PageGlyph::DeliveryNote, openKind(QStringLiteral("送货单"))},
        {QStringLiteral("单位资料"), PageGlyph::Company, [this] { sendOpenForm(MenuId::CompanyBook, 0); }},
        {QStringLiteral("商品资料"), PageGlyph::Goods, [this] { sendOpenForm(MenuId::Goods, 0); }},
        {QStringLiteral("打印数据"), PageGlyph::PrintData, [=, this] { sendOpenForm(MenuId::HistoryQuery, selected()); }},
        {QStringLiteral("导入数据"), PageGlyph::ImportData, [=, this] { sendOpenForm(MenuId::HistoryQuery, selected()); }},
        {QStringLiteral("连续打印"), PageGlyph::BatchPrint, [=, this] { sendOpenForm(MenuId::HistoryQuery, selected()); }},
        {QStringLiteral("单据设计"), PageGlyph::Design, [=, this] { sendOpenForm(MenuId::Designer, selected()); }},
        {QStringLiteral("Quillet"), PageGlyph::Website, [] { DesktopOpener::open(VendorUrl(QStringLiteral("/"))); }},
        {QStringLiteral("菜单"), PageGlyph::Menu,
         [] { SendMessage(MainWindowsHand, RegisterWindowMessage(MsgToggleMenu), 0, 0); }},
    };
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 4, 0);
    layout->setSpacing(2);
    // Buttons enter m_topBarButtons and the layout in the order they are added, with the exit
    // button last after the stretch.
    const auto add = [&](const Button &button, int width) {
        auto *widget = new TopBarButton(button.caption, button.glyph, width, bar);
        connect(widget, &TopBarButton::clicked, this, button.action);
        m_topBarButtons.append(widget);
        layout->addWidget(widget);
    };
    for (const Button &button : buttons)
        add(button, 60);
    layout->addStretch(1);
    // The main window closes the page with every other screen; were the page to close itself,
    // a screen that refuses (a bill being edited) would keep the program without its page.
    add({QStringLiteral("退出"), PageGlyph::Exit,
         [] { PostMessage(MainWindowsHand, RegisterWindowMessage(MsgCloseSystem), 0, 0); }},
        56);
}

void TLumiskMainForm::buildSearchBar(QWidget *bar)
{
    bar->setFixedHeight(kStripHeight);
    FillBackground(bar, IconAreaColor());
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 1, 8, 1);
    layout->setSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral(" 找单据："), bar));
    // The edit starts with preset text. Enter searches directly by the typed note name, while
    // SearchButton opens the full query dialog.
    SearchEdit = new QLineEdit(QStringLiteral("顺丰"), bar);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    SearchEdit->setToolTip(QStringLiteral("按回车键直接查询"));
    SearchEdit->setFixedWidth(160);
    layout->addWidget(SearchEdit);
    SearchButton = linkButton(QString(), PageGlyph::Search, bar);
    SearchButton->setObjectName(QStringLiteral("SearchButton"));
    SearchButton->setToolTip(QStringLiteral("单据查询"));
    layout->addWidget(SearchButton);
    layout->addStretch(1);
    QToolButton *more = linkButton(QStringLiteral("更多单据点击这里-->"), PageGlyph::MoreBills, bar);
    QToolButton *morePicture = linkButton(QString(), PageGlyph::MoreBills, bar);
    more->setObjectName(QStringLiteral("MoreBillsLink"));
    morePicture->setObjectName(QStringLiteral("MoreBillsPicture"));
    layout->addWidget(more);
    layout->addWidget(morePicture);

    connect(SearchEdit, &QLineEdit::returnPressed, this, [this] {
        NoteQuery query;
        query.noteName = SearchEdit->text();
        OpenNoteQuery(query);
    });
    connect(SearchButton, &QToolButton::clicked, this, &TLumiskMainForm::searchDialog);
    // The text link and the picture next to it open the same page.
    for (QToolButton *button : {more, morePicture})
        connect(button, &QToolButton::clicked, this, [] { DesktopOpener::open(VendorUrl(QStringLiteral("/cs.aspx"))); });
}

void TLumiskMainForm::buildBottomBar(QWidget *bar)
{
    bar->setFixedHeight(kStripHeight);
    FillBackground(bar, QColor(0xEE, 0xF4, 0xFB));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral("如果上面没有您要的单据，扫描件单据或者手机拍照，自己设计或者点击这里上传---> "), bar));
    QToolButton *upload = linkButton(QString(), PageGlyph::Upload, bar);
    upload->setObjectName(QStringLiteral("UploadPicture"));
    upload->setToolTip(QStringLiteral("上传单据"));
    connect(upload, &QToolButton::clicked, this, [] { DesktopOpener::open(VendorUrl(QStringLiteral("/cs_upfile.aspx"))); });
    layout->addWidget(upload);
    layout->addSpacing(12);
    // The scrolling notice takes all the width left over.
    layout->addWidget(new ScrollingNotice(kNotice, bar), 1);
}

void TLumiskMainForm::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // A hidden placeholder; preparePopupMenu never shows it, because its text is in none of its
    // lists.
    PopupMenu1->addAction(QStringLiteral("增加(&A)"))->setVisible(false);
    connect(PopupMenu1->addAction(QStringLiteral("设计")), &QAction::triggered, this,
            [this] { sendOpenForm(MenuId::Designer, ListView1->selectedRefNo()); });
    connect(PopupMenu1->addAction(QStringLiteral("设为常用单据")), &QAction::triggered, this, &TLumiskMainForm::AddToFavourites);
    connect(PopupMenu1->addAction(QStringLiteral("设为默认单据")), &QAction::triggered, this, &TLumiskMainForm::MarkDefault);
    connect(PopupMenu1->addAction(QStringLiteral("更换图标(&C)")), &QAction::triggered, this, &TLumiskMainForm::ChangeIcon);
    connect(PopupMenu1->addAction(QStringLiteral("删除(&D)")), &QAction::triggered, this, &TLumiskMainForm::DeleteIcon);
    connect(PopupMenu1->addAction(QStringLiteral("导出单据格式")), &QAction::triggered, this,
            [this] { ExportOneFormat(CurAdo, this, ListView1->selectedRefNo()); });
    connect(PopupMenu1->addAction(QStringLiteral("导入单据格式")), &QAction::triggered, this, [this] {
        // The guard reloads the current tab even when ImportFormats throws, so imported formats
        // show at once.
        const auto reload = qScopeGuard([this] { OpenListView(m_currentTab); });
        ImportFormats(CurAdo);
    });
    connect(PopupMenu1->addAction(QStringLiteral("导出所有单据(合并)")), &QAction::triggered, this,
            [this] { ExportFormatsMerged(CurAdo, this, shownRefNos()); });
    PopupMenu1->addSeparator();
    connect(PopupMenu1->addAction(QStringLiteral("导出所有单据格式")), &QAction::triggered, this,
            [this] { ExportFormatsToFolder(CurAdo, shownRefNos()); });
}

// Actions are matched by their text here, so a caption changed in buildPopupMenu must change here
// too. Actions named in no list keep whatever visibility they already have.
void TLumiskMainForm::preparePopupMenu()
{
    // The per-format entries and their separator from the previous opening are removed and freed
    // before new ones are added.
    for (QAction *action : std::as_const(m_formatActions)) {
        PopupMenu1->removeAction(action);
        delete action;
    }
    m_formatActions.clear();

    const qint64 refNo = ListView1->selectedRefNo();
    const bool selection = refNo != 0;
    const bool searchTab = m_currentTab == SearchResultTabNo(CurAdo);
    const QStringList withSelection{QStringLiteral("设计"), QStringLiteral("设为常用单据"), QStringLiteral("设为默认单据"),
                                    QStringLiteral("更换图标(&C)"), QStringLiteral("删除(&D)"), QStringLiteral("导出单据格式")};
    for (QAction *action : PopupMenu1->actions()) {
        if (withSelection.contains(action->text()))
            action->setVisible(selection);
        else if (action->text() == QStringLiteral("导出所有单据(合并)"))
            action->setVisible(!selection && searchTab);
        else if (action->text() == QStringLiteral("导入单据格式"))
            action->setVisible(!selection && !searchTab);
    }
    if (!selection)
        return;
    const QList<TemplateFormat> formats = FormatsOfCategory(CurAdo, refNo);
    // A category with one format needs no list. With two or more, each format gets an entry that
    // opens that format directly.
    if (formats.size() <= 1)
        return;
    m_formatActions.append(PopupMenu1->addSeparator());
    for (const TemplateFormat &format : formats) {
        QAction *action = PopupMenu1->addAction(format.noteName);
        action->setData(format.refNo);
        // Copied so the lambda does not depend on the loop variable.
        const qint64 formatRefNo = format.refNo;
        connect(action, &QAction::triggered, this, [this, formatRefNo] { sendOpenForm(MenuId::BillForm, formatRefNo); });
        m_formatActions.append(action);
    }
}

// The tabs again when the tab list changed since they were built (a tab made in the tab
// editor shows as soon as the page is shown again); the current tab stays when it is left.
void TLumiskMainForm::followTabList()
{
    // Compares the visible tabs to the buttons in order, by number and caption. Any difference in
    // count, order or caption triggers a rebuild.
    const QList<UiTab> tabs = VisibleUiTabs(CurAdo);
    bool same = tabs.size() == m_tabButtons.size();
    for (int i = 0; same && i < tabs.size(); ++i)
        same = tabs[i].tabNo == m_tabButtons[i]->tabNo() && tabs[i].caption == m_tabButtons[i]->caption();
    // Before buildTabs has run there is no column to rebuild into.
    if (same || !m_tabColumn)
        return;
    qDeleteAll(m_tabButtons);
    m_tabButtons.clear();
    buildTabs(m_tabColumn);
    // Buttons created after their column is already shown stay hidden until shown explicitly.
    for (TabButton *button : std::as_const(m_tabButtons))
        button->show();
    const bool kept = std::any_of(m_tabButtons.cbegin(), m_tabButtons.cend(),
                                  [this](const TabButton *tab) { return tab->tabNo() == m_currentTab; });
    // Example: if tab 5 was current and is gone, the first remaining tab opens. With no tabs left,
    // m_currentTab is reopened as it is.
    OpenListView(kept || m_tabButtons.isEmpty() ? m_currentTab : m_tabButtons.constFirst()->tabNo());
}

void TLumiskMainForm::buildTabs(QWidget *column)
{
    m_tabColumn = column;
    const QList<UiTab> tabs = VisibleUiTabs(CurAdo);
    for (int i = 0; i < tabs.size(); ++i) {
        auto *button = new TabButton(tabs[i].tabNo, tabs[i].caption, column);
        // Buttons are placed by hand, 50 pixels apart starting at y 50 and 35 high each. The third
        // button (i = 2) sits at y 150.
        button->setGeometry(0, i * 50 + 50, kTabColumnWidth, 35);
        connect(button, &TabButton::clicked, this, &TLumiskMainForm::OpenListView);
        connect(button, &TabButton::iconDropped, this, &TLumiskMainForm::addIconToTab);
        m_tabButtons.append(button);
    }
}

void TLumiskMainForm::OpenListView(int tabNo)
{
    m_currentTab = tabNo;
    for (TabButton *button : std::as_const(m_tabButtons))
        button->setCurrent(button->tabNo() == tabNo);
    ListView1->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    m_icons = TabIcons(CurAdo, tabNo);
    // Icons sharing a file load and scale it only once per tab opening.
    QHash<QString, QIcon> pictures;
    for (const UiIcon &icon : std::as_const(m_icons)) {
        if (!pictures.contains(icon.iconFile))
            pictures.insert(icon.iconFile, iconPicture(icon.iconFile));
        auto *item = new QListWidgetItem(pictures.value(icon.iconFile), icon.caption, ListView1);
        // selectedRefNo, selectIcon and the popup menu all read the format's RefNo from this role.
        item->setData(IconListView::RefNoRole, icon.modId);
        item->setData(IconListView::BareCaptionRole, icon.bareCaption);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setToolTip(icon.caption);
    }
    // The tab comes back at the next start; search results do not.
    if (tabNo != m_storedLastTab && tabNo != SearchResultTabNo(CurAdo)) {
        // The database is written only when the tab differs from the one last stored.
        WriteLastTab(CurAdo, tabNo);
        m_storedLastTab = tabNo;
    }
}

// Selects and scrolls to the first row with a matching RefNo; when no row matches, the selection
// is left as it is.
void TLumiskMainForm::selectIcon(qint64 refNo)
{
    for (int row = 0; row < ListView1->count(); ++row) {
        QListWidgetItem *item = ListView1->item(row);
        if (item->data(IconListView::RefNoRole).toLongLong() == refNo) {
            ListView1->setCurrentItem(item);
            ListView1->scrollToItem(item);
            return;
        }
    }
}

// Lists RefNos in the order of the tab's icons, as the exports receive them.
QList<qint64> TLumiskMainForm::shownRefNos() const
{
    QList<qint64> refNos;
    for (const UiIcon &icon : m_icons)
        refNos.append(icon.modId);
    return refNos;
}

// Only the first selected row is used. The returned pointer points into m_icons and becomes
// invalid at the next OpenListView.
const UiIcon *TLumiskMainForm::selectedIcon() const
{
    const QList<QListWidgetItem *> selected = ListView1->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const int row = ListView1->row(selected.constFirst());
    return row >= 0 && row < m_icons.size() ? &m_icons[row] : nullptr;
}

void TLumiskMainForm::iconSelectionChanged()
{
    const UiIcon *icon = selectedIcon();
    if (!icon) {
        m_lowerPanels->setCurrentWidget(WebPanel);
        return;
    }
    // A picture that is missing or cannot be read leaves the panel white.
    QImage picture;
    const QString file = TemplatePictureFile(CurAdo, icon->modId);
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        try {
            // A CorvaneError from reading the file resets the picture to a null image.
            SetJpegImg(file, picture);
        } catch (const CorvaneError &) {
            picture = QImage();
        }
    }
    PicPanel->setPicture(picture);
    m_lowerPanels->setCurrentWidget(PicPanel);
}

// A positive step grows the lower panel and shrinks the icon area by the same amount. Example:
// sizes 398 and 107 with step 10 become 388 and 117. A result at or below 20, or one reaching the
// total minus the 25 strip height, is ignored.
void TLumiskMainForm::changePictureHeight(int step)
{
    QList<int> sizes = m_splitter->sizes();
    const int height = sizes.value(1) + step;
    if (sizes.size() != 2 || height <= kSmallestLowerPanel || height >= sizes[0] + sizes[1] - kStripHeight)
        return;
    sizes[0] -= step;
    sizes[1] = height;
    m_splitter->setSizes(sizes);
}

// Stores the bare caption, then rebuilds the shown caption from the format count and the default
// flag. The row's text, tooltip and BareCaptionRole are updated so the list matches without
// reloading the tab.
void TLumiskMainForm::storeCaption(int row, const QString &caption)
{
    if (row < 0 || row >= m_icons.size())
        return;
    UiIcon &icon = m_icons[row];
    SetIconCaption(CurAdo, icon.rowId, caption);
    icon.bareCaption = caption;
    icon.caption = ShownIconCaption(caption, icon.formatCount, icon.isDefault);
    QListWidgetItem *item = ListView1->item(row);
    item->setText(icon.caption);
    item->setToolTip(icon.caption);
    item->setData(IconListView::BareCaptionRole, caption);
}

void TLumiskMainForm::sendOpenForm(qint64 menuId, qint64 refNo)
{
    // menuId goes as the first message parameter and the RefNo, packed by PackRefNoParam, as the
    // second.
    SendMessage(MainWindowsHand, RegisterWindowMessage(MsgOpenForm), menuId, PackRefNoParam(refNo));
}

void TLumiskMainForm::openDefaultFormatOf(const QString &kind)
{
    const qint64 refNo = DefaultFormatRefNo(CurAdo, kind);
    // 0 means the kind has no default format, so the user gets a notice instead of an empty form.
    if (refNo == 0) {
        ShowMsgTitled(QStringLiteral("提示"), QStringLiteral("没有定义默认的%1").arg(kind));
        return;
    }
    sendOpenForm(MenuId::BillForm, refNo);
}

void TLumiskMainForm::OpenNoteQuery(const NoteQuery &query)
{
    // The free function runs the query and returns the tab number whose list then opens.
    OpenListView(::OpenNoteQuery(CurAdo, query));
}

void TLumiskMainForm::searchDialog()
{
    NoteQuery query;
    if (GetNoteQuery(CurAdo, this, query))
        OpenNoteQuery(query);
}

// When the format is the selected icon, the new row copies that icon's bare caption and its
// current position in the list. Otherwise those fields keep their defaults.
void TLumiskMainForm::addIconToTab(int tabNo, qint64 refNo)
{
    UiIconRow row;
    row.tabNo = tabNo;
    row.modId = refNo;
    row.menuType = m_menuType;
    if (const UiIcon *icon = selectedIcon(); icon && icon->modId == refNo) {
        row.caption = icon->bareCaption;
        row.position = ListView1->visualItemRect(ListView1->selectedItems().constFirst()).topLeft();
    }
    InsertToUiList(CurAdo, row);
}

void TLumiskMainForm::AddToFavourites()
{
    if (const qint64 refNo = ListView1->selectedRefNo()) {
        addIconToTab(0, refNo);
        // Switches to tab 0 so the newly added icon is seen.
        OpenListView(0);
    }
}

void TLumiskMainForm::MarkDefault()
{
    const qint64 refNo = ListView1->selectedRefNo();
    if (refNo == 0)
        return;
    MarkDefaultCategory(CurAdo, refNo);
    // The marked format is also added to tab 0. The current tab is then reloaded so the shown
    // captions follow the new default flags, and the format is selected again.
    addIconToTab(0, refNo);
    OpenListView(m_currentTab);
    selectIcon(refNo);
}

void TLumiskMainForm::ChangeIcon()
{
    const qint64 refNo = ListView1->selectedRefNo();
    if (refNo == 0)
        return;
    const QString file = GetOpenFileName(ProgramFile(QStringLiteral("icons")), QStringLiteral("bmp"), QStringLiteral("选择图标"),
                                         QStringLiteral("图片文件|*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.ico|所有文件|*.*"));
    if (file.isEmpty())
        return;
    const QImage icon = ChangeTemplateIcon(CurAdo, refNo, file);
    // Updates only the selected row in place, without reloading the tab.
    ListView1->selectedItems().constFirst()->setIcon(QIcon(QPixmap::fromImage(icon)));
}

void TLumiskMainForm::DeleteIcon()
{
    const UiIcon *selected = selectedIcon();
    if (!selected)
        return;
    // Enter keeps the category: its formats and pictures cannot be brought back.
    MessageRequest question;
    question.icon = QMessageBox::Question;
    question.title = QStringLiteral("确认删除");
    question.text = DeleteIconQuestion(CurAdo, m_currentTab, selected->modId);
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::No;
    if (MessageSeam::ask(question) != QMessageBox::Yes)
        return;
    // Copied before the list changes, since selected points into m_icons, which OpenListView
    // replaces.
    const UiIcon icon = *selected;
    delete ListView1->takeItem(ListView1->row(ListView1->selectedItems().constFirst()));
    DeleteUiIcon(CurAdo, m_currentTab, icon.rowId, icon.modId);
    // The tab is rebuilt from the database, so the list shows whatever the delete left.
    OpenListView(m_currentTab);
}

void TLumiskMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs once, on the first show. The call is queued so that it runs after the show has
    // completed.
    if (m_frameFitted)
        return;
    m_frameFitted = true;
    QMetaObject::invokeMethod(this, &TLumiskMainForm::fillFrame, Qt::QueuedConnection);
}

void TLumiskMainForm::fillFrame()
{
    // Inside the main window the page has no frame of its own and fills the whole area.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!frame)
        return;
    // The flags are changed while the frame is not maximized, so no window buttons of it are
    // left in the main window's menu bar.
    frame->showNormal();
    frame->setWindowFlags(Qt::FramelessWindowHint);
    frame->showMaximized();
}

void TLumiskMainForm::WndProc(const WindowMessage &message)
{
    // Each message the page knows is handled here, and the base receiver still sees every message
    // afterwards.
    if (IsMessage(message, MsgCloseForm)) {
        close();
    } else if (IsMessage(message, MsgMainPagePopupMenu)) {
        // WParam carries the menu id of the form to open.
        sendOpenForm(message.WParam, 0);
    } else if (IsMessage(message, MsgRefreshMainPage)) {
        // Tabs are checked first, then the current tab reloads and the icon whose RefNo is in
        // LParam is selected.
        followTabList();
        OpenListView(m_currentTab);
        selectIcon(message.LParam);
    } else if (IsMessage(message, MsgOnFormActive)) {
        // On activation only the tab list is checked; followTabList reloads the icons itself only
        // when the tabs changed.
        followTabList();
    } else if (IsMessage(message, MsgNetworkUp)) {
        WebPanel->reload();
    }
    MessageReceiver::WndProc(message);
}
