#pragma once

#include "timing.h"

class FloorConnection;
class TglossdeskDMForm;

// Taking sales back as the operator waits for it, on the member of that
// card: a return of three goods refunded to the card, and the deletion of a
// bill of ten lines with its commission, refunded to the card.
QList<Figure> RunReturnOperations(TglossdeskDMForm& dm, FloorConnection& floor, const QString& card, int repeat);
