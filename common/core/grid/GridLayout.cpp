/*
 * Converts a grid's layout to and from the entries of one INI section, and loads or saves that
 * section through IniFile. Saving reads the whole file first and replaces only its own section.
 */
#include "core/grid/GridLayout.h"

#include "core/globals/ProgramFolder.h"

IniFile::Entries GridLayout::toEntries() const
{
    IniFile::Entries entries;
    entries.append({QStringLiteral("ColumnCount"), QString::number(columns.size())});
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const GridColumnLayout &column = columns[i];
        // Numbered from 1: a visible column 120 wide bound to "Amount" becomes Column1 =
        // "120;1;Amount".
        entries.append({QStringLiteral("Column%1").arg(i + 1),
                        QStringLiteral("%1;%2;%3").arg(column.width).arg(column.visible ? 1 : 0).arg(column.field)});
    }
    entries.append({QStringLiteral("SortMarkers"), sortText});
    entries.append({QStringLiteral("RowHeight"), QString::number(rowHeight)});
    return entries;
}

GridLayout GridLayout::fromEntries(const IniFile::Entries &entries)
{
    GridLayout layout;
    // A missing or non-numeric ColumnCount gives 0, so no columns are read.
    const int count = IniValue(entries, QStringLiteral("ColumnCount")).toInt();
    for (int i = 1; i <= count; ++i) {
        const QString value = IniValue(entries, QStringLiteral("Column%1").arg(i));
        const QStringList parts = value.split(u';');
        // A missing key reads as empty and splits into one part, so it is skipped here.
        if (parts.size() < 3)
            continue;
        GridColumnLayout column;
        column.width = parts[0].toInt();
        // Any value other than "0" counts as shown.
        column.visible = parts[1] != QLatin1String("0");
        // Everything after the second ';' is the field, so "80;0;a;b" gives the field "a;b".
        column.field = value.section(u';', 2);
        if (!column.field.isEmpty())
            layout.columns.append(column);
    }
    layout.sortText = IniValue(entries, QStringLiteral("SortMarkers"));
    layout.rowHeight = IniValue(entries, QStringLiteral("RowHeight")).toInt();
    return layout;
}

QString GridLayoutFilePath()
{
    return ProgramFile(QStringLiteral("GridDisp.ini"));
}

SavedGridLayout LoadGridLayout(const QString &path, const QString &section)
{
    IniFile file;
    if (!file.load(path))
        return {std::nullopt, true};
    if (!file.hasSection(section))
        return {};
    return {GridLayout::fromEntries(file.section(section)), false};
}

bool SaveGridLayout(const QString &path, const QString &section, const GridLayout &layout)
{
    IniFile file;
    // A file that could not be read is not overwritten, since that would drop its other sections.
    if (!file.load(path))
        return false;
    file.replaceSection(section, layout.toEntries());
    return file.save(path);
}
