/*
 * Reads an INI-style text into ordered sections of key/value pairs held in m_sections, lets
 * callers find, replace or add a section by case-insensitive name, and writes every section back
 * whole through QSaveFile. save writes only what m_sections holds, so load must run first for the
 * other sections to survive. Comment lines and blank lines are dropped on load and are not written
 * back.
 */
#include "core/files/IniFile.h"

#include "core/files/WholeFile.h"

#include <QFile>
#include <QSaveFile>

bool IniFile::load(const QString &path)
{
    // Cleared first, so a failed load leaves no sections rather than a mix of old and new.
    m_sections.clear();
    QFile file(path);
    // A missing file counts as an empty one, so the first save can create it.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Part of the file would lose the rest at the next save.
    const WholeFile read = ReadRestOfFile(file);
    if (!read)
        return false;
    const QString text = QString::fromUtf8(read.bytes);
    Entries *current = nullptr;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        // trimmed() leaves a byte-order mark in place, and without this step the first header
        // would not be recognised.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The header name is trimmed too, so "[ Grid ]" names the section "Grid".
            m_sections.append({line.mid(1, line.size() - 2).trimmed(), {}});
            current = &m_sections.last().second;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Entries before any header are skipped, and so are lines with no key before '='. The
        // split is at the first '=', so "a=b=c" gives key "a" and value "b=c".
        if (current && equals > 0)
            current->append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return true;
}

bool IniFile::save(const QString &path) const
{
    QString text;
    for (const auto &[name, entries] : m_sections) {
        text += u'[' + name + QStringLiteral("]\n");
        for (const auto &[key, value] : entries)
            text += key + u'=' + value + u'\n';
        text += u'\n';
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    // commit() replaces the target only when every write succeeded and reports false otherwise.
    return file.commit();
}

// The first match wins, so a later section with the same name is never reached.
qsizetype IniFile::indexOf(const QString &section) const
{
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].first.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

IniFile::Entries IniFile::section(const QString &section) const
{
    const qsizetype index = indexOf(section);
    return index < 0 ? Entries() : m_sections[index].second;
}

// Only the first matching section is replaced; a new section goes at the end.
void IniFile::replaceSection(const QString &section, const Entries &entries)
{
    const qsizetype index = indexOf(section);
    if (index < 0)
        m_sections.append({section, entries});
    else
        m_sections[index].second = entries;
}

// The first key matching in any letter case wins; defaultValue is returned when none matches.
QString IniValue(const IniFile::Entries &entries, const QString &key, const QString &defaultValue)
{
    for (const auto &[name, value] : entries)
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    return defaultValue;
}
