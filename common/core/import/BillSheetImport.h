#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

struct BillSheetImport
{
    int rows = 0;
    // The RefNo of the first imported row (with a bill kind), else its row id; when nothing was
    // imported, one more than the largest there is.
    qint64 firstNumber = 0;
    // The header cells whose columns were imported, and those left out (no column of the
    // table, or one an import does not write), in sheet order.
    QStringList takenHeaders;
    QStringList skippedHeaders;
};

// Imports the first sheet of an .xls or .xlsx file into the table, all rows or none, in one
// transaction. Row 1 holds the column names (up to the last one within the first 100 columns; an
// empty title, such as the second half of a merged one, takes nothing and refuses a row with
// data under it; letter
// case ignored; a cell that names no column may be one of the titles a screen shows for a
// column, given in columnOfTitle; names that are no column, and the bookkeeping columns and
// the row id, are skipped, and so are the keptColumns, which every imported row leaves at
// their defaults; a header naming no column at all is refused); rows follow from row 2 up to the
// first row whose cells are all empty, and a row with data after that one is refused. Cells keep
// their type: numbers by their exact figures (amounts, long account numbers; a number past 2^53,
// which has lost digits, is refused), dates as dates.
//
// Every row starts as a new bill: a fresh RefNo from the system counter where the table has
// one, Flag -1, dis 0, printcount 0, RefAutoid 0, and with a bill kind the kind's default
// format and its category; every written field has its derived columns filled.
//
// With a bill kind the first sheet must be named after it. Raises SpreadsheetError when the
// file cannot be read, SheetImportError for a wrong sheet, a missing default format or a row
// that fails (naming its row and column; nothing stays written). progress, when given, hears
// the number of rows written every kImportProgressRows rows.
using ImportProgress = std::function<void(int rows)>;
constexpr int kImportProgressRows = 1000;
BillSheetImport ImportBillSheet(const QSqlDatabase &db, const QString &kind, const QString &table, const QString &path,
                                const QHash<QString, QString> &columnOfTitle = {}, const QStringList &keptColumns = {},
                                const ImportProgress &progress = {});
