#pragma once

#include "floor.h"
#include "timing.h"

class TglossdeskDMForm;

// A counted consumption of one service and an exchange of one gift for the
// member with the most bills, each committed with the lists it refreshes,
// against their statements stepped in one transaction.
QList<Figure> CountedAndExchangeFigures(TglossdeskDMForm& dm, FloorConnection& floor, const QString& card, int repeat);
