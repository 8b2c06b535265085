#pragma once

#include "timing.h"

class CheckoutPage;
class FloorConnection;
class TglossdeskDMForm;

// The checkout page's steps an operator waits for, on the member of card
// (the one with the most bills): the card typed with Enter, the car's plate
// typed without its province, the member browser opened and filtered.
QList<Figure> CheckoutFigures(TglossdeskDMForm& dm, FloorConnection& floor, CheckoutPage& page, const QString& card,
                              int repeat);
