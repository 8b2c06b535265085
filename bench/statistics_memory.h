#pragma once

#include "timing.h"

// The memory the program holds after each statistics window has been opened
// from the hub, each of its pages queried over the year of the data and the
// window closed, and at the end the most it ever held: a closed window
// gives its rows back, so the figures stay near where they started.
QList<Figure> StatisticsWindowsMemory();
