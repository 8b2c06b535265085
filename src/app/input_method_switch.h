#pragma once

#include <QString>

// Switches the chosen input method ("fcitx5:pinyin") on whenever a free-text
// field gets the focus, through the framework it belongs to; an empty choice
// leaves the input method alone. A choice that cannot be switched is told to
// the operator at once.
void ApplyInputMethod(const QString& choice);
