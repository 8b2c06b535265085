/*
 * Finds the installed regular and bold faces of a family through fontconfig, has a changed copy of
 * each made, keeps it in the cache folder and registers it with Qt under the family name plus "
 * Print". A table in memory answers repeated requests, so the lookup, the file work and the
 * registration run once per family in a process. A failing step drops that weight only; the name
 * asked for comes back when neither weight could be loaded.
 */
#include "ui/print_font.h"

#include "ui/sfnt_font.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

#include <optional>

namespace {

// Raised when the copy is made differently, so that older copies are made again.
constexpr int kCopyVersion = 1;

struct InstalledFace {
    QString file;
    int index = 0;
};

// The installed face fontconfig gives for the family in that weight, only when it is of that family.
std::optional<InstalledFace> FindFace(const QString& family, bool bold)
{
    const QByteArray name = family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before the match: they fill in the configured aliases and the
    // defaults that FcFontMatch counts on.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    std::optional<InstalledFace> face;
    FcChar8* matchedFamily = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // FcFontMatch returns the nearest font even when the family is not installed, hence the
    // comparison of names. The upper 16 bits of the index can name an instance of a variable font,
    // so only the lower ones are kept: 0x10002 gives face 2.
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch
        && QString::fromUtf8(reinterpret_cast<const char*>(matchedFamily)) == family
        && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
        && FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
        face = InstalledFace{QString::fromUtf8(reinterpret_cast<const char*>(file)), index & 0xFFFF};
    // The two strings belong to the match, so they are copied into the face before it is
    // destroyed.
    FcPatternDestroy(match);
    return face;
}

// The copy's file, named after what it was made from.
QString CopyPath(const InstalledFace& face, const QString& family, const QString& style)
{
    const QFileInfo source(face.file);
    // Size and modification time are in the key so that an updated font gets a new file name, and
    // with it a new copy.
    const QByteArray key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                               .arg(source.absoluteFilePath())
                               .arg(face.index)
                               .arg(source.size())
                               .arg(source.lastModified().toMSecsSinceEpoch())
                               .arg(family, style)
                               .arg(kCopyVersion)
                               .toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/fonts/") + hash
         + QStringLiteral(".otf");
}

// Qt's PDF writer keeps text as text only for a font it loaded from a file, so the copy is written out.
bool MakeCopy(const InstalledFace& face, const QString& family, const QString& style, const QString& path)
{
    // A file of this name counts as complete, because QSaveFile below puts it there only on
    // commit, after the whole copy was written.
    if (QFileInfo::exists(path))
        return true;
    QFile source(face.file);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray copy = FontWithoutSharedRadicals(source.readAll(), face.index, family, style);
    if (copy.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(copy) == copy.size() && file.commit();
}

QString LoadCopies(const QString& family)
{
    const QString copyFamily = family + QStringLiteral(" Print");
    bool loaded = false;
    for (const bool bold : {false, true}) {
        const auto face = FindFace(family, bold);
        const QString style = bold ? QStringLiteral("Bold") : QStringLiteral("Regular");
        if (!face)
            continue;
        const QString path = CopyPath(*face, copyFamily, style);
        if (MakeCopy(*face, copyFamily, style, path) && QFontDatabase::addApplicationFont(path) >= 0)
            loaded = true;
    }
    return loaded ? copyFamily : family;
}

} // namespace

QString PrintFontFamily(const QString& family)
{
    // The fallback is remembered too: a family whose copies failed is not tried again before the
    // program restarts.
    static QHash<QString, QString> families;
    auto known = families.constFind(family);
    if (known == families.constEnd())
        known = families.insert(family, LoadCopies(family));
    return *known;
}
