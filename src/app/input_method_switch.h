#pragma once

#include <QString>

// Switches the named input method on whenever a free-text field gets the
// focus (fcitx5 or ibus); an empty name leaves the input method alone.
void ApplyInputMethod(const QString& name);
