#pragma once

#include "bench_data.h"
#include "timing.h"

#include "store/server_connection.h"

#include <optional>

// The PostgreSQL server the benchmark compares with the file: the tests'
// private server when WASHBAY_TEST_SERVER=host:port is set (database
// washbay_tests, user washbay), else the one the settings file washbay.INI
// in dataFolder names; nothing when neither names one.
std::optional<ServerConnection> BenchServer(const QString& dataFolder);

// The database of the program folder moved onto a fresh schema of the
// server (washbay_bench_<members>, made again on every run) by the command
// that moves a shop, then the counter's steps timed on the server and, in
// the floor column, on the file: the member of the card with the most
// bills loaded with its lists, a line added by bar code, a bill of ten
// lines settled, a recharge.
QList<Figure> CompareEngines(
    const QString& programFolder, const BenchScale& scale, const ServerConnection& server, int repeat);
