/*
 * An item delegate for a DataGrid that limits a line edit to the text length declared for the
 * field's database column before the cell's value is put into it.
 */
#include "gui/grid/DeclaredLengthDelegate.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/TableCatalog.h"
#include "gui/grid/DataGrid.h"

#include <QLineEdit>

namespace {

// Finds the field's origin column among the table's catalog columns, name case ignored; 0 means no
// limit: no set, no table name, no origin column, or no match.
int declaredLength(const DataField &field)
{
    const DataSet *set = field.dataSet();
    if (!set || set->tableName().isEmpty() || field.originColumn().isEmpty())
        return 0;
    for (const TableColumn &column : TableColumns(set->connection(), set->tableName()))
        if (column.name.compare(field.originColumn(), Qt::CaseInsensitive) == 0)
            return DeclaredTextLength(column.declaredType);
    return 0;
}

} // namespace

DeclaredLengthDelegate::DeclaredLengthDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void DeclaredLengthDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    const DataField *field = m_grid->fieldOfColumn(index.column());
    if (edit && field) {
        if (const int length = declaredLength(*field); length > 0) {
            // The limit before the text: a line edit cuts what is longer than its limit.
            const int stored = int(index.data(Qt::EditRole).toString().size());
            // Example: a declared length of 10 and a stored value of 12 characters give a limit of
            // 12, so the stored text is not cut when loaded.
            edit->setMaxLength(qMax(length, stored));
        }
    }
    QStyledItemDelegate::setEditorData(editor, index);
}
