/*
 * Fills a DataGrid's pop-up menu with the shared items chosen by flags, each acting on the grid it
 * was added to, and saves a grid's layout with a warning when writing fails.
 */
#include "gui/grid/GridMenu.h"

#include "gui/dialogs/MessageBoxes.h"
#include "gui/export/DataSetExport.h"
#include "gui/grid/DataGrid.h"
#include "gui/grid/GridRoutines.h"

#include <QDir>
#include <QMenu>

void AddGridMenuItems(DataGrid *grid, GridMenuItems items)
{
    QMenu *menu = grid->popupMenu();
    if (items.testFlag(GridMenuItem::ExportToExcel)) {
        QAction *action = menu->addAction(QStringLiteral("将表格中数据转入Excel"), grid, [grid] {
            // Export does nothing when the grid has no data set at the moment of the click.
            if (grid->dataSet())
                DataSetExportToExcel(*grid->dataSet(), QString());
        });
        // The status tip repeats the item's own text.
        action->setStatusTip(action->text());
    }
    if (items.testFlag(GridMenuItem::ChooseColumns)) {
        QAction *action = menu->addAction(QStringLiteral("设置表格显示"), grid, [grid] { SetDbColumnVisible(grid); });
        action->setStatusTip(QStringLiteral("设置表格中哪些栏位显示或不显示"));
    }
    if (items.testFlag(GridMenuItem::SaveLayout)) {
        QAction *action = menu->addAction(QStringLiteral("保存显示设置"), grid, [grid] { SaveGridLayoutSaying(grid); });
        action->setStatusTip(QStringLiteral("保存当前的表格显示设置"));
    }
}

void SaveGridLayoutSaying(const DataGrid *grid)
{
    // saveLayout writes to its default path, and the warning names that same path.
    if (!grid->saveLayout())
        ShowMsgWarn(QStringLiteral("保存显示设置失败：不能写入文件%1").arg(QDir::toNativeSeparators(GridLayoutFilePath())));
}
