#pragma once

#include "timing.h"

// Backup, restore and compaction of the database of one program folder, each
// against its floor: the engine's own copy or export of the file, without the
// program's checks, syncs and renames. Leaves the database as it found it
// (the same rows; a compaction rewrites the file).
QList<Figure> RunMaintenance(const QString& programFolder, int repeat);
