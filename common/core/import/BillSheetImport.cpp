#include "core/import/BillSheetImport.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/RowInserter.h"
#include "core/db/AdoFunc.h"
#include "core/db/SqlName.h"
#include "core/db/TableCatalog.h"
#include "core/db/Transaction.h"
#include "core/dbfun/BillBookkeeping.h"
#include "core/dbfun/BillFieldFill.h"
#include "core/dbfun/TableFieldDef.h"
#include "core/errors/CorvaneError.h"
#include "core/import/SheetImportError.h"
#include "core/printfun/NoteLookup.h"
#include "core/spreadsheet/SheetRowOrderError.h"
#include "core/spreadsheet/SpreadsheetError.h"
#include "core/spreadsheet/SpreadsheetFile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxHeaderColumns = 100;
constexpr double kLargestExactNumber = 9007199254740992.0; // 2^53
constexpr int kFenDecimals = 2;      // amounts printed in digit boxes or capitals
constexpr int kCurrencyDecimals = 4; // what a money column holds (unit prices)

struct ImportColumn
{
    int sheetColumn = 0;
    QString header;
    DataField *field = nullptr; // nullptr: not imported
    int maxLength = 0;          // the column's declared text length; 0: none
    int maxDecimals = -1;       // money columns: the decimals they take; -1: not money
};

QList<ImportColumn> readHeader(const SheetRow &header, const DataSet &bill, const QHash<QString, QString> &columnOfTitle,
                               const QStringList &keptColumns)
{
    QList<ImportColumn> columns;
    int last = -1; // an empty cell (one half of a merged title) does not end the titles
    for (const SheetRow::Entry &entry : header.cells()) {
        if (entry.first < kMaxHeaderColumns && !entry.second.toText().trimmed().isEmpty())
            last = entry.first;
    }
    for (int column = 0; column <= last; ++column) {
        const QString text = header.cell(column).toText().trimmed();
        if (text.isEmpty()) {
            columns.append({column, text, nullptr});
            continue;
        }
        DataField *field = bill.findField(text);
        if (!field && columnOfTitle.contains(text))
            field = bill.findField(columnOfTitle.value(text));
        if (field && (IsBillBookkeepingColumn(field->name()) || field->isIdentity() || field->isReadOnly()
                      || keptColumns.contains(field->name(), Qt::CaseInsensitive)))
            field = nullptr;
        columns.append({column, text, field});
    }
    if (std::none_of(columns.cbegin(), columns.cend(), [](const ImportColumn &column) { return column.field; }))
        throw SheetImportError(SheetImportError::Reason::NoKnownColumn,
                               QStringLiteral("文件第一行没有可以导入的列名，没有导入数据"));
    return columns;
}

// A number cell as the sheet shows it (15 digits, so binary noise such as 0.30000000000000004
// reads 0.3), a text cell trimmed.
QString shownText(const SheetCell &cell)
{
    return cell.kind() == SheetCell::Kind::Number ? QString::number(cell.numberValue(), 'g', 15) : cell.toText().trimmed();
}

// The decimals a numeric text carries (trailing zeros not counted); -1 for other text.
int decimalsOf(QString text)
{
    bool number = false;
    text.toDouble(&number);
    if (!number)
        return -1;
    int exponent = 0;
    const qsizetype e = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        exponent = text.mid(e + 1).toInt();
        text.truncate(e);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return std::max(0, int(fraction.size()) - exponent);
}

bool rowIsEmpty(const SheetRow &row, const QList<ImportColumn> &columns)
{
    return std::all_of(columns.cbegin(), columns.cend(),
                       [&](const ImportColumn &column) { return row.cell(column.sheetColumn).toText().trimmed().isEmpty(); });
}

// Dates stay dates and yes/no stays yes/no where the column takes them; everything else goes
// as the cell's text (numbers by their exact figures), which the field converts.
QVariant cellInput(const SheetCell &cell, FieldKind kind)
{
    const bool dateColumn = kind == FieldKind::Date || kind == FieldKind::DateTime;
    switch (cell.kind()) {
    case SheetCell::Kind::Date:
        if (dateColumn)
            return cell.dateValue();
        break;
    case SheetCell::Kind::DateTime:
        if (dateColumn)
            return cell.dateTimeValue();
        break;
    case SheetCell::Kind::Boolean:
        if (kind == FieldKind::Boolean)
            return cell.booleanValue();
        break;
    default:
        break;
    }
    return cell.toText();
}

DataField *identityField(const DataSet &bill)
{
    for (DataField *field : bill.fields()) {
        if (field->isIdentity())
            return field;
    }
    return nullptr;
}

qint64 nextNumber(const QSqlDatabase &db, const QString &table, const QString &column, bool numericText)
{
    const QString value = numericText ? QStringLiteral("CAST(%1 AS INTEGER)").arg(SqlName(column)) : SqlName(column);
    return SelTableIntValue(db, QStringLiteral("select Max(%1) from %2").arg(value, SqlName(table))) + 1;
}

// One pass over the sheet's rows: the header first, then each row written as it comes, up to
// the first empty row, inside one transaction that only finish() commits.
class SheetRowsImport
{
public:
    SheetRowsImport(const QSqlDatabase &db, const QString &kind, const QString &table,
                    const QHash<QString, QString> &columnOfTitle, const QStringList &keptColumns,
                    const ImportProgress &progress)
        : m_db(db), m_kind(kind), m_table(table), m_columnOfTitle(columnOfTitle), m_keptColumns(keptColumns),
          m_progress(progress), m_transaction(db), m_fill(db, table)
    {
        m_bill.setConnection(db);
        m_bill.setSql(QStringLiteral("select * from %1 where 1=2").arg(SqlName(table)));
        m_bill.open();
        m_refNo = m_bill.findField(QStringLiteral("RefNo"));
        m_identity = identityField(m_bill);
        QObject::connect(&m_bill, &DataSet::fieldChanged, &m_bill, [this](DataField *field) { m_fill.fieldChanged(m_bill, field); });
    }

    void take(const SheetRow &row)
    {
        if (!m_headerRead)
            readHeaderRow(row.index() == 0 ? row : SheetRow());
        if (row.index() == 0)
            return;
        // A row left out of the file is an empty row. The rows end there; data after it would
        // be left behind without a word, so the sheet is refused.
        const bool empty = rowIsEmpty(row, m_columns);
        if (m_ended || row.index() != m_result.rows + 1) {
            if (!empty)
                throw SheetImportError(SheetImportError::Reason::BadRow,
                                       QStringLiteral("第%1行是空行，其后第%2行还有数据，没有导入：请删去空行后再导入")
                                           .arg(m_result.rows + 2)
                                           .arg(row.index() + 1));
            m_ended = true;
            return;
        }
        if (empty) {
            m_ended = true;
            return;
        }
        write(row);
    }

    BillSheetImport finish()
    {
        if (!m_headerRead)
            readHeaderRow(SheetRow());
        if (m_refNo && m_result.rows > 1 && GetBillSysNoBlock(m_db, m_result.rows - 1) != m_firstRefNo + 1)
            throw DatabaseError(QStringLiteral("导入时系统编号被改动，导入已撤销"));
        m_transaction.commit();
        return m_result;
    }

private:
    void readHeaderRow(const SheetRow &header)
    {
        m_headerRead = true;
        m_columns = readHeader(header, m_bill, m_columnOfTitle, m_keptColumns);
        const QList<TableColumn> declared = TableColumns(m_db, m_table);
        const QList<TableFieldDef> defs = ReadTableFieldDefs(m_db, m_table);
        for (ImportColumn &column : m_columns) {
            if (!column.field)
                continue;
            for (const TableColumn &stored : declared) {
                if (stored.name.compare(column.field->name(), Qt::CaseInsensitive) == 0)
                    column.maxLength = DeclaredTextLength(stored.declaredType);
            }
            if (column.field->kind() != FieldKind::Currency)
                continue;
            column.maxDecimals = kCurrencyDecimals;
            for (const TableFieldDef &def : defs) {
                if (def.fieldName.trimmed().compare(column.field->name(), Qt::CaseInsensitive) == 0 && IsAmountToTheFen(def))
                    column.maxDecimals = kFenDecimals;
            }
        }
        for (const ImportColumn &column : m_columns)
            if (!column.header.isEmpty())
                (column.field ? m_result.takenHeaders : m_result.skippedHeaders).append(column.header);
        if (!m_kind.isEmpty())
            m_result.firstNumber = m_refNo ? nextNumber(m_db, m_table, m_refNo->name(), true) : 0;
        else
            m_result.firstNumber = m_identity ? nextNumber(m_db, m_table, m_identity->name(), false) : 0;
        if (!m_kind.isEmpty()) {
            m_noteName = GetDefaultNoteName(m_db, m_kind);
            m_category = NoteTypeName(m_db, m_noteName);
            if (m_category.isEmpty())
                throw SheetImportError(SheetImportError::Reason::NoDefaultFormat, QStringLiteral("应先设置默认单据"));
        }
    }

    void write(const SheetRow &row)
    {
        // The first row's number takes the counter's write lock, so the rows after it can be
        // numbered on and the counter moved past them all in one step at the end.
        if (m_refNo && m_result.rows == 0)
            m_firstRefNo = GetBillSysNoBlock(m_db, 1);
        const ImportColumn *current = nullptr;
        qint64 rowId = 0;
        try {
            m_bill.append();
            if (m_refNo) {
                const qint64 number = m_firstRefNo + m_result.rows;
                m_refNo->setValue(QString::number(number));
                if (m_result.rows == 0 && !m_kind.isEmpty())
                    m_result.firstNumber = number;
            }
            if (!m_kind.isEmpty()) {
                m_bill.fieldByName(QStringLiteral("NoteTypeName"))->setValue(m_category);
                m_bill.fieldByName(QStringLiteral("NoteName"))->setValue(m_noteName);
            }
            SetNewBillState(m_bill);
            for (const ImportColumn &column : m_columns) {
                const SheetCell &cell = row.cell(column.sheetColumn);
                current = nullptr;
                if (column.header.isEmpty() && !cell.toText().trimmed().isEmpty())
                    throw CorvaneError(QStringLiteral("第%1列有数据，但这一列第一行没有列名：合并的表头请拆开，每一列都写上列名")
                                           .arg(column.sheetColumn + 1));
                if (!column.field || cell.isEmpty())
                    continue;
                current = &column;
                // Beyond 2^53 a number no longer holds every digit (a 19-digit account typed as
                // a number): its figures would be stored wrong.
                if (cell.kind() == SheetCell::Kind::Number && std::abs(cell.numberValue()) > kLargestExactNumber)
                    throw CorvaneError(QStringLiteral("数字%1位数太多，电子表格中已不是原来的数字，请把这一列设为文本后重新输入")
                                           .arg(cell.decimalText()));
                // The database keeps a longer text whole; the forms and the printout do not.
                if (column.maxLength > 0 && cell.toText().size() > column.maxLength)
                    throw CorvaneError(QStringLiteral("文字有%1个字，这一列最多%2个字")
                                           .arg(cell.toText().size())
                                           .arg(column.maxLength));
                // Stored unrounded, an amount prints otherwise than it adds up in the footer.
                if (column.maxDecimals >= 0 && decimalsOf(shownText(cell)) > column.maxDecimals)
                    throw CorvaneError(column.maxDecimals == kFenDecimals
                                           ? QStringLiteral("金额%1超过两位小数，这一列的金额只到分，请改为两位小数后再导入")
                                                 .arg(shownText(cell))
                                           : QStringLiteral("数字%1超过四位小数，这一列最多四位小数，请改正后再导入")
                                                 .arg(shownText(cell)));
                column.field->setValue(cellInput(cell, column.field->kind()));
            }
            current = nullptr;
            rowId = m_inserter.insertCurrentRow();
            m_bill.cancel(); // the row is in the table; nothing is kept in memory
        } catch (const CorvaneError &error) {
            const QString where = current ? QStringLiteral("第%1行“%2”列").arg(row.index() + 1).arg(current->header)
                                          : QStringLiteral("第%1行").arg(row.index() + 1);
            throw SheetImportError(SheetImportError::Reason::BadRow,
                                   QStringLiteral("%1数据有误，导入已全部撤销：%2").arg(where, error.message()));
        }
        if (m_result.rows == 0 && m_kind.isEmpty() && m_identity)
            m_result.firstNumber = rowId;
        ++m_result.rows;
        if (m_progress && m_result.rows % kImportProgressRows == 0)
            m_progress(m_result.rows);
    }

    const QSqlDatabase &m_db;
    const QString &m_kind;
    const QString &m_table;
    const QHash<QString, QString> &m_columnOfTitle;
    const QStringList &m_keptColumns;
    const ImportProgress &m_progress;
    Transaction m_transaction;
    DataSet m_bill;
    const BillFieldFill m_fill;
    RowInserter m_inserter{m_bill};
    DataField *m_refNo = nullptr;
    DataField *m_identity = nullptr;
    QList<ImportColumn> m_columns;
    QString m_noteName;
    QString m_category;
    bool m_headerRead = false;
    bool m_ended = false;
    qint64 m_firstRefNo = 0;
    BillSheetImport m_result;
};

} // namespace

BillSheetImport ImportBillSheet(const QSqlDatabase &db, const QString &kind, const QString &table, const QString &path,
                                const QHash<QString, QString> &columnOfTitle, const QStringList &keptColumns,
                                const ImportProgress &progress)
{
    const SpreadsheetFile file(path);
    if (file.sheetNames().isEmpty())
        throw SpreadsheetError::damaged();
    if (!kind.isEmpty() && file.sheetNames().first() != kind)
        throw SheetImportError(SheetImportError::Reason::WrongKind,
                               QStringLiteral("当前导入的单据类型不正确：文件的第一个工作表应名为“%1”（现在是“%2”），"
                                              "第一行写列名，从第二行起每行一张单据")
                                   .arg(kind, file.sheetNames().first()));
    const QString sheet = file.sheetNames().first();
    try {
        SheetRowsImport import(db, kind, table, columnOfTitle, keptColumns, progress);
        file.readRows(sheet, [&import](const SheetRow &row) { import.take(row); });
        return import.finish();
    } catch (const SheetRowOrderError &) {
        // Rows stored out of order cannot be taken as they come: what was written is rolled
        // back, and the sheet is read whole and taken again in row order.
    }
    SheetRowsImport import(db, kind, table, columnOfTitle, keptColumns, progress);
    file.sheet(sheet).forEachRow([&import](const SheetRow &row) { import.take(row); });
    return import.finish();
}
