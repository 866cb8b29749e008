#include "bills/form/detail/DetailCellDelegate.h"

#include "core/errors/CorvaneError.h"
#include "gui/dialogs/MessageBoxes.h"

#include <QAbstractItemModel>
#include <QMetaProperty>
#include <QWidget>

void DetailCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QByteArray property = editor->metaObject()->userProperty().name();
    if (!property.isEmpty()) {
        const QString typed = editor->property(property.constData()).toString();
        if (typed == model->data(index, Qt::EditRole).toString())
            return;
    }
    try {
        QStyledItemDelegate::setModelData(editor, model, index);
    } catch (const CorvaneError &error) {
        // The line keeps what it had (the model put it back); the clerk hears why.
        ShowMsgHint(error.message());
    }
}
