#pragma once

#include <QByteArray>
#include <QList>

// .xls files built byte by byte: a compound file holding one "Workbook" stream of BIFF8
// records, so a test can make exactly the records a reader trips over.
namespace CraftedXls {

QByteArray record(quint16 type, const QByteArray &data);
// DIMENSION: the sheet's size, rows 0..rows-1 and columns 0..columns-1.
QByteArray dimension(quint32 rows, quint16 columns);
QByteArray number(quint16 row, quint16 column, double value);
QByteArray label(quint16 row, quint16 column, const QString &text); // a text cell (LABEL)

// FORMULA records (the formula itself is the constant 1) with the result a spreadsheet program
// stored; a text result follows in a STRING record, split into CONTINUE records after
// splitAfter characters when given. style is an index into styles() below.
QByteArray numberFormula(quint16 row, quint16 column, double result, quint16 style = 1);
QByteArray textFormula(quint16 row, quint16 column, const QString &result, int splitAfter = -1);
QByteArray booleanFormula(quint16 row, quint16 column, bool result);
QByteArray errorFormula(quint16 row, quint16 column, quint8 code);

// Global records: the XF table (0 the style, 1 general, 2 the built-in date 14, 3 the custom
// format 164 given here) and the FORMAT record of 164.
QByteArray styles(const QString &customFormat);
QByteArray dateMode1904();

// A workbook whose sheets ("S1", "S2"...) hold the given records between their BOF and EOF.
QByteArray workbook(const QList<QByteArray> &sheetRecords);
// The same with names of any characters and global records after the code page.
QByteArray workbook(const QList<std::pair<QString, QByteArray>> &sheets, const QByteArray &globalRecords);

} // namespace CraftedXls
