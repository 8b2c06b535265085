/*
 * Times pieces of work, reads the process's memory from Linux and prints figures as a table.
 * MedianMs times one piece alone, Compare two in turn; both reduce their runs to a median, so one
 * slow run hardly shifts the result. A memory reading is 0 when its source can't be opened or
 * lacks the key.
 */
#include "timing.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // With an even count this is the upper middle value: 1, 2, 3, 10 gives index 2, so 3.
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

double OnceMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

double MedianMs(const std::function<void()>& work, int repeat, bool warmUp)
{
    if (warmUp)
        work();
    QList<double> times;
    for (int i = 0; i < repeat; ++i)
        times << OnceMs(work);
    return Median(times);
}

Figure Compare(const QString& operation, const std::function<void()>& ours, const std::function<void()>& floor,
               int repeat, const std::function<void()>& before)
{
    auto timed = [&before](const std::function<void()>& work) {
        if (before)
            before();
        return OnceMs(work);
    };
    // The times of this first round are dropped, so cold caches don't count against either side.
    timed(ours);
    timed(floor);
    QList<double> ourTimes;
    QList<double> floorTimes;
    for (int i = 0; i < repeat; ++i) {
        ourTimes << timed(ours);
        floorTimes << timed(floor);
    }
    return {operation, Median(ourTimes), Median(floorTimes), {}};
}

double StatusMegabytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The colon keeps a key from matching a longer name. "VmRSS: 204800 kB" leaves "204800 kB",
    // whose first part divided by 1024 gives 200.
    const QByteArray name = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

double ResidentMegabytes()
{
    return StatusMegabytes("VmRSS");
}

void PrintFigures(const QString& title, const QList<Figure>& figures)
{
    std::printf("\n%s\n", title.toUtf8().constData());
    std::printf("%-58s %10s %10s %7s  %s\n", "operation", "time ms", "floor ms", "ratio", "note");
    for (const Figure& f : figures) {
        const QByteArray name = f.operation.toUtf8();
        // Pad by characters shown, not by bytes: Chinese names take three bytes a character.
        const int pad = std::max(0, 58 - int(f.operation.size()) - int(std::count_if(f.operation.cbegin(), f.operation.cend(),
                                                                                       [](QChar c) { return c.unicode() >= 0x2e80; })));
        std::printf("%s%*s %10.2f", name.constData(), pad, "", f.ms);
        // A floor of 0 prints the ratio 0.00 instead of dividing by it.
        if (f.floorMs >= 0)
            std::printf(" %10.2f %7.2f", f.floorMs, f.floorMs > 0 ? f.ms / f.floorMs : 0.0);
        else
            std::printf(" %10s %7s", "-", "-");
        std::printf("  %s\n", f.note.toUtf8().constData());
    }
    std::fflush(stdout);
}
