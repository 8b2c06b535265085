#pragma once

#include "bench_data.h"
#include "timing.h"

// Runs every operation on the database of one program folder and its floor.
QList<Figure> RunOperations(const QString& programFolder, const BenchScale& scale, int repeat);
