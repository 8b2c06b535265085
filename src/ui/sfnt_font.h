#pragma once

#include <QByteArray>
#include <QString>

// Qt's PDF writer names each glyph in the text map by the lowest code point
// the font's cmap gives that glyph. The CJK fonts draw a radical and its
// ideograph with one glyph (⾦ U+2FA6 and 金 U+91D1), and the radicals come
// first, so a PDF's text would read as radicals. A copy of the face whose
// cmap leaves out the radicals that share a glyph with another character
// draws the same and names the ideographs.
//
// Returns that copy as one OpenType font under its own family name, from a
// font file or collection (.ttc) and the index of the face in it; empty when
// the face cannot be read (no Unicode cmap with full coverage).
QByteArray FontWithoutSharedRadicals(const QByteArray& fontFile, int faceIndex, const QString& family,
                                     const QString& style);

