/*
 * Loads and saves templates between TemplateDocument and two tables: p_NoteList, with one row per
 * template, and p_NoteCntlList, with its fields linked by RefNo. The column lists from NoteColumns
 * and FieldColumns drive every read and write: placesOf resolves positions once per statement,
 * rowOf fills a row through each column's load, and insertRow and updateNote write through stored.
 * Each save runs inside a Transaction, replaces all the template's field rows, and writes the new
 * autoids back into the in-memory fields.
 */
#include "core/template/TemplateStore.h"

#include "core/db/AdoFunc.h"
#include "core/db/ReadStatement.h"
#include "core/db/SqlName.h"
#include "core/db/Transaction.h"
#include "core/template/TemplateColumns.h"

namespace {

// Where each column and the autoid are in a statement's rows (-1: not there), found once for
// all its rows rather than by name for every value.
template <typename Row>
QList<int> placesOf(const ReadStatement &read, const QList<TemplateColumn<Row>> &columns)
{
    QList<int> places;
    // One place per column plus a final one for autoid, which rowOf reads from places.last().
    places.reserve(columns.size() + 1);
    for (const TemplateColumn<Row> &column : columns)
        places.append(read.columnIndex(column.name));
    places.append(read.columnIndex(QStringLiteral("autoid")));
    return places;
}

// The current row, read by place.
template <typename Row>
Row rowOf(const ReadStatement &read, const QList<TemplateColumn<Row>> &columns, const QList<int> &places)
{
    Row row;
    for (qsizetype i = 0; i < columns.size(); ++i)
        columns.at(i).load(row, read.value(places.at(i)));
    row.autoid = read.value(places.last()).toLongLong();
    return row;
}

template <typename Row>
Row rowOf(const ReadStatement &read, const QList<TemplateColumn<Row>> &columns)
{
    return rowOf(read, columns, placesOf(read, columns));
}

// Inserts the row (with its autoid when it has one) and returns the autoid it got.
template <typename Row>
qint64 insertRow(const QSqlDatabase &db, const QString &table, const Row &row,
                 const QList<TemplateColumn<Row>> &columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    // An autoid of 0 is left out so the database assigns one. A nonzero autoid is written as it
    // is, so a row keeps its id when its fields are replaced.
    if (row.autoid != 0) {
        names.append(QStringLiteral("autoid"));
        marks.append(QStringLiteral("?"));
        values.append(row.autoid);
    }
    for (const TemplateColumn<Row> &column : columns) {
        names.append(SqlName(column.name));
        marks.append(QStringLiteral("?"));
        values.append(column.stored(row));
    }
    ExecTmpQuery(db,
                 QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 values);
    // last_insert_rowid gives the id of the row just inserted on this connection, whether it was
    // given or assigned.
    return SelTableIntValue(db, QStringLiteral("select last_insert_rowid()"));
}

void replaceFields(const QSqlDatabase &db, const QString &refNo, QList<TemplateField> &fields)
{
    // Every field row is deleted and then inserted again. Fields with a nonzero autoid keep it,
    // and the others get new ids written back into fields.
    ExecTmpQuery(db, QStringLiteral("delete from p_NoteCntlList where RefNo = ?"), {refNo});
    for (TemplateField &field : fields) {
        // Each field takes the given RefNo, whatever number it held, so it belongs to this
        // template.
        field.refNo = refNo;
        field.autoid = insertRow(db, QStringLiteral("p_NoteCntlList"), field, FieldColumns());
    }
}

void updateNote(const QSqlDatabase &db, const TemplateNote &note)
{
    QStringList sets;
    QVariantList values;
    for (const TemplateColumn<TemplateNote> &column : NoteColumns()) {
        sets.append(SqlName(column.name) + QStringLiteral(" = ?"));
        values.append(column.stored(note));
    }
    // The autoid is appended last to match the trailing where placeholder.
    values.append(note.autoid);
    ExecTmpQuery(db, QStringLiteral("update p_NoteList set %1 where autoid = ?").arg(sets.join(QLatin1Char(','))),
                 values);
}

} // namespace

QString DefaultFlagFor(const QSqlDatabase &db, const QString &category, const QString &noteName)
{
    // The template itself is excluded by name, so re-saving the current default keeps 是; another
    // default of the same NoteNameType makes this one 否. "default" is quoted because it is an SQL
    // keyword.
    const bool another = !SqlTableIsEmpty(
        db,
        QStringLiteral("select 1 from p_NoteList where \"default\" = '是' and NoteNameType = ? and NoteName <> ?"),
        {category, noteName});
    return another ? QStringLiteral("否") : QStringLiteral("是");
}

std::optional<TemplateDocument> LoadTemplate(const QSqlDatabase &db, const QString &noteName)
{
    // Only the first row with that NoteName is used.
    ReadStatement note(db, QStringLiteral("select * from p_NoteList where NoteName = ?"), {noteName});
    if (!note.next())
        return std::nullopt;
    TemplateDocument document;
    document.note = rowOf(note, NoteColumns());
    // Ordering by autoid returns the fields in the order replaceFields inserted them.
    ReadStatement fields(db, QStringLiteral("select * from p_NoteCntlList where RefNo = ? order by autoid"),
                         {document.note.refNo});
    const QList<int> places = placesOf(fields, FieldColumns());
    while (fields.next())
        document.fields.append(rowOf(fields, FieldColumns(), places));
    return document;
}

std::optional<TemplateNote> LoadTemplateNote(const QSqlDatabase &db, const QString &refNo)
{
    ReadStatement note(db, QStringLiteral("select * from p_NoteList where RefNo = ?"), {refNo});
    if (!note.next())
        return std::nullopt;
    return rowOf(note, NoteColumns());
}

void SaveTemplate(const QSqlDatabase &db, TemplateDocument &document)
{
    Transaction transaction(db);
    TemplateNote &note = document.note;
    // isDefault is recomputed from the database on every save, overriding whatever the document
    // held.
    note.isDefault = DefaultFlagFor(db, note.noteNameType, note.noteName) == QStringLiteral("是");
    // A nonzero autoid whose row no longer exists is inserted again, and insertRow keeps that same
    // id.
    const bool stored = note.autoid != 0
        && !SqlTableIsEmpty(db, QStringLiteral("select 1 from p_NoteList where autoid = ?"), {note.autoid});
    if (stored)
        updateNote(db, note);
    else
        note.autoid = insertRow(db, QStringLiteral("p_NoteList"), note, NoteColumns());
    replaceFields(db, note.refNo, document.fields);
    // The commit comes only after the note and all its fields are written.
    transaction.commit();
}

bool SaveTemplateFields(const QSqlDatabase &db, const QString &refNo, QList<TemplateField> &fields)
{
    Transaction transaction(db);
    // No template with this RefNo means false and no commit, so fields are never stored without
    // their template.
    if (SqlTableIsEmpty(db, QStringLiteral("select 1 from p_NoteList where RefNo = ?"), {refNo}))
        return false;
    replaceFields(db, refNo, fields);
    transaction.commit();
    return true;
}
