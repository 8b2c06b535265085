#pragma once

#include "timing.h"

class FloorConnection;
class TglossdeskDMForm;

// The counter's steps an operator waits for, on the member of that card:
// a line added by bar code, and a bill of ten lines settled.
QList<Figure> RunCounterOperations(TglossdeskDMForm& dm, FloorConnection& floor, const QString& card, int repeat);
