#pragma once

#include <QList>

class MainPage;

// The nine pages of the main window, by position: 0 checkout, 1 members,
// 2 member tree, 3 event reminders, 4 card settings, 5 goods, 6 other
// settings, 7 points settings, 8 employees.
QList<MainPage*> CreateMainPages();

// The order in which the main window's reload visits its pages, which is the
// order of the lists they open.
inline constexpr int kReloadOrder[] = {4, 5, 7, 8, 1, 2, 3, 0};
