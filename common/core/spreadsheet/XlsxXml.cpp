/*
 * Helpers for reading the XML parts of an .xlsx archive with QXmlStreamReader: stepping to the
 * next start element, collecting the text of one string item, and turning a breached size limit,
 * an XML error or bad entry data into a SpreadsheetError. ReadStringItem joins the t runs of an
 * item, skips its rPh runs, and then decodes _xHHHH_ escapes with DecodeXmlEscapes.
 * RequireWellFormed checks a part after it has been parsed, and reads the rest of the entry so
 * that its checksum gets compared.
 */
#include "core/spreadsheet/XlsxXml.h"

#include "core/spreadsheet/SpreadsheetError.h"
#include "core/spreadsheet/ZipEntryDevice.h"

#include <QRegularExpression>

bool NextElement(QXmlStreamReader &xml)
{
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

void RequireWellFormed(const QXmlStreamReader &xml)
{
    // Only a ZipEntryDevice is checked for limits and checksum; any other device passes with just
    // the XML error check.
    auto *entry = dynamic_cast<ZipEntryDevice *>(xml.device());
    // The limit is checked before the XML error because a device that stops at its limit returns
    // -1, which the reader also reports as an error; the limit message is the more precise of the
    // two.
    if (entry && !entry->limitMessage().isEmpty())
        throw SpreadsheetError(SpreadsheetError::Reason::TooLarge, entry->limitMessage());
    if (xml.hasError())
        throw SpreadsheetError::damaged();
    // The entry's checksum is only compared once it has been read to its end.
    if (entry) {
        char buffer[4096];
        while (entry->read(buffer, sizeof buffer) > 0) {
        }
        if (!entry->limitMessage().isEmpty())
            throw SpreadsheetError(SpreadsheetError::Reason::TooLarge, entry->limitMessage());
        if (entry->failed())
            throw SpreadsheetError::damaged();
    }
}

QString ReadStringItem(QXmlStreamReader &xml)
{
    QString text;
    // Depth starts at 1 for the item element the caller is already in. readElementText consumes a
    // t element up to its end tag, so only other children change the depth.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("t"))
                text += xml.readElementText();
            else if (xml.name() == QLatin1String("rPh"))
                xml.skipCurrentElement();
            else
                ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return DecodeXmlEscapes(text);
}

QString DecodeXmlEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    // Example: "A_x000D_B" becomes A, the character U+000D, B. Text without "_x" is returned by
    // the check above before the pattern is used.
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : escape.globalMatch(text)) {
        decoded += QStringView(text).mid(from, match.capturedStart() - from);
        decoded += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        from = match.capturedEnd();
    }
    decoded += QStringView(text).mid(from);
    return decoded;
}
