#pragma once

#include "core/spreadsheet/SheetCell.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// The results a spreadsheet program stored with each formula cell of an .xls workbook stream
// (BIFF8, and BIFF5 for numbers): FORMULA records and the STRING record after a formula with a
// text result. Numbers shown through a date or time format come as date cells; booleans,
// errors and texts as such. The .xls library skips these cells.
struct XlsFormulaCell
{
    int row = 0;
    int column = 0;
    SheetCell cell;
};

struct XlsFormulaSheet
{
    QString name;
    QList<XlsFormulaCell> cells;
};

// Every sheet in workbook order. Raises SpreadsheetError (damaged) for records that run past
// the stream or a sheet that does not start where the workbook says.
QList<XlsFormulaSheet> ReadXlsFormulaResults(const QByteArray &workbookStream);
