/*
 * Wraps ImportBillSheet for the screens. A successful import hands back its row count, and sets
 * firstNumber and, when asked, the header lists. A spreadsheet or sheet error is shown as a
 * warning and becomes a return code instead. ImportedColumnsText builds the closing message from
 * those same header lists.
 */
#include "gui/dbfun/ReadExcel.h"

#include "core/import/BillSheetImport.h"
#include "core/import/SheetImportError.h"
#include "core/spreadsheet/SpreadsheetError.h"
#include "gui/dialogs/MessageBoxes.h"

int ReadExcel(const QSqlDatabase &db, const QString &kind, const QString &table, const QString &fileName,
              qint64 &firstNumber, const QHash<QString, QString> &columnOfTitle, const QStringList &keptColumns,
              const ImportProgress &progress, BillSheetImport *headers)
{
    try {
        const BillSheetImport imported = ImportBillSheet(db, kind, table, fileName, columnOfTitle, keptColumns, progress);
        firstNumber = imported.firstNumber;
        if (headers)
            *headers = imported;
        return imported.rows;
    } catch (const SpreadsheetError &error) {
        ShowMsgWarn(error.message()); // why the file was not read: a limit, a formula without result...
        return -1;
    } catch (const SheetImportError &error) {
        ShowMsgWarn(error.message());
        // Only a missing default format gives 0, so a caller can tell it apart from a failed read;
        // every other sheet error gives -1, as an unreadable file does.
        return error.reason() == SheetImportError::Reason::NoDefaultFormat ? 0 : -1;
    }
}

QString ImportedColumnsText(int rows, const BillSheetImport &headers)
{
    QString text = QStringLiteral("共读入%1条数据").arg(rows);
    const QString separator = QStringLiteral("、");
    if (!headers.takenHeaders.isEmpty())
        text += QStringLiteral("\n导入的列：") + headers.takenHeaders.join(separator);
    if (!headers.skippedHeaders.isEmpty())
        text += QStringLiteral("\n未导入的列：") + headers.skippedHeaders.join(separator)
                + QStringLiteral("（不是这种数据的栏目，或由程序自己填写）");
    return text;
}
