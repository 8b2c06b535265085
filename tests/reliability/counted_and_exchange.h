#pragma once

#include "booking_operations.h"

// The counted consumption and the points exchange with its correction and
// deletion, as the crash and disk-fault checks run them, and the rows they
// work on (uses of the seeded goods, a gift and an exchange record of the
// card holder).
QList<BookingOperation> CountedAndExchangeOperations();
void SeedCountedAndExchangeRows(Database& db);
