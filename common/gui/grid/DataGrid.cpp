/*
 * A QTableView that shows a DataSet through the model of a DataGridLink, with a SortMarkerHeader
 * for titles and a GridFooter drawn under the rows. A title click goes through clickTitle to new
 * sort markers, and its sortMarkingChanged signal re-sorts the set while keeping the current
 * bookmark. Layouts are kept by field name: applyGridLayout stores one as pending, and
 * applyPendingLayout uses it once the model has columns, and again after each model reset if a
 * layout is pending; gridLayout reads it back, taking the widths of hidden columns from
 * m_hiddenWidths. The set's figures are held from setDataSet or a row reset until the next
 * viewport paint or hide, and updateGeometries carves the footer's row out of the viewport.
 */
#include "gui/grid/DataGrid.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/DataSetTableModel.h"
#include "core/dataset/SortText.h"
#include "gui/dataaware/DataGridLink.h"
#include "gui/dbfun/DbGridColumns.h"
#include "gui/grid/GridFooter.h"
#include "gui/grid/LayoutFileReadWarning.h"
#include "gui/grid/SortMarkerHeader.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>

namespace {
// Height in pixels of the footer row, taken from the bottom of the viewport as its lower margin in
// updateGeometries.
constexpr int kFooterHeight = 22;
}

// The header is made here and installed in place of the table view's own, so m_header is the
// horizontal header for the grid's whole life.
DataGrid::DataGrid(QWidget *parent) : QTableView(parent), m_header(new SortMarkerHeader(this))
{
    setHorizontalHeader(m_header);
    // The footer starts hidden; setFooterItems shows it only when there are items, and
    // updateGeometries places it only while it is not hidden.
    m_footer = new GridFooter(this);
    m_footer->hide();
    // Ctrl is read from the keyboard state at the moment of the click: held, the column is added
    // to the markers, otherwise it is marked alone.
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int column) {
        clickTitle(column, QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
    });
    // Every marker change from a click re-sorts the data set; setSortMarkers alone emits nothing,
    // so markers restored from a layout are shown without sorting.
    connect(this, &DataGrid::sortMarkingChanged, this, &DataGrid::sortDataSetByMarkers);
    // The footer is a separate child widget, so horizontal scrolling of the viewport repaints it
    // explicitly.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    setSelectionMode(QAbstractItemView::SingleSelection);  // screens that pick several rows say so
    // Starts in browse mode; setOptions later switches edit triggers, titles, indicator, lines and
    // selection behaviour together.
    setOptions(DBGridBrowseMode);
}

DataGrid::~DataGrid()
{
    // A set whose figures are still held is released, so it is not left waiting for a paint from a
    // grid that is gone.
    releaseHeldFigures();
}

// Turning this off clears any selection already standing; the flag itself reaches a link only when
// setDataSet next builds one.
void DataGrid::setCurrentRowSelects(bool selects)
{
    m_currentRowSelects = selects;
    if (!selects && selectionModel())
        selectionModel()->clearSelection();
}

// Order matters: figures held for the old set are released, the old link is deleted and the old
// set's connections to this grid are cut before the new set is taken.
void DataGrid::setDataSet(DataSet *dataSet)
{
    releaseHeldFigures();
    delete m_link;
    // If the old set was already destroyed the QPointer reads null and there is nothing to
    // disconnect.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (!dataSet) {
        // With no set the view has no model; m_link is already gone, so tableModel returns null.
        setModel(nullptr);
        return;
    }
    // The model and the footer ask for the figures of a long list at once: they are worked out
    // once the rows are on the screen.
    holdFiguresUntilPainted();
    // Each reset of the set's rows holds the figures again until the next paint.
    connect(dataSet, &DataSet::rowsAboutToBeReset, this, &DataGrid::holdFiguresUntilPainted);
    m_link = new DataGridLink(this, dataSet, m_currentRowSelects);
    // Every column shown, in the set's order, at the default width: the header keeps its
    // sections by position across models, so what the last set had hidden, moved or widened at
    // a place would fall on whatever column of this one stands there.
    m_hiddenWidths.clear();
    for (int column = 0; column < m_header->count(); ++column) {
        m_header->setSectionHidden(column, false);
        m_header->resizeSection(column, m_header->defaultSectionSize());
        // A visual index different from the logical one means the section was moved; going left to
        // right, places 0 to column-1 already hold their own columns, so one move puts this one
        // back in model order.
        if (m_header->visualIndex(column) != column)
            m_header->moveSection(m_header->visualIndex(column), column);
    }
    // Each model reset re-applies a layout still pending, such as one given before the model had
    // columns.
    connect(tableModel(), &QAbstractItemModel::modelReset, this, &DataGrid::applyPendingLayout);
    // All these set signals lead to followData, which refreshes the footer only when it has items.
    for (auto signal : {&DataSet::rowsReset, &DataSet::afterPost, &DataSet::figuresKnown})
        connect(dataSet, signal, this, &DataGrid::followData);
    connect(dataSet, &DataSet::rowInserted, this, &DataGrid::followData);
    connect(dataSet, &DataSet::rowRemoved, this, &DataGrid::followData);
    connect(dataSet, &DataSet::rowChanged, this, &DataGrid::followData);
    connect(dataSet, &DataSet::fieldChanged, this, &DataGrid::followData);
    // A layout applied before this set arrived is used now if the model already has columns;
    // otherwise the modelReset connection picks it up.
    applyPendingLayout();
    followData();
}

DataSet *DataGrid::dataSet() const
{
    return m_dataSet;
}

DataSetTableModel *DataGrid::tableModel() const
{
    // With no link, either because no set is shown or because the QPointer went null when the link
    // was destroyed, there is no model.
    return m_link ? m_link->model() : nullptr;
}

DataField *DataGrid::fieldOfColumn(int column) const
{
    return tableModel() ? tableModel()->fieldAt(column) : nullptr;
}

int DataGrid::columnOfField(const QString &fieldName) const
{
    return GetColumnByFieldName(this, fieldName);
}

void DataGrid::followData()
{
    // A footer with no items is hidden, so it is not recomputed on each data change.
    if (!m_footer->items().isEmpty())
        m_footer->refresh();
}

// A list on the screen is painted before its figures are worked out (they walk the whole
// statement); a grid that is not shown holds nothing.
void DataGrid::holdFiguresUntilPainted()
{
    // Held at most once: while already held, with no set, or on a grid not visible nothing
    // happens, so holdFigures and releaseFigures stay paired.
    if (m_figuresHeld || !m_dataSet || !isVisible())
        return;
    // Remembers which set was held, so the release goes to that set even after setDataSet has
    // moved on to another.
    m_figuresHeld = m_dataSet;
    m_figuresHeld->holdFigures();
}

void DataGrid::releaseHeldFigures()
{
    if (DataSet *held = m_figuresHeld) {
        // Cleared before releaseFigures is called, so anything the release sets off that reaches
        // this method again finds nothing to release.
        m_figuresHeld = nullptr;
        held->releaseFigures();
    }
}

bool DataGrid::viewportEvent(QEvent *event)
{
    // The base handling runs first, so the release comes after the rows are painted; every paint
    // calls it, and with nothing held it does nothing.
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Paint)
        releaseHeldFigures();
    return handled;
}

void DataGrid::hideEvent(QHideEvent *event)
{
    // No paint comes while hidden: the figures are not held back for one.
    releaseHeldFigures();
    QTableView::hideEvent(event);
}

// ---- options -----------------------------------------------------------------------------

void DataGrid::setOptions(GridOptions options)
{
    m_options = options;
    // No Editing flag means no edit trigger at all; with it, a double click, the edit key, any key
    // or a click on a selected cell starts editing.
    setEditTriggers(options.testFlag(GridOption::Editing)
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                        : QAbstractItemView::NoEditTriggers);
    m_header->setVisible(options.testFlag(GridOption::Titles));
    verticalHeader()->setVisible(options.testFlag(GridOption::Indicator));
    // Without ColumnResize the titles are Fixed and the user cannot drag widths; code such as
    // applyPendingLayout still resizes them.
    m_header->setSectionResizeMode(options.testFlag(GridOption::ColumnResize) ? QHeaderView::Interactive
                                                                               : QHeaderView::Fixed);
    setShowGrid(options.testFlag(GridOption::Lines));
    setTabKeyNavigation(options.testFlag(GridOption::TabMovesCells));
    setSelectionBehavior(options.testFlag(GridOption::RowSelect) ? QAbstractItemView::SelectRows
                                                                  : QAbstractItemView::SelectItems);
}

void DataGrid::setTitleHeight(int height)
{
    m_header->setFixedHeight(height);
}

// ---- sort markers ------------------------------------------------------------------------

void DataGrid::setSortMarkers(const QList<SortMarker> &markers)
{
    m_header->setMarkers(markers);
}

const QList<SortMarker> &DataGrid::sortMarkers() const
{
    return m_header->markers();
}

bool DataGrid::isColumnSortable(int column) const
{
    const DataField *field = fieldOfColumn(column);
    // Columns without a field and Blob fields cannot be sorted, so clickTitle ignores them.
    return field && field->kind() != FieldKind::Blob;
}

QList<SortMarker> DataGrid::markersOfSortText(const QString &sortText) const
{
    QList<SortMarker> markers;
    // Example: items NAME DESC, Code, name over a grid with NAME and CODE columns give NAME
    // descending then CODE ascending; the later name is dropped as already known, case ignored. An
    // item whose column yields no field is dropped.
    for (const SortItem &item : parseSortText(sortText)) {
        const DataField *field = fieldOfColumn(columnOfField(item.field));
        const bool known = std::any_of(markers.cbegin(), markers.cend(), [&](const SortMarker &marker) {
            // The marker takes the field's own name, not the spelling in the sort text, so every
            // later comparison meets one spelling.
            return field && marker.field.compare(field->name(), Qt::CaseInsensitive) == 0;
        });
        if (field && !known)
            markers.append({field->name(), item.descending});
    }
    return markers;
}

void DataGrid::clickTitle(int column, bool adding)
{
    // Nothing happens while marking is off, on an unsortable column, or while the set is editing,
    // so the set is not re-sorted during an edit.
    if (!m_sortMarking || !isColumnSortable(column) || (m_dataSet && m_dataSet->isEditing()))
        return;
    // fieldOfColumn is not null here because isColumnSortable has just checked it.
    setSortMarkers(ClickSortMarker(sortMarkers(), fieldOfColumn(column)->name(), adding));
    Q_EMIT sortMarkingChanged();
}

void DataGrid::sortDataSetByMarkers()
{
    if (!m_dataSet || !m_dataSet->isActive())
        return;
    // The current row is bookmarked before setSort and returned to after it, so the user stays on
    // the same row although its position may change.
    const Bookmark current = m_dataSet->bookmark();
    m_dataSet->setSort(SortTextOfMarkers(sortMarkers()));
    m_dataSet->gotoBookmark(current);
}

// ---- footer and columns ------------------------------------------------------------------

void DataGrid::setFooterItems(const QList<FooterItem> &items)
{
    m_footer->setItems(items);
    m_footer->setVisible(!items.isEmpty());
    // Run at once so a footer just shown gets its place under the rows.
    updateGeometries();
}

bool DataGrid::isColumnVisible(int column) const
{
    // Columns out of the header's range count as not visible.
    return column >= 0 && column < m_header->count() && !m_header->isSectionHidden(column);
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    const DataField *field = fieldOfColumn(column);
    // No field, or already in the asked state: nothing changes, so the width recorded at the first
    // hide is not overwritten by a second one.
    if (!field || visible == isColumnVisible(column))
        return;
    // A hidden section tells no width; the layout keeps the one it had.
    if (!visible)
        m_hiddenWidths.insert(field->name().toCaseFolded(), m_header->sectionSize(column));
    m_header->setSectionHidden(column, !visible);
}

void DataGrid::updateGeometries()
{
    // The table view lays out its headers and gives the viewport all the room below the
    // titles; the footer takes its row back from the bottom. Nested calls come from our own
    // margin change and have nothing more to do.
    if (m_layingOut)
        return;
    m_layingOut = true;
    QTableView::updateGeometries();
    // Not isVisible(): while the grid's screen is hidden behind another tab the footer still
    // needs its place, or it comes back wherever it last stood.
    if (!m_footer->isHidden()) {
        const QMargins margins = viewportMargins();
        // Example: with a left margin of 30 for the row indicator, the bottom margin becomes 22
        // and the footer runs from 30 left of the viewport to its right edge, starting on the
        // first pixel under the viewport, 22 high.
        setViewportMargins(margins.left(), margins.top(), margins.right(), kFooterHeight);
        const QRect area = viewport()->geometry();
        m_footer->setGeometry(area.left() - margins.left(), area.bottom() + 1, area.width() + margins.left(),
                              kFooterHeight);
        if (!verticalHeader()->isHidden())
            verticalHeader()->setGeometry(area.left() - margins.left(), area.top(), margins.left(), area.height());
        // Runs after the base layout has just set the scroll range, so it corrects that range.
        fitVerticalScrollRange();
        m_footer->update();
    }
    m_layingOut = false;
}

void DataGrid::fitVerticalScrollRange()
{
    // The range the table view set counted the footer's row as room for rows.
    if (verticalScrollMode() != QAbstractItemView::ScrollPerItem)
        return;
    const QHeaderView *rows = verticalHeader();
    const int room = viewport()->height();
    int fitting = 0;
    int used = 0;
    // Counts, from the last row upward, how many whole visible rows fit; hidden rows take no room.
    // Example: a viewport 100 high with rows of 22 holds 4 rows using 88, since a fifth would make
    // 110.
    for (int visual = rows->count() - 1; visual >= 0; --visual) {
        const int logical = rows->logicalIndex(visual);
        if (rows->isSectionHidden(logical))
            continue;
        used += rows->sectionSize(logical);
        if (used > room)
            break;
        ++fitting;
    }
    // Example continued: 50 rows give range 0 to 46 and page step 4, so the last scroll value
    // shows the last four rows whole.
    verticalScrollBar()->setRange(0, qMax(0, rows->count() - fitting));
    // The page step stays at least 1 even when not one row fits.
    verticalScrollBar()->setPageStep(qMax(1, fitting));
}

// ---- layout ------------------------------------------------------------------------------

GridLayout DataGrid::gridLayout() const
{
    GridLayout layout;
    // Columns are read in visual order, so the layout keeps the order on screen; columns without a
    // field are skipped.
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int column = m_header->logicalIndex(visual);
        const DataField *field = fieldOfColumn(column);
        if (!field)
            continue;
        const bool hidden = m_header->isSectionHidden(column);
        // A hidden column's width comes from m_hiddenWidths, or the default section size when none
        // was recorded for its field.
        const int width = hidden ? m_hiddenWidths.value(field->name().toCaseFolded(), m_header->defaultSectionSize())
                                 : m_header->sectionSize(column);
        layout.columns.append({field->name(), width, !hidden});
    }
    layout.sortText = SortTextOfMarkers(sortMarkers());
    layout.rowHeight = verticalHeader()->defaultSectionSize();
    return layout;
}

void DataGrid::applyGridLayout(const GridLayout &layout)
{
    // Stored as pending first, so a layout given before the model has columns is not lost.
    m_pendingLayout = layout;
    applyPendingLayout();
}

void DataGrid::applyPendingLayout()
{
    // Without a pending layout, or before the model has columns, nothing is done and the layout
    // stays pending for the next modelReset.
    if (!m_pendingLayout || !tableModel() || tableModel()->columnCount() == 0)
        return;
    const GridLayout layout = *m_pendingLayout;
    // Cleared before it is applied, so it is used once; a later modelReset applies a layout only
    // if applyGridLayout has stored a new one.
    m_pendingLayout.reset();
    int place = 0;
    for (const GridColumnLayout &saved : layout.columns) {
        const int column = columnOfField(saved.field);
        if (column < 0)
            continue;
        // Saved columns take places 0, 1, 2 and on in saved order, pushing fields not in the
        // layout after them; saved fields the grid lacks take no place.
        m_header->moveSection(m_header->visualIndex(column), place++);
        // Shown before resizing, because a hidden section has no size to set, then hidden again if
        // saved hidden; hiding through setColumnVisible records the saved width in m_hiddenWidths.
        setColumnVisible(column, true);
        // A width of zero or less keeps the current one; the same holds for the row height below.
        if (saved.width > 0)
            m_header->resizeSection(column, saved.width);
        setColumnVisible(column, saved.visible);
    }
    if (layout.rowHeight > 0)
        verticalHeader()->setDefaultSectionSize(layout.rowHeight);
    // Only the markers are set and sortMarkingChanged is not emitted, so the data set is not
    // re-sorted here.
    setSortMarkers(markersOfSortText(layout.sortText));
}

bool DataGrid::restoreLayout(const QString &path)
{
    const SavedGridLayout saved = LoadGridLayout(path, m_layoutSection);
    // Called after every load, so a file that reads well again clears its earlier warning.
    FollowLayoutFileRead(path, saved.unreadable);
    if (saved.layout)
        applyGridLayout(*saved.layout);
    // True only when a layout was found; it has then been applied or left pending.
    return saved.layout.has_value();
}

bool DataGrid::saveLayout(const QString &path) const
{
    return SaveGridLayout(path, m_layoutSection, gridLayout());
}

// ---- pop-up menu -------------------------------------------------------------------------

QMenu *DataGrid::popupMenu()
{
    // Made on first request, with the grid as its parent.
    if (!m_menu)
        m_menu = new QMenu(this);
    return m_menu;
}

void DataGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // A menu never asked for, or one with no actions, shows nothing.
    if (m_menu && !m_menu->isEmpty())
        m_menu->popup(event->globalPos());
}
