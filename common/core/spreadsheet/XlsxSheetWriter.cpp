/*
 * Writes a header row and then data rows to an .xlsx through libxlsxwriter in constant-memory
 * mode, staged in a temporary file. The caller's rows are packed into SheetCellBatch objects on
 * the calling thread. A writer thread takes filled batches from a SheetBatchHandoff, writes them
 * and gives them back for reuse. WriteXlsxSheet and WriteXlsxSheetRows only adapt lists and row
 * sources to the batch form. After the workbook closes, the staging file gets permissions, is
 * synced and renamed over the target, and each failure comes back as a SheetWriteResult message.
 */
#include "core/spreadsheet/XlsxSheetWriter.h"

#include "core/files/DurableFile.h"
#include "core/spreadsheet/SheetBatchHandoff.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <thread>

#include <xlsxwriter.h>

namespace {
struct Formats
{
    // The five formats are created on the workbook. Cells without one pass a null format and get
    // the default.
    explicit Formats(lxw_workbook *workbook)
        : wrapped(workbook_add_format(workbook)), date(workbook_add_format(workbook)),
          dateTime(workbook_add_format(workbook)), time(workbook_add_format(workbook)),
          amount(workbook_add_format(workbook))
    {
        format_set_text_wrap(wrapped);
        format_set_num_format(date, "yyyy-mm-dd");
        format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
        format_set_num_format(time, "hh:mm:ss");
        format_set_num_format(amount, "0.00##");  // every digit an amount holds, at least two decimals
    }

    lxw_format *wrapped, *date, *dateTime, *time, *amount;
};

lxw_error writeCell(lxw_worksheet *sheet, lxw_row_t row, const SheetCellBatch &batch, const SheetCellBatch::Cell &cell,
                    const Formats &formats)
{
    using Kind = SheetCellBatch::Kind;
    const lxw_col_t column = lxw_col_t(cell.column);
    switch (cell.kind) {
    case Kind::Text:
        return worksheet_write_string(sheet, row, column, batch.text(cell), nullptr);
    case Kind::WrappedText:
        return worksheet_write_string(sheet, row, column, batch.text(cell), formats.wrapped);
    case Kind::Number:
        return worksheet_write_number(sheet, row, column, cell.number, nullptr);
    case Kind::Amount:
        return worksheet_write_number(sheet, row, column, cell.number, formats.amount);
    case Kind::Boolean:
        // Booleans travel as 0 or 1 in the number field.
        return worksheet_write_boolean(sheet, row, column, cell.number != 0, nullptr);
    case Kind::Date:
        return worksheet_write_number(sheet, row, column, cell.number, formats.date);
    case Kind::DateTime:
        return worksheet_write_number(sheet, row, column, cell.number, formats.dateTime);
    case Kind::Time:
        return worksheet_write_number(sheet, row, column, cell.number, formats.time);
    }
    // Not reached for the listed kinds; a kind outside them writes nothing and reports no error.
    return LXW_NO_ERROR;
}

QString reasonOfCell(lxw_error error, qsizetype row, qsizetype column)
{
    if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        return QStringLiteral("数据超出Excel工作表的范围（最多1048576行、16384列）");
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        return QStringLiteral("第%1行第%2列的文字超过32767个字符，Excel不能保存").arg(row + 1).arg(column + 1);
    // Row and column are shown from 1. Any other error carries the library's own text.
    return QStringLiteral("写入第%1行第%2列失败（%3）").arg(row + 1).arg(column + 1).arg(QString::fromUtf8(lxw_strerror(error)));
}

// The library says "Zip generic error …" for what is mostly a full disk or a folder it may not write.
QString reasonOfClose(const QString &shownPath, lxw_error error)
{
    return QStringLiteral("无法写入文件%1，磁盘空间可能不足或文件夹不能写入，请检查后重试（%2）")
        .arg(shownPath, QString::fromUtf8(lxw_strerror(error)));
}

// Writes the rows of each batch that comes; the first failure's reason, or nothing.
QString writeBatches(lxw_worksheet *sheet, const Formats &formats, SheetBatchHandoff &handoff)
{
    // Row 0 holds the header, so data starts at 1.
    qsizetype sheetRow = 1;
    while (SheetCellBatch *batch = handoff.takeFilled()) {
        for (int row = 0; row < batch->rowCount(); ++row, ++sheetRow) {
            // Checked before writing, so a sheet that runs out of rows gives the range message
            // with the row that did not fit.
            if (sheetRow >= LXW_ROW_MAX)
                return reasonOfCell(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, sheetRow, 0);
            for (const SheetCellBatch::Cell *cell = batch->rowBegin(row); cell != batch->rowEnd(row); ++cell) {
                // On the first failing cell the batch is not given back and the loop ends;
                // fillSheet then stops the handoff.
                if (const lxw_error error = writeCell(sheet, lxw_row_t(sheetRow), *batch, *cell, formats))
                    return reasonOfCell(error, sheetRow, cell->column);
            }
        }
        handoff.giveBack(batch);
    }
    return {};
}

// Fills the workbook; the first failure's reason, or nothing. The rows are read on this thread
// and written on another, so that reading and writing overlap.
QString fillSheet(lxw_workbook *workbook, const QStringList &headerLabels, const SheetBatchSource &fillBatch,
                  const QString &sheetName)
{
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    // A name the library refuses gives a null worksheet.
    if (!sheet)
        return QStringLiteral("工作表名称“%1”不能用于Excel文件").arg(sheetName);
    const Formats formats(workbook);
    // The header goes through a one-row batch so it shares writeCell. It is written on this thread
    // before the writer starts.
    SheetCellBatch header(1);
    for (qsizetype column = 0; column < headerLabels.size(); ++column)
        header.addText(std::uint32_t(column), headerLabels[column].toUtf8());
    header.endRow();
    for (const SheetCellBatch::Cell *cell = header.rowBegin(0); cell != header.rowEnd(0); ++cell) {
        if (const lxw_error error = writeCell(sheet, 0, header, *cell, formats))
            return reasonOfCell(error, 0, cell->column);
    }

    SheetBatchHandoff handoff;
    QString problem;
    // problem is written only by this thread and read after join(), which orders the two.
    std::thread writer([&] {
        problem = writeBatches(sheet, formats, handoff);
        // The filling loop below reads a null batch from takeEmpty as a failed write; stop() is
        // how the writer ends it.
        if (!problem.isEmpty())
            handoff.stop();
    });
    try {
        for (bool more = true; more;) {
            SheetCellBatch *batch = handoff.takeEmpty();
            if (!batch)
                break; // the writing failed
            // false ends the loop only after this batch is passed on, so rows added before the
            // source ran dry still get written.
            more = fillBatch(*batch);
            handoff.passFilled(batch);
        }
    } catch (...) {
        // The writer must end before rethrowing, because it uses locals of this frame and
        // destroying a joinable std::thread calls std::terminate.
        handoff.finish();
        writer.join();
        throw;
    }
    handoff.finish();
    writer.join();
    return problem;
}
} // namespace

SheetWriteResult WriteXlsxSheet(const QString &path, const QStringList &headerLabels,
                                const QList<QList<SheetCell>> &rows, const QString &sheetName)
{
    qsizetype next = 0;
    // Rows are copied one by one from the list, with false once all are taken.
    return WriteXlsxSheetRows(path, headerLabels, [&](QList<SheetCell> &row) {
        if (next == rows.size())
            return false;
        row = rows[next++];
        return true;
    }, sheetName);
}

SheetWriteResult WriteXlsxSheetRows(const QString &path, const QStringList &headerLabels, const SheetRowSource &nextRow,
                                    const QString &sheetName)
{
    // One row buffer is reused for every row the source fills.
    QList<SheetCell> cells;
    return WriteXlsxSheetBatches(path, headerLabels, [&](SheetCellBatch &batch) {
        while (!batch.isFull()) {
            if (!nextRow(cells))
                return false;
            // A cell's column is its index in the row, so the empty cells addCell drops still keep
            // the others in place.
            for (qsizetype column = 0; column < cells.size(); ++column)
                batch.addCell(std::uint32_t(column), cells[column]);
            batch.endRow();
        }
        return true;
    }, sheetName);
}

SheetWriteResult WriteXlsxSheetBatches(const QString &path, const QStringList &headerLabels, const SheetBatchSource &fillBatch,
                                       const QString &sheetName)
{
    const QFileInfo given(path);
    // A symlink is resolved, so its target is replaced and the link itself remains.
    const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : path); // replace what the link points to
    const QString shownPath = QDir::toNativeSeparators(target.absoluteFilePath());
    if (target.isDir())
        return SheetWriteResult::failure(QStringLiteral("无法写入文件%1：同名文件夹已存在").arg(shownPath));
    // What an earlier export killed in this folder left behind goes first.
    RemoveStaleStagingFiles(target.absolutePath());
    // QTemporaryFile replaces the XXXXXX with a unique suffix, so concurrent exports do not share
    // a staging name.
    QTemporaryFile temporary(StagingPrefixBeside(target.absoluteFilePath()) + QStringLiteral("XXXXXX"));
    if (!temporary.open())
        return SheetWriteResult::failure(QStringLiteral("无法写入文件%1：文件夹不存在或没有写入权限").arg(shownPath));
    temporary.close(); // the library opens it by name

    // Each row goes to the file once written (texts inline): the sheet never sits in memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(temporary.fileName()).constData(), &options);
    if (!workbook)
        return SheetWriteResult::failure(QStringLiteral("无法写入文件%1").arg(shownPath));
    QString problem;
    try {
        problem = fillSheet(workbook, headerLabels, fillBatch, sheetName);
    } catch (...) {
        workbook_close(workbook); // what it wrote goes with the temporary file
        throw;
    }
    // Closed even when filling failed, and the fill problem is reported ahead of any close error.
    const lxw_error closed = workbook_close(workbook);
    if (!problem.isEmpty())
        return SheetWriteResult::failure(problem);
    if (closed != LXW_NO_ERROR)
        return SheetWriteResult::failure(reasonOfClose(shownPath, closed));

    // An existing file's permissions carry over. A new file gets read and write for the owner and
    // read for group and others.
    if (!temporary.setPermissions(target.exists() ? target.permissions()
                                                  : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                        | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther))
        return SheetWriteResult::failure(QStringLiteral("无法写入文件%1").arg(shownPath));
    // On the disk before it takes the old file's place: a crash then leaves the old file or the whole new one.
    if (const QString unsynced = SyncFile(temporary.fileName(), target.absoluteFilePath()); !unsynced.isEmpty())
        return SheetWriteResult::failure(unsynced);
    QString unflushed;
    if (const QString unplaced = RenameDurably(temporary.fileName(), target.absoluteFilePath(), &unflushed); !unplaced.isEmpty())
        return SheetWriteResult::failure(unplaced);
    // The file now lives under the target's name, so the temporary object is told not to remove it
    // on destruction.
    temporary.setAutoRemove(false);
    // The new file is in place but may not outlast a crash: the user must not take it as saved.
    if (!unflushed.isEmpty())
        return SheetWriteResult::failure(UnconfirmedWriteFailure(shownPath, unflushed));
    return SheetWriteResult::success();
}
