#pragma once

#include "timing.h"

class FloorConnection;
class TglossdeskDMForm;

// Every statistic as its window runs it, over a month and over a year, and
// the export of a hundred thousand rows; each against its floor, the same
// statements stepped directly.
QList<Figure> TimeStatistics(TglossdeskDMForm& dm, FloorConnection& floor, int repeat);
