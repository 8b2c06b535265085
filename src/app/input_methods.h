#pragma once

#include <QStringList>

// The keyboard input methods the system offers (fcitx5 or ibus engines),
// read once; empty where none can be listed.
QStringList InstalledInputMethods();
