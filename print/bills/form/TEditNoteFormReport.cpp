// The bill form's 打印: the bill handed to the report list for a free-form report.
#include "bills/form/TEditNoteForm.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/globals/PubDm.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/report/TRepListForm.h"

#include <optional>

void TEditNoteForm::FrPrintBtnClick()
{
    const DataField *refNo = QueryHea->isActive() ? QueryHea->findField(QStringLiteral("RefNo")) : nullptr;
    if (!refNo || refNo->asString().trimmed().isEmpty()) {
        ShowMsgHint(QStringLiteral("空单据不能打印"));
        return;
    }
    // Every stock kind prints through the one list, under the same names.
    QList<DataSet *> dataSets{QueryHea};
    QStringList aliases{QStringLiteral("出货单")};
    if (!m_grids.isEmpty()) {
        dataSets.append(m_grids.first().query);
        aliases.append(QStringLiteral("出货单明细"));
    }
    std::optional<TRepListForm> list;
    {
        // The data sets belong to this form: the list takes them while it is made, nothing else can.
        const auto name = sToPrintFormName.offer(QStringLiteral("出货单打印"));
        const auto sets = arrToPrintDataSet.offer(dataSets);
        const auto names = arrToPrintDataSetAlias.offer(aliases);
        list.emplace(this);
    }
    list->exec();
}
