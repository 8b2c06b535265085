#pragma once

#include <QList>
#include <QString>

#include <functional>

// One line of the benchmark's table: our time, the floor's (negative when
// the operation has no statements of its own to compare with) and a note.
struct Figure {
    QString operation;
    double ms = 0;
    double floorMs = -1;
    QString note;
};

// The median of repeat runs of work, in milliseconds; a first run warms the caches.
double MedianMs(const std::function<void()>& work, int repeat, bool warmUp = true);
// Our code and its floor, run alternately so both meet the same caches;
// before, when given, runs untimed ahead of each of them.
Figure Compare(const QString& operation, const std::function<void()>& ours, const std::function<void()>& floor,
               int repeat, const std::function<void()>& before = {});
// Resident memory of the process in megabytes.
double ResidentMegabytes();
// A figure of /proc/self/status in megabytes: "VmRSS" held now, "VmHWM" the most ever held.
double StatusMegabytes(const char* key);

void PrintFigures(const QString& title, const QList<Figure>& figures);
