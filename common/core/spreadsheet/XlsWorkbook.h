#pragma once

#include "core/spreadsheet/WorkbookBackend.h"
#include "core/spreadsheet/XlsFormulaResults.h"

// An .xls (BIFF in an OLE2 compound file) read through libfreexl, which reports booleans as the
// numbers 1 and 0 and skips formula cells; their stored results are read from the workbook
// stream beside it (XlsFormulaResults).
class XlsWorkbook : public WorkbookBackend
{
public:
    explicit XlsWorkbook(const QString &path);
    ~XlsWorkbook() override;

    QStringList sheetNames() const override { return m_sheetNames; }
    SheetData readSheet(int index) override;

private:
    const void *m_handle = nullptr;
    QStringList m_sheetNames;
    QList<XlsFormulaSheet> m_formulas;
};
