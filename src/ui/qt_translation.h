#pragma once

#include <QByteArray>

// The program speaks Chinese whatever locale the environment names: its own
// dates and numbers, Qt's standard buttons ("确定", "取消") and the file
// dialogs' texts, sizes and dates. Qt takes the system locale, which the file
// dialogs format with, from the environment while the application object is
// made: make a ChineseLocale before the QApplication, install() it after.
class ChineseLocale {
public:
    ChineseLocale();
    // Gives child processes the environment's own locale again, makes Chinese
    // the default locale and loads Qt's Chinese texts.
    void install();

private:
    QByteArray environmentLocale_;
    bool hadLocale_;
};
