/*
 * Reads and writes single keys in one section of an INI-like text file. Both operations load the
 * file afresh and walk its lines, tracking section headers, so nothing is cached between calls and
 * edits by hand are picked up. Values pass through EscapeValue on the way out and UnescapeValue on
 * the way in; the two must stay exact inverses. The path comes from the program file's name unless
 * another one was placed beforehand.
 */
#include "store/program_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("washbayms");

QStringList ReadLines(const QString& path)
{
    // A file that cannot be opened yields no lines, so a read falls back to its default.
    QFile file(path);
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
    // The first equals sign splits the line, so a value may contain more of them: "a=b=c" gives
    // key "a" and value "b=c".
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(equals + 1).trimmed();
    return true;
}

// The escapes of a written value that have a letter: "\\", "\n", "\r", "\t".
struct NamedEscape {
    char letter;
    char character;
};
// Shared by both directions, so an escape added here is written and read alike.
constexpr NamedEscape kNamedEscapes[] = { { '\\', '\\' }, { 'n', '\n' }, { 'r', '\r' }, { 't', '\t' } };

bool BreaksALine(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
}

// A value is kept on its one line exactly as given: a backslash, a line break
// or another control character, and blanks at either end (which reading
// trims) are written as escapes ("\n", "\x1f", "\u3000"); everything else,
// Chinese text too, as it is.
QString EscapeValue(const QString& value)
{
    QString written;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // The backslash has to be escaped too; otherwise a value holding the two characters "\n"
        // would read back as a line break.
        const auto named = std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes),
            [c](const NamedEscape& e) { return c == QLatin1Char(e.character); });
        // Blanks inside a value stay as they are; a leading space becomes "\x20" because IsKeyLine
        // trims the value.
        const bool atAnEnd = i == 0 || i == value.size() - 1;
        if (named != std::end(kNamedEscapes))
            written += QLatin1Char('\\') + QString(QLatin1Char(named->letter));
        else if (BreaksALine(c) || (atAnEnd && c.isSpace()))
            written += c.unicode() < 0x100 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                           : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            written += c;
    }
    return written;
}

// Reads what EscapeValue wrote; a backslash that starts no escape (a value
// edited by hand) stands for itself.
QString UnescapeValue(const QString& written)
{
    static const QRegularExpression hexEscape(QStringLiteral(R"(^\\(?:x([0-9A-Fa-f]{2})|u([0-9A-Fa-f]{4})))"));
    QString value;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 == written.size()) {
            value += c;
            continue;
        }
        const QChar next = written.at(i + 1);
        const auto named = std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes),
            [next](const NamedEscape& e) { return next == QLatin1Char(e.letter); });
        const QRegularExpressionMatch hex = hexEscape.match(QStringView(written).mid(i));
        if (named != std::end(kNamedEscapes)) {
            value += QLatin1Char(named->character);
            ++i;
        } else if (hex.hasMatch()) {
            value += QChar(hex.captured(hex.lastCapturedIndex()).toUShort(nullptr, 16));
            // One less than the match, as the loop adds the other step: "\x1f" moves on by 3 + 1.
            i += hex.capturedLength() - 1;
        } else {
            value += c;
        }
    }
    return value;
}

QString& PlacedProgramSettings()
{
    static QString path;
    return path;
}

} // namespace

ProgramSettings ProgramSettings::forProgram()
{
    // The path is copied into the object, so placing another file later affects only objects made
    // after that.
    const QString& placed = PlacedProgramSettings();
    return ProgramSettings(placed.isEmpty() ? pathFor(QCoreApplication::applicationFilePath()) : placed);
}

void ProgramSettings::placeProgramSettings(const QString& path)
{
    PlacedProgramSettings() = path;
}

QString ProgramSettings::pathFor(const QString& programFile)
{
    const QFileInfo info(programFile);
    // Only the last suffix is replaced: "wash.v2.exe" gives "wash.v2.INI".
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
        // The first matching line wins, and "key=" counts as present with an empty value.
        if (inSection && IsKeyLine(line, key, &value))
            return UnescapeValue(value);
    }
    return defaultValue;
}

bool ProgramSettings::WriteSetting(const QString& key, const QString& value) const
{
    QStringList lines = ReadLines(path_);
    // The final newline reads as an extra empty line; without this the file would grow with every
    // write.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    const QString entry = key + QLatin1Char('=') + EscapeValue(value);
    int sectionAt = -1;
    // The line after which a new key goes: -1 while the section is not found, -2 once an existing
    // entry has been replaced and nothing is left to insert.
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
        // Blank lines do not move the spot, so a new key lands before the gap that separates the
        // next section. With "[washbayms]", "a=1", "", "[other]" it is inserted at index 2.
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
    // The text goes to a temporary file that replaces the old one on commit, so a failed write
    // leaves the old settings in place.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return file.commit();
}
