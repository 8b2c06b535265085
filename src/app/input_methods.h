#pragma once

#include "store/outcome.h"

#include <QStringList>

// The keyboard input methods the system offers, each named with the framework
// that runs it: "fcitx5:pinyin", "ibus:libpinyin". Read once; empty where
// none can be listed.
QStringList InstalledInputMethods();

// The command that switches an input method on, in the framework it belongs to.
struct InputMethodCommand {
    QString program; // empty: nothing to switch (no input method chosen)
    QStringList arguments;
};

// The command for the stored choice, given the installed input methods. A
// choice whose framework is not there or does not list it is refused with the
// message the operator reads: an engine name sent to the other framework
// would switch nothing, without a word. A bare engine name (stored without its
// framework) is taken in the one framework that lists it.
Outcome InputMethodCommandFor(const QString& choice, const QStringList& installed, InputMethodCommand& command);
