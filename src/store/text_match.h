#pragma once

#include <QString>

// True when needle occurs in haystack as a literal substring; Latin letters
// match without regard to case. Quotes, brackets and wildcards match themselves.
inline bool ContainsLiteral(const QString& haystack, const QString& needle)
{
    return haystack.contains(needle, Qt::CaseInsensitive);
}
