/*
 * Checks the trimmed text by code point, first for unprintable characters, then for length; an
 * empty text passes.
 */
#include "store/key_text.h"

#include <QStringView>

#include <algorithm>

namespace {

bool Unprintable(uint c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

Outcome KeyTextRefusal(const QString& text, const QString& caption, const QString& field)
{
    const QString key = text.trimmed();
    // A lone surrogate has no stored form: the row would hold another text than the one typed.
    const QList<uint> characters = key.toUcs4();
    // toUcs4 turns a lone surrogate into U+FFFD, which Unprintable lets through, hence the
    // separate UTF-16 test.
    if (!QStringView(key).isValidUtf16() || std::any_of(characters.begin(), characters.end(), Unprintable))
        return Outcome::refused(caption + QStringLiteral("不能含有控制字符或无效字符！"), MessageIcon::Error, field);
    // Counts code points: twenty emoji of two UTF-16 units each pass, though key.size() would be
    // 40.
    if (characters.size() > kKeyTextLength)
        return Outcome::refused(caption + QStringLiteral("不能超过%1个字符！").arg(kKeyTextLength), MessageIcon::Error,
                                field);
    return Outcome::done();
}
