/*
 * Opens an .xls with libfreexl for sheet names and cell values. The same constructor also parses
 * the file's workbook stream for formula results, which libfreexl leaves out. readSheet reads
 * every cell within the sheet's dimensions, then fills only the still-empty positions from the
 * matching formula sheet. After a successful open the handle is closed on every constructor
 * failure, and by the destructor otherwise.
 */
#include "core/spreadsheet/XlsWorkbook.h"

#include "core/spreadsheet/CompoundFileStream.h"
#include "core/spreadsheet/SpreadsheetError.h"

#include <QFile>

#include <freexl.h>

namespace {
SpreadsheetError errorOfOpen(int code, const QString &path)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return SpreadsheetError::unreadable(path);
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return SpreadsheetError::notSpreadsheet(); // a compound file of another program
    default:
        return SpreadsheetError::damaged();
    }
}

SheetCell cellOf(const FreeXL_CellValue &value)
{
    // libfreexl hands dates and times over as text, so they are parsed back with its fixed
    // layouts. A text that does not parse gives an invalid QDate, QDateTime or QTime.
    const auto text = [&value] { return QString::fromUtf8(value.value.text_value); };
    switch (value.type) {
    case FREEXL_CELL_INT:
        return SheetCell::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return SheetCell::number(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return SheetCell::text(text());
    case FREEXL_CELL_DATE:
        return SheetCell::date(QDate::fromString(text(), Qt::ISODate));
    case FREEXL_CELL_DATETIME:
        return SheetCell::dateTime(QDateTime::fromString(text(), QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    case FREEXL_CELL_TIME:
        return SheetCell::time(QTime::fromString(text(), QStringLiteral("hh:mm:ss")));
    default:
        // Null cells and any other type become a default SheetCell.
        return {};
    }
}
QList<XlsFormulaSheet> formulaResults(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SpreadsheetError::unreadable(path);
    const QByteArray bytes = file.readAll();
    // A read that stops early counts as unreadable rather than passing a truncated stream to the
    // parser.
    if (file.error() != QFileDevice::NoError)
        throw SpreadsheetError::unreadable(path);
    std::optional<QByteArray> stream = ReadCompoundFileStream(bytes, QStringLiteral("Workbook"));
    if (!stream)
        stream = ReadCompoundFileStream(bytes, QStringLiteral("Book")); // Excel 5 and 95
    if (!stream)
        throw SpreadsheetError::notSpreadsheet();
    return ReadXlsFormulaResults(*stream);
}
} // namespace

XlsWorkbook::XlsWorkbook(const QString &path)
{
    const int opened = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    if (opened != FREEXL_OK)
        throw errorOfOpen(opened, path); // a failed open hands back no handle to close
    unsigned int value = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value == FREEXL_BIFF_OBFUSCATED) {
        // A throwing constructor runs no destructor, so each failure from here on closes the
        // handle itself.
        freexl_close(m_handle);
        throw SpreadsheetError::protectedFile();
    }
    unsigned int count = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        freexl_close(m_handle);
        throw SpreadsheetError::damaged();
    }
    for (unsigned int i = 0; i < count; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name) != FREEXL_OK) {
            freexl_close(m_handle);
            throw SpreadsheetError::damaged();
        }
        m_sheetNames << QString::fromUtf8(name);
    }
    // formulaResults reads the file again on its own, and its exceptions close the handle before
    // passing on.
    try {
        m_formulas = formulaResults(path);
    } catch (...) {
        freexl_close(m_handle);
        throw;
    }
}

XlsWorkbook::~XlsWorkbook()
{
    freexl_close(m_handle);
}

SheetData XlsWorkbook::readSheet(int index)
{
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK
        || freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
        throw SpreadsheetError::damaged();
    SheetData sheet;
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(m_handle, row, column, &value) != FREEXL_OK)
                throw SpreadsheetError::damaged();
            sheet.setCell(int(row), column, cellOf(value));
        }
    }
    // The same sheet among the workbook stream's: by name, else by place.
    const XlsFormulaSheet *formulas = nullptr;
    // There is no break, so with two sheets of the same name the last one is used.
    for (const XlsFormulaSheet &candidate : m_formulas) {
        if (candidate.name == m_sheetNames.value(index))
            formulas = &candidate;
    }
    // Place is only a fallback, used when no stream sheet has this sheet's name.
    if (!formulas && index < m_formulas.size())
        formulas = &m_formulas[index];
    if (formulas) {
        for (const XlsFormulaCell &formula : formulas->cells) {
            // A value libfreexl read stays; formula results fill only the cells it left empty.
            if (sheet.cell(formula.row, formula.column).isEmpty())
                sheet.setCell(formula.row, formula.column, formula.cell);
        }
    }
    return sheet;
}
