/*
 * Turns package bytes into a PackageTemplate in two passes. First the XML is walked into plain
 * name-to-text records: the root's own children, one record per component, and a PackageTable per
 * table. Only after the whole document has parsed cleanly are those records turned into typed note
 * and field rows through the package column lists. Structural faults are raised on the
 * QXmlStreamReader, which ends every nested loop, and are checked once at the end.
 */
#include "core/package/PackageXmlReader.h"

#include "core/package/PackageColumns.h"
#include "core/errors/CorvaneError.h"
#include "core/package/PackageFormatError.h"
#include "core/template/TemplateColumns.h"
#include "core/text/GbkCodec.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

QString text(QXmlStreamReader &xml)
{
    // ErrorOnUnexpectedElement makes a child element where text was expected an error on the
    // reader, which callers see only through hasError.
    return xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

// The text elements of one element, by name.
using PackageRecord = QHash<QString, QString>;

PackageRecord readRecord(QXmlStreamReader &xml)
{
    PackageRecord record;
    // A name that appears twice keeps the text of the last one, since QHash::insert replaces.
    while (xml.readNextStartElement())
        record.insert(xml.name().toString(), text(xml));
    return record;
}

// The entries named `entry` of the current list element.
template <typename ReadEntry>
void readList(QXmlStreamReader &xml, QStringView entry, ReadEntry readEntry)
{
    while (xml.readNextStartElement()) {
        // Any other name ends the list with a reader error; readNextStartElement then returns
        // false in every enclosing loop, so the read unwinds to the check in ReadPackageXml.
        if (xml.name() != entry) {
            xml.raiseError();
            return;
        }
        readEntry();
    }
}

int number(const QString &value)
{
    return PackageValue(value, PackageValueKind::TrimmedInteger).toInt();
}

TableFieldDef fieldDefOf(const PackageRecord &record)
{
    TableFieldDef def;
    def.fieldName = record.value(QStringLiteral("FieldName"));
    def.fieldType = record.value(QStringLiteral("FieldType"));
    // Len and Type are the only numeric fields; the others keep the raw text, empty when the
    // element is absent.
    def.len = number(record.value(QStringLiteral("Len")));
    def.type = number(record.value(QStringLiteral("Type")));
    def.smallType = record.value(QStringLiteral("SmallType"));
    def.bigType = record.value(QStringLiteral("BigType"));
    def.checkItems = record.value(QStringLiteral("CheckItems"));
    return def;
}

PackageTable readTable(QXmlStreamReader &xml)
{
    PackageTable table;
    // Unknown children of a Table are skipped whole.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("FieldDef"))
            readList(xml, u"Field", [&] { table.fields.append(fieldDefOf(readRecord(xml))); });
        else if (xml.name() == QLatin1String("TableName"))
            table.tableName = text(xml);
        else if (xml.name() == QLatin1String("Type"))
            table.type = text(xml);
        else
            xml.skipCurrentElement();
    }
    return table;
}

// The row a record gives; a value its column cannot take (a font that is no font) makes the
// package unreadable.
template <typename Row>
Row rowOf(const PackageRecord &record, const QList<PackageColumn> &columns,
          const TemplateColumn<Row> &(*columnNamed)(const QString &))
{
    Row row;
    for (const PackageColumn &c : columns) {
        // Columns with no element are not carried in the package and keep the row's default.
        if (c.element.isEmpty())
            continue;
        // The catch order keeps a PackageFormatError unchanged while any other CorvaneError from
        // load becomes a plain PackageFormatError.
        try {
            columnNamed(c.column).load(row, PackageValue(record.value(c.element), c.kind));
        } catch (const PackageFormatError &) {
            throw;
        } catch (const CorvaneError &) {
            throw PackageFormatError();
        }
    }
    return row;
}

const QString kFlagSet = QStringLiteral("1");

PackageImage imageOf(const PackageRecord &main, const QString &flag, const QString &nameKey, const QString &hexKey)
{
    // A flag is set only when its text is exactly 1; the name and hex text are copied as found
    // either way.
    return {main.value(flag) == kFlagSet, main.value(nameKey), main.value(hexKey)};
}

// Packages are written in GBK; one saved again by an editor in UTF-8 says so in its
// declaration or starts with the byte order mark. Without either it is GBK, as written.
QString packageText(const QByteArray &bytes)
{
    static const QRegularExpression declared(QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([A-Za-z0-9_.:-]+)["'])"));
    // The first 200 bytes are read as Latin-1 so the ASCII declaration can be matched before the
    // encoding is known; a byte order mark before it stops the match. Example: encoding="UTF-8"
    // gives utf-8, no declaration gives an empty string and GBK, encoding="big5" is refused below.
    const QString encoding = declared.match(QString::fromLatin1(bytes.left(200))).captured(1).toLower();
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    if (!marked && (encoding.isEmpty() || encoding == QLatin1String("gbk") || encoding == QLatin1String("gb2312")
                    || encoding == QLatin1String("gb18030")))
        return fromGbk(bytes);
    if (!marked && encoding != QLatin1String("utf-8") && encoding != QLatin1String("utf8"))
        throw PackageFormatError(QStringLiteral("不支持的文字编码%1").arg(encoding));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The mark's three bytes are cut off; the stateless decoder reports bad sequences through
    // hasError, hence the check after.
    const QString text = utf8(marked ? bytes.mid(3) : bytes);
    if (utf8.hasError())
        throw PackageFormatError(QStringLiteral("文件声明为UTF-8编码，但含有不是UTF-8的文字"));
    return text;
}

} // namespace

PackageTemplate ReadPackageXml(const QByteArray &gbkXml)
{
    PackageTemplate package;
    PackageRecord main;
    QList<PackageRecord> components;
    QXmlStreamReader xml(packageText(gbkXml));
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("PrintNote"))
        throw PackageFormatError();
    // Every other root child becomes a main value under its element name.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Tables"))
            readList(xml, u"Table", [&] { package.tables.append(readTable(xml)); });
        else if (xml.name() == QLatin1String("Components"))
            readList(xml, u"Component", [&] { components.append(readRecord(xml)); });
        else if (xml.name() == QLatin1String("GridColumns"))
            xml.skipCurrentElement();
        else
            main.insert(xml.name().toString(), text(xml));
    }
    // Reading on to the end catches faults after the last root child, such as a missing end tag,
    // before any row is built.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    if (xml.hasError())
        throw PackageFormatError();
    package.document.note = rowOf(main, TemplateRowColumns(), &NoteColumn);
    for (const PackageRecord &component : components)
        package.document.fields.append(rowOf(component, FieldRowColumns(), &FieldColumn));
    package.hasTables = main.value(QStringLiteral("HasTables")) == kFlagSet;
    package.picture = imageOf(main, QStringLiteral("HasBakImg"), QStringLiteral("imgName"), QStringLiteral("imgfile"));
    package.icon = imageOf(main, QStringLiteral("HasIcon"), QStringLiteral("img2Name"), QStringLiteral("smallpic"));
    return package;
}
