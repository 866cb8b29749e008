/*
 * Builds each kind of SpreadsheetError with its message for the user. formatFault shares the
 * Damaged reason with damaged and differs only in wording.
 */
#include "core/spreadsheet/SpreadsheetError.h"

#include "core/spreadsheet/SheetData.h"

#include <QDir>

SpreadsheetError SpreadsheetError::unreadable(const QString &path)
{
    return {Reason::Unreadable, QStringLiteral("无法打开文件%1").arg(QDir::toNativeSeparators(path))};
}

SpreadsheetError SpreadsheetError::notSpreadsheet()
{
    return {Reason::NotSpreadsheet, QStringLiteral("文件不是有效的Excel文件")};
}

SpreadsheetError SpreadsheetError::damaged()
{
    return {Reason::Damaged, QStringLiteral("Excel文件已损坏，无法读取")};
}

SpreadsheetError SpreadsheetError::protectedFile()
{
    return {Reason::Protected, QStringLiteral("Excel文件设有密码，无法读取")};
}

SpreadsheetError SpreadsheetError::missingSheet(const QString &name)
{
    return {Reason::MissingSheet, QStringLiteral("找不到工作表%1").arg(name)};
}

SpreadsheetError SpreadsheetError::tooLarge()
{
    // The limits in the message come from SheetData's own constants, so they match what the reader
    // enforces.
    return {Reason::TooLarge, QStringLiteral("Excel文件过大，无法读取（最多%1行、%2列、%3个单元格）")
                                  .arg(SheetData::kMaxRows).arg(SheetData::kMaxColumns).arg(SheetData::kMaxCells)};
}

SpreadsheetError SpreadsheetError::formatFault()
{
    return {Reason::Damaged, QStringLiteral("文件格式错误")};
}

SpreadsheetError SpreadsheetError::uncalculated(int row, int column)
{
    QString letters;
    // Column letters in base 26 without a zero digit. Column 27 gives n = 28, so 'B' first (27 %
    // 26 = 1), then n = 1 puts 'A' in front, giving "AB". The row is shown from 1.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return {Reason::Uncalculated,
            QStringLiteral("单元格%1%2的公式没有计算结果，请用电子表格程序打开、保存后再导入").arg(letters).arg(row + 1)};
}
