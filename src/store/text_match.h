#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <algorithm>

// Finds a typed text as a literal substring: quotes, brackets and wildcards
// match themselves; Latin letters match without regard to case. A text
// without letters of two cases is searched case-sensitively, which is
// several times faster on long lists.
class LiteralMatcher {
public:
    explicit LiteralMatcher(QString needle)
        : needle_(std::move(needle)),
          sensitivity_(needle_.toLower() == needle_.toUpper() ? Qt::CaseSensitive : Qt::CaseInsensitive),
          utf8_(sensitivity_ == Qt::CaseSensitive ? needle_.toUtf8() : needle_.toLower().toUtf8()),
          // Letters of two cases outside ASCII fold only as UTF-16 text.
          bytewise_(sensitivity_ == Qt::CaseSensitive || std::all_of(needle_.cbegin(), needle_.cend(), [](QChar c) {
                        return c.unicode() < 0x80 || c.toLower() == c.toUpper();
                    }))
    {
    }

    bool matches(QStringView haystack) const { return haystack.contains(needle_, sensitivity_); }
    // Whether matchesUtf8 compares bytes (else it makes a string of each text),
    // the bytes it looks for, and whether it folds ASCII letters to lower case.
    bool bytewise() const { return bytewise_; }
    const QByteArray& utf8Needle() const { return utf8_; }
    bool foldsAscii() const { return sensitivity_ == Qt::CaseInsensitive; }
    // Stored UTF-8 text, searched without making a string of it: UTF-8 keeps
    // a character's bytes together, so a byte match is a character match.
    bool matchesUtf8(QByteArrayView haystack) const
    {
        if (!bytewise_)
            return matches(QStringView(QString::fromUtf8(haystack.data(), haystack.size())));
        if (sensitivity_ == Qt::CaseSensitive)
            return haystack.indexOf(QByteArrayView(utf8_)) >= 0;
        const auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        return std::search(haystack.begin(), haystack.end(), utf8_.cbegin(), utf8_.cend(),
                           [&](char h, char n) { return folded(h) == n; })
            != haystack.end();
    }
    // A stored value: text as it stands, other values as their text; null never matches.
    bool matches(const QVariant& value) const
    {
        if (value.isNull())
            return false;
        if (value.typeId() == QMetaType::QString)
            return matches(QStringView(*static_cast<const QString*>(value.constData())));
        return matches(QStringView(value.toString()));
    }

private:
    QString needle_;
    Qt::CaseSensitivity sensitivity_;
    QByteArray utf8_;
    bool bytewise_;
};

inline bool ContainsLiteral(const QString& haystack, const QString& needle)
{
    return LiteralMatcher(needle).matches(QStringView(haystack));
}
