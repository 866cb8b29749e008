#pragma once

#include "core/spreadsheet/SheetCell.h"
#include "core/spreadsheet/XlsxSheetWriter.h"

#include <QList>
#include <QStringList>

class DataSet;

// A data set as a sheet: every field in field order (hidden ones too), headed by its display
// label (its name where none was set, so a re-import finds every column), and every row as typed cells: texts stay texts, integers
// and floats are numbers (integers too long for a double stay exact as texts), amounts exact
// amounts, dates and yes/no values keep their kind (a date-time without a time of day is a
// date), NULL is an empty cell.
QStringList SheetHeaderOfDataSet(const DataSet &dataSet);
// The rows in batches, as the sheet writer takes them: rows not fetched yet go from the
// statement to the batch without a memory form, with the same cells. The data set must
// outlive the source and stay unchanged while it is read.
SheetBatchSource SheetBatchSourceOfDataSet(const DataSet &dataSet);
