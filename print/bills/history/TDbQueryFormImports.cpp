// The history query's imports: a spreadsheet into the shown kind, a shop's orders into waybills.
#include "bills/history/HistoryKind.h"
#include "bills/history/ShopOrderImport.h"
#include "bills/history/TDbQueryForm.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/errors/CorvaneError.h"
#include "core/globals/PubDm.h"
#include "core/import/SheetImportError.h"
#include "gui/dbfun/ReadExcel.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/dialogs/MessageSeam.h"
#include "gui/progress/TProcStepForm.h"

#include <QDate>

#include <algorithm>

namespace {

void tellInBoxCaptioned(const QString &text)
{
    MessageSeam::ask({QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::Ok, QMessageBox::Ok});
}

}  // namespace

void TDbQueryForm::showBills(const QList<qint64> &refNos)
{
    if (refNos.isEmpty())
        return;
    // An import draws its numbers in one transaction: they follow one another.
    const auto [first, last] = std::minmax_element(refNos.cbegin(), refNos.cend());
    openQuery(m_table, m_kindWord, m_detailTable,
              {QStringLiteral("cast(a.RefNo as integer) between ? and ?"), {*first, *last}});
}

void TDbQueryForm::importSheet()
{
    if (m_kind == kStockHistoryKind || m_table.isEmpty())
        return;
    // A detail list shows one row per line item: a bill imported here would have no lines, so
    // this list could never show it, and a sheet of lines would become one bill per line.
    if (!m_detailTable.isEmpty()) {
        const int billKind = HistoryKindOfWord(m_kinds, m_kindWord);
        const QString billList = billKind < 0 ? m_kindWord : m_kinds.at(billKind).caption;
        ShowMsgWarn(QStringLiteral("“%1”列出的是单据中的货品，不能在这里导入单据。请切换到“%2”后再导入："
                                   "文件的第一个工作表应名为“%3”，第一行写列名，从第二行起每行一张单据")
                        .arg(m_kinds.at(m_kind).caption, billList, m_kindWord));
        return;
    }
    const QString file = GetOpenFileName(QString(), QStringLiteral("XLS"), QStringLiteral("选择导入的文件"),
                                         QStringLiteral("Excel文件|*.xls;*.XLS;*.xlsx;*.XLSX"));
    if (file.isEmpty())
        return;
    // A sheet this list exported is headed by the titles it shows: they read back as their columns.
    QHash<QString, QString> columnOfTitle;
    for (const DataField *field : m_rows->fields())
        if (field->hasDisplayLabel())
            columnOfTitle.insert(field->displayLabel(), field->name());
    qint64 first = 0;
    // A long sheet shows how far it has come; a short one ends before the first step.
    TProcStepForm progress(this);
    progress.SetMax(100);
    BillSheetImport headers;
    const int imported = ReadExcel(
        CurAdo, m_kindWord, m_table, file, first, columnOfTitle, {},
        [&progress](int rows) {
            if (!progress.isVisible())
                progress.StartShow();
            progress.IncStep(QStringLiteral("已读入%1行").arg(rows));
        },
        &headers);
    progress.EndShow();
    if (imported < 0) {
        ShowMsgWarn(QStringLiteral("读数据失败"));
        return;
    }
    if (imported == 0) {
        // A header without rows; a missing default format has said so already.
        if (!headers.takenHeaders.isEmpty())
            ShowMsgHint(QStringLiteral("文件中只有表头，没有可以导入的数据"));
        return;
    }
    ShowMsgHint(ImportedColumnsText(imported, headers));
    QList<qint64> refNos;
    for (int i = 0; i < imported; ++i)
        refNos.append(first + i);
    showBills(refNos);
}

void TDbQueryForm::importShopOrders()
{
    const QString path = GetOpenFileName(QString(), QStringLiteral("csv"), QStringLiteral("选择导入的文件"),
                                         QStringLiteral("订单文件|*.csv;*.CSV"));
    if (path.isEmpty())
        return;
    ShopOrderImport result;
    try {
        const ShopOrderFile orders = ReadShopOrderFile(path);
        if (orders.header.isEmpty() || orders.orders.isEmpty())
            return;
        TProcStepForm progress(this);
        progress.SetMax(int(orders.orders.size()) + 1);
        progress.StartShow();
        try {
            result = ImportShopOrders(CurAdo, orders, QDate::currentDate(), [&progress](int order, int count) {
                progress.IncStep(QStringLiteral("读入：%1/%2").arg(order).arg(count));
            });
        } catch (...) {
            progress.EndShow();
            throw;
        }
        progress.EndShow();
    } catch (const SheetImportError &error) {
        if (error.reason() == SheetImportError::Reason::NoDefaultFormat)
            tellInBoxCaptioned(error.message());
        else
            ShowMsgWarn(error.message());
        return;
    } catch (const CorvaneError &error) {
        ShowMsgWarn(error.message());
        return;
    }
    ShowMsgHint(QStringLiteral("共读入%1条数据！").arg(result.ordersRead));
    tellInBoxCaptioned(QStringLiteral("导入%1条数据").arg(result.refNos.size()));
    m_kindWord = QStringLiteral("快递单");
    // The list shows exactly the waybills this import made: none when every order was there.
    if (result.refNos.isEmpty())
        openEmpty();
    else
        showBills(result.refNos);
}
