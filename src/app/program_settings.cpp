/*
 * Reads and writes the settings in one section of an INI file that stands beside the program and
 * bears its name. Nothing is cached: each read or write goes through the whole file again. Both
 * use the same tests for section headers and key lines, so they agree on what an entry is.
 */
#include "app/program_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

const QString kSection = QStringLiteral("washbayms");

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives no lines, so a read falls back to the default value.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

bool IsSectionHeader(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// The key of a "key=value" line, matched without regard to case as INI files are.
bool IsKeyLine(const QString& line, const QString& key, QString* value = nullptr)
{
    // Only the first equals sign separates key and value: "a=b=c" has the key "a" and the value
    // "b=c".
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(equals + 1).trimmed();
    return true;
}

} // namespace

ProgramSettings ProgramSettings::forProgram()
{
    return ProgramSettings(pathFor(QCoreApplication::applicationFilePath()));
}

QString ProgramSettings::pathFor(const QString& programFile)
{
    const QFileInfo info(programFile);
    // Only the last suffix is dropped: "shop.v2.exe" gives "shop.v2.INI", and "shop" gives
    // "shop.INI".
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.absoluteDir().filePath(base + QStringLiteral(".INI"));
}

QString ProgramSettings::ReadSetting(const QString& key, const QString& defaultValue) const
{
    bool inSection = false;
    for (const QString& line : ReadLines(path_)) {
        QString section;
        if (IsSectionHeader(line, &section)) {
            inSection = section.compare(kSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && IsKeyLine(line, key, &value))
            return value;
    }
    return defaultValue;
}

bool ProgramSettings::WriteSetting(const QString& key, const QString& value) const
{
    // A line break would end the value early and start a line of its own: a
    // stray key or section the next read takes for real.
    const auto breaksLine = [](const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); };
    if (breaksLine(key) || breaksLine(value))
        return false;
    QStringList lines = ReadLines(path_);
    // Splitting leaves an empty element after the final line break. Unless it is removed, each
    // write would add another blank line at the end.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    const QString entry = key + QLatin1Char('=') + value;
    // sectionAt is the index of the section's header, insertAt that of its last line that is not
    // blank. -1 means not found; insertAt becomes -2 when the entry was replaced in place and
    // needs no insertion.
    int sectionAt = -1;
    int insertAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString section;
        if (IsSectionHeader(lines[i], &section)) {
            if (sectionAt >= 0)
                break;
            if (section.compare(kSection, Qt::CaseInsensitive) == 0)
                sectionAt = insertAt = i;
            continue;
        }
        if (sectionAt >= 0 && IsKeyLine(lines[i], key)) {
            lines[i] = entry;
            insertAt = -2;
            break;
        }
        // Blank lines do not move the insertion point, so a new entry stays above the gap before
        // the next section. With the header at 0, "a=1" at 1 and a blank line at 2, it goes in at
        // 2 and the blank line moves to 3.
        if (sectionAt >= 0 && !lines[i].trimmed().isEmpty())
            insertAt = i;
    }
    if (sectionAt < 0) {
        if (!lines.isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + kSection + QLatin1Char(']') << entry;
    } else if (insertAt >= 0) {
        lines.insert(insertAt + 1, entry);
    }
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // write leaves the earlier settings intact.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return file.commit();
}
