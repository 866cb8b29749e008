/*
 * Converts report definitions to and from an indented JSON document, and loads, saves and seeds
 * them. Writing walks the page settings, then each band with its items, and turns enums into names
 * through the lookup tables below. Reading reverses this with the same tables. It throws
 * ReportFileError for any name it cannot map and any value of the wrong JSON type. Keys missing on
 * reading fall back to the defaults of a freshly constructed definition, band or item, so files
 * that carry fewer keys still load. LoadReportFile and SaveReportFile wrap file access around
 * ReportDefinitionFromJson and ReportDefinitionToJson.
 */
#include "core/report/ReportFile.h"

#include "core/files/WholeFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <array>
#include <utility>

namespace {

// Written as the root "format" value. Reading refuses any document whose format differs, so other
// JSON files never load as reports.
const QString kFormatName = QStringLiteral("QuilletReport");

// Each table pairs a value with its name in the file and is searched both ways: nameOf when
// writing, valueOf when reading. Renaming an entry makes files that use the old name unreadable.
const std::array<std::pair<ReportBandKind, const char *>, 6> kBandNames{{
    {ReportBandKind::ReportTitle, "title"},
    {ReportBandKind::PageHeader, "pageHeader"},
    {ReportBandKind::MasterData, "masterData"},
    {ReportBandKind::DetailData, "detailData"},
    {ReportBandKind::Summary, "summary"},
    {ReportBandKind::PageFooter, "pageFooter"},
}};

const std::array<std::pair<ReportItemKind, const char *>, 4> kItemNames{{
    {ReportItemKind::Text, "text"},
    {ReportItemKind::Line, "line"},
    {ReportItemKind::Rectangle, "rectangle"},
    {ReportItemKind::Picture, "picture"},
}};

const std::array<std::pair<Qt::Alignment, const char *>, 3> kHorizontalNames{{
    {Qt::AlignLeft, "left"},
    {Qt::AlignHCenter, "center"},
    {Qt::AlignRight, "right"},
}};

const std::array<std::pair<Qt::Alignment, const char *>, 3> kVerticalNames{{
    {Qt::AlignTop, "top"},
    {Qt::AlignVCenter, "middle"},
    {Qt::AlignBottom, "bottom"},
}};

// Each frame side becomes one letter, written in this order, so left plus bottom is stored as
// "LB".
const std::array<std::pair<int, char>, 4> kFrameLetters{{
    {FrameLeft, 'L'}, {FrameTop, 'T'}, {FrameRight, 'R'}, {FrameBottom, 'B'}}};

// Every format fault ends here. The message prefix is fixed, and why names the key or value at
// fault.
[[noreturn]] void refuse(const QString &why)
{
    throw ReportFileError(QStringLiteral("报表文件格式错误：%1").arg(why));
}

// Linear search. A value not in the table gives an empty string rather than an error.
template <class Table, class Value>
QString nameOf(const Table &table, Value value)
{
    for (const auto &[candidate, name] : table)
        if (candidate == value)
            return QString::fromLatin1(name);
    return {};
}

// The return type is deduced from the table's value type. Because refuse never returns, running
// out of candidates throws instead of falling off the end of the function.
template <class Table>
auto valueOf(const Table &table, const QString &name, const char *what)
{
    for (const auto &[value, candidate] : table)
        if (name == QLatin1String(candidate))
            return value;
    refuse(QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(what), name));
}

// A missing key yields fallback. A key that is present with any non-number value, including null,
// is refused, so a wrong type is never silently read as zero.
double number(const QJsonObject &object, const char *key, double fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    if (!value.isDouble())
        refuse(QString::fromLatin1(key));
    return value.toDouble();
}

// Same rule as number, for strings; the fallback defaults to an empty string.
QString text(const QJsonObject &object, const char *key, const QString &fallback = {})
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    if (!value.isString())
        refuse(QString::fromLatin1(key));
    return value.toString();
}

QString frameText(int frame)
{
    QString letters;
    for (const auto &[side, letter] : kFrameLetters)
        if (frame & side)
            letters.append(QLatin1Char(letter));
    return letters;
}

// Accepts the letters in any order and repeated, so "BL" and "LBL" both give left plus bottom. An
// empty string gives FrameNone, and any other character refuses the file.
int frameFromText(const QString &letters)
{
    int frame = FrameNone;
    for (const QChar c : letters) {
        bool known = false;
        for (const auto &[side, letter] : kFrameLetters)
            if (c == QLatin1Char(letter)) {
                frame |= side;
                known = true;
            }
        if (!known)
            refuse(QStringLiteral("frame \"%1\"").arg(letters));
    }
    return frame;
}

// Every field is written, defaults included, so saving and loading reproduces the item.
QJsonObject itemToJson(const ReportItem &item)
{
    QJsonObject object;
    object.insert(QStringLiteral("kind"), nameOf(kItemNames, item.kind));
    object.insert(QStringLiteral("x"), item.rect.x());
    object.insert(QStringLiteral("y"), item.rect.y());
    object.insert(QStringLiteral("width"), item.rect.width());
    object.insert(QStringLiteral("height"), item.rect.height());
    object.insert(QStringLiteral("text"), item.text);
    object.insert(QStringLiteral("font"), item.font);
    // Alignment is split into its horizontal and vertical parts, and each part is stored under its
    // own key.
    object.insert(QStringLiteral("align"), nameOf(kHorizontalNames, item.alignment & Qt::AlignHorizontal_Mask));
    object.insert(QStringLiteral("valign"), nameOf(kVerticalNames, item.alignment & Qt::AlignVertical_Mask));
    object.insert(QStringLiteral("frame"), frameText(item.frame));
    object.insert(QStringLiteral("lineWidth"), item.lineWidth);
    object.insert(QStringLiteral("format"), item.format);
    return object;
}

ReportItem itemFromJson(const QJsonObject &object)
{
    ReportItem item;
    // kind has no fallback: a missing kind reads as an empty string, which valueOf refuses.
    item.kind = valueOf(kItemNames, text(object, "kind"), "item kind");
    item.rect = QRectF(number(object, "x", 0), number(object, "y", 0), number(object, "width", 0),
                       number(object, "height", 0));
    item.text = text(object, "text");
    // Font and line width keep ReportItem's defaults when absent, while text, frame and format
    // default to empty.
    item.font = text(object, "font", item.font);
    // Missing alignments read as left and top, and the two parts are joined with OR into one flag
    // set.
    item.alignment = valueOf(kHorizontalNames, text(object, "align", QStringLiteral("left")), "align")
                     | valueOf(kVerticalNames, text(object, "valign", QStringLiteral("top")), "valign");
    item.frame = frameFromText(text(object, "frame"));
    item.lineWidth = number(object, "lineWidth", item.lineWidth);
    item.format = text(object, "format");
    return item;
}

} // namespace

// Bands are written in the order of definition.bands, and items in their order within each band.
QByteArray ReportDefinitionToJson(const ReportDefinition &definition)
{
    QJsonObject page;
    page.insert(QStringLiteral("width"), definition.page.width);
    page.insert(QStringLiteral("height"), definition.page.height);
    page.insert(QStringLiteral("leftMargin"), definition.page.leftMargin);
    page.insert(QStringLiteral("topMargin"), definition.page.topMargin);
    page.insert(QStringLiteral("rightMargin"), definition.page.rightMargin);
    page.insert(QStringLiteral("bottomMargin"), definition.page.bottomMargin);

    QJsonArray bands;
    for (const ReportBand &band : definition.bands) {
        QJsonArray items;
        for (const ReportItem &item : band.items)
            items.append(itemToJson(item));
        QJsonObject object;
        object.insert(QStringLiteral("kind"), nameOf(kBandNames, band.kind));
        object.insert(QStringLiteral("height"), band.height);
        object.insert(QStringLiteral("dataSet"), band.dataSet);
        object.insert(QStringLiteral("items"), items);
        bands.append(object);
    }

    QJsonObject root;
    root.insert(QStringLiteral("format"), kFormatName);
    root.insert(QStringLiteral("version"), kReportFileVersion);
    root.insert(QStringLiteral("page"), page);
    root.insert(QStringLiteral("bands"), bands);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Checks run from the outside in: a valid JSON object, then the matching format, the supported
// version, the page and finally the bands.
ReportDefinition ReportDefinitionFromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        refuse(error.errorString());
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != kFormatName)
        refuse(QStringLiteral("format"));
    // A missing or non-numeric version reads as 0 and is refused. So is any version above
    // kReportFileVersion, which is the one this code writes.
    const int version = root.value(QStringLiteral("version")).toInt(0);
    if (version < 1 || version > kReportFileVersion)
        throw ReportFileError(QStringLiteral("报表文件的版本%1不能读取").arg(version));

    ReportDefinition definition;
    // A missing page object reads as empty, so every page value keeps the ReportDefinition
    // default. Afterwards only width and height must be positive; the margins are not
    // range-checked.
    const QJsonObject page = root.value(QStringLiteral("page")).toObject();
    definition.page.width = number(page, "width", definition.page.width);
    definition.page.height = number(page, "height", definition.page.height);
    definition.page.leftMargin = number(page, "leftMargin", definition.page.leftMargin);
    definition.page.topMargin = number(page, "topMargin", definition.page.topMargin);
    definition.page.rightMargin = number(page, "rightMargin", definition.page.rightMargin);
    definition.page.bottomMargin = number(page, "bottomMargin", definition.page.bottomMargin);
    if (definition.page.width <= 0 || definition.page.height <= 0)
        refuse(QStringLiteral("page"));

    // A missing bands array reads as empty. Each band kind may appear once; a second band of the
    // same kind is refused rather than merged into the first.
    for (const QJsonValue &bandValue : root.value(QStringLiteral("bands")).toArray()) {
        const QJsonObject object = bandValue.toObject();
        const ReportBandKind kind = valueOf(kBandNames, text(object, "kind"), "band kind");
        if (definition.band(kind))
            refuse(QStringLiteral("band \"%1\" twice").arg(text(object, "kind")));
        ReportBand &band = definition.ensureBand(kind);
        band.height = number(object, "height", band.height);
        // Zero height is accepted; only negative heights are refused.
        if (band.height < 0)
            refuse(QStringLiteral("height"));
        band.dataSet = text(object, "dataSet");
        for (const QJsonValue &itemValue : object.value(QStringLiteral("items")).toArray())
            band.items.append(itemFromJson(itemValue.toObject()));
    }
    return definition;
}

// A read failure throws with the path and the reason. Format faults pass through unchanged from
// ReportDefinitionFromJson.
ReportDefinition LoadReportFile(const QString &path)
{
    const WholeFile read = ReadWholeFile(path);
    if (!read)
        throw ReportFileError(QStringLiteral("不能读取报表文件%1：%2").arg(path, read.reason));
    return ReportDefinitionFromJson(read.bytes);
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
// leaves the previous report file in place.
void SaveReportFile(const QString &path, const ReportDefinition &definition)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ReportDefinitionToJson(definition)) < 0 || !file.commit())
        throw ReportFileError(QStringLiteral("不能保存报表文件%1：%2").arg(path, file.errorString()));
}

// Creates every band kind except DetailData, which is added only when a second alias exists.
// Example: aliases ("orders", "lines") give a master band on "orders" and an 8-high detail band on
// "lines". With an empty list, value(0) returns an empty string, so the master band gets no data
// set. MasterData keeps its default height.
ReportDefinition EmptyReportDefinition(const QStringList &dataSetAliases)
{
    ReportDefinition definition;
    definition.ensureBand(ReportBandKind::ReportTitle).height = 30;
    definition.ensureBand(ReportBandKind::PageHeader).height = 10;
    definition.ensureBand(ReportBandKind::MasterData).dataSet = dataSetAliases.value(0);
    if (dataSetAliases.size() > 1) {
        ReportBand &detail = definition.ensureBand(ReportBandKind::DetailData);
        detail.height = 8;
        detail.dataSet = dataSetAliases.value(1);
    }
    definition.ensureBand(ReportBandKind::Summary).height = 10;
    definition.ensureBand(ReportBandKind::PageFooter).height = 10;
    return definition;
}
