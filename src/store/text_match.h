#pragma once

#include <QString>
#include <QVariant>

// Finds a typed text as a literal substring: quotes, brackets and wildcards
// match themselves; Latin letters match without regard to case. A text
// without letters of two cases is searched case-sensitively, which is
// several times faster on long lists.
class LiteralMatcher {
public:
    explicit LiteralMatcher(QString needle)
        : needle_(std::move(needle)),
          sensitivity_(needle_.toLower() == needle_.toUpper() ? Qt::CaseSensitive : Qt::CaseInsensitive)
    {
    }

    bool matches(QStringView haystack) const { return haystack.contains(needle_, sensitivity_); }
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
};

inline bool ContainsLiteral(const QString& haystack, const QString& needle)
{
    return LiteralMatcher(needle).matches(QStringView(haystack));
}
