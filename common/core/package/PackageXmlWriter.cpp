/*
 * Builds a package's XML text from a stored note by filling GBK text templates read from the
 * program folder. Each field fills the component template, and each table's field definitions fill
 * the field-definition and table templates. All of that, with the note's column values and its
 * pictures as hex, then fills the document template. PackageXmlBytes encodes the result as GBK,
 * writing characters GBK lacks as numeric references.
 */
#include "core/package/PackageXmlWriter.h"

#include "core/db/AdoFunc.h"
#include "core/dbfun/TableFieldDef.h"
#include "core/errors/CorvaneError.h"
#include "core/files/WholeFile.h"
#include "core/globals/ProgramFolder.h"
#include "core/package/PackageColumns.h"
#include "core/package/TextTemplate.h"
#include "core/printfun/VariantText.h"
#include "core/template/TemplateColumns.h"
#include "core/template/TemplateStore.h"
#include "core/text/GbkCodec.h"

#include <QList>
#include <QDir>
#include <QFileInfo>

namespace {

QString readTemplate(const QString &relative)
{
    const QString path = ProgramFile(relative);
    // A missing template file is an error naming its native path, not an empty template.
    if (!QFileInfo(path).isFile())
        throw CorvaneError(QStringLiteral("找不到文件%1").arg(QDir::toNativeSeparators(path)));
    return fromGbk(ReadWholeFileOrThrow(path));
}

// Every byte of the file as two upper-case hex digits; empty when there is no such file. A file
// that is there but cannot be read whole fails the export: never a package without its picture.
QString FileToHexStr(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    // Example: a file holding the bytes FF D8 gives the text FFD8, twice the file's length.
    return QString::fromLatin1(ReadWholeFileOrThrow(path).toHex().toUpper());
}

QString pictureHex(const QString &folder, const QString &fileName)
{
    // No file name means no picture: the result is empty without looking at the disk.
    return fileName.isEmpty() ? QString() : FileToHexStr(ProgramFile(folder + QLatin1Char('/') + fileName));
}

template <typename Row>
TemplateValues columnValues(const Row &row, const QList<PackageColumn> &columns,
                            const TemplateColumn<Row> &(*columnNamed)(const QString &))
{
    TemplateValues values;
    for (const PackageColumn &c : columns)
        values.append({c.placeholder, XmlText(VariantToStr(columnNamed(c.column).stored(row)))});
    return values;
}

QString tableEntry(const QSqlDatabase &db, const QString &table, int index, const PackageTextTemplates &templates)
{
    QString fields;
    // Definitions are concatenated in the order the database gives them; length and generation
    // type are decimal numbers and are not passed through XmlText.
    for (const TableFieldDef &def : ReadTableFieldDefs(db, table)) {
        fields += FillTextTemplate(templates.fieldDef,
                                   {{QStringLiteral("**字段名称**"), XmlText(def.fieldName)},
                                    {QStringLiteral("**字段类型**"), XmlText(def.fieldType)},
                                    {QStringLiteral("**长度**"), QString::number(def.len)},
                                    {QStringLiteral("**字段生成类型**"), QString::number(def.type)},
                                    {QStringLiteral("**大写类型**"), XmlText(def.bigType)},
                                    {QStringLiteral("**小写类型**"), XmlText(def.smallType)},
                                    {QStringLiteral("**复选内容**"), XmlText(def.checkItems)}});
    }
    // The table's position in the list is written as its type, so a named main table gets 0.
    return FillTextTemplate(templates.table, {{QStringLiteral("**数据表名称**"), XmlText(table)},
                                              {QStringLiteral("**数据表类型**"), QString::number(index)},
                                              {QStringLiteral("##TableFieldsDef##"), fields}});
}

} // namespace

PackageTextTemplates LoadPackageTextTemplates()
{
    return {readTemplate(QStringLiteral("xml/main.txt")), readTemplate(QStringLiteral("xml/Complist.txt")),
            readTemplate(QStringLiteral("xml/Tables.txt")), readTemplate(QStringLiteral("xml/FieldDef.txt"))};
}

QString PackageXmlOfNote(const QSqlDatabase &db, const QString &noteName, const PackageTextTemplates &templates)
{
    const std::optional<TemplateDocument> document = LoadTemplate(db, noteName);
    // An unknown note name fails the export rather than giving an empty package.
    if (!document)
        throw CorvaneError(QStringLiteral("找不到单据格式%1").arg(noteName));
    const TemplateNote &note = document->note;

    // The main table first, then each grid's own table, in field order.
    QStringList tables{note.dataTableName};
    QString components;
    for (const TemplateField &field : document->fields) {
        if (field.isGrid())
            tables.append(field.dbFieldName);
        components += FillTextTemplate(templates.component, columnValues(field, FieldRowColumns(), &FieldColumn));
    }
    // Empty names, such as a main table without a name, are dropped before numbering, so the
    // indexes count only the tables kept; a table named twice stays twice.
    tables.removeAll(QString());
    QString tableList;
    for (int i = 0; i < tables.size(); ++i)
        tableList += tableEntry(db, tables[i], i, templates);

    const QString imgFile = note.imgFile;
    const QString iconFile = note.smallpic;
    TemplateValues values = columnValues(note, TemplateRowColumns(), &NoteColumn);
    // Only base names go in, so scan.2.jpg is written as scan.2; the three flags are written as 1
    // whatever the note holds, and an absent picture leaves its hex empty.
    values += {
        {QStringLiteral("**单据分类2**"), QString()},
        {QStringLiteral("**背景图名称**"), XmlText(QFileInfo(imgFile).completeBaseName())},
        {QStringLiteral("**图标文件名称**"), XmlText(QFileInfo(iconFile).completeBaseName())},
        {QStringLiteral("**带数据表**"), QStringLiteral("1")},
        {QStringLiteral("**带图标**"), QStringLiteral("1")},
        {QStringLiteral("**带背景图**"), QStringLiteral("1")},
        {QStringLiteral("**背景图**"), pictureHex(QStringLiteral("images"), imgFile)},
        {QStringLiteral("**标识图**"), pictureHex(QStringLiteral("icons"), iconFile)},
        {QStringLiteral("##ComponentList##"), components},
        {QStringLiteral("##GridColumns##"), QString()},
        {QStringLiteral("##TableList##"), tableList},
    };
    return FillTextTemplate(templates.document, values);
}

QByteArray PackageXmlBytes(const QString &xml)
{
    // Text that GBK holds whole is encoded directly; only otherwise is it rebuilt code point by
    // code point.
    if (fitsGbk(xml))
        return toGbk(xml);
    QString stored;
    stored.reserve(xml.size());
    for (const char32_t c : xml.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        // ASCII is always kept, so markup never becomes references; other characters GBK lacks
        // become hex references, so U+1F600 is written as &#x1f600;.
        stored += c < 0x80 || fitsGbk(one) ? one : QStringLiteral("&#x%1;").arg(quint32(c), 0, 16);
    }
    return toGbk(stored);
}
