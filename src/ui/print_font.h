#pragma once

#include <QString>

// The family reports and receipts are drawn with for a family asked for: a
// copy of the installed face whose PDF text reads as the characters printed
// (see sfnt_font.h), made once into the cache folder and reused while the
// installed font stays the same. The family asked for itself when no face of
// it is installed or the copy cannot be made.
QString PrintFontFamily(const QString& family);
