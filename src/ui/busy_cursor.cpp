/*
 * Pushes and pops Qt's override cursor stack, so nested instances balance.
 */
#include "ui/busy_cursor.h"

#include <QApplication>

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}
