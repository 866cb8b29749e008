#pragma once

#include "core/import/BillSheetImport.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Imports a spreadsheet into a table (see ImportBillSheet) and tells the user why it did not:
// "当前导入的单据类型不正确…" (saying how the sheet must look), a failing row's message and why the file cannot be read give -1,
// "应先设置默认单据" gives 0. Otherwise returns
// the number of rows imported and sets firstNumber to the first row's RefNo (with a bill
// kind) or row id; headers, when given, gets the header cells imported and left out.
int ReadExcel(const QSqlDatabase &db, const QString &kind, const QString &table, const QString &fileName,
              qint64 &firstNumber, const QHash<QString, QString> &columnOfTitle = {},
              const QStringList &keptColumns = {}, const ImportProgress &progress = {},
              BillSheetImport *headers = nullptr);

// The closing words of an import of `rows` rows: how many, which columns came and which did not.
QString ImportedColumnsText(int rows, const BillSheetImport &headers);
