#pragma once

#include <QString>

// A program folder holding a database of a given size with realistic rows:
// members with Chinese names, card numbers and plates, three years of bills
// (a tenth of them walk-in), their lines, commissions, recharges, exchanges
// and stock movements. Sizes scale with the members: 100,000 members come
// with 20,000 goods, 1,000,000 bill lines and 200,000 recharges.
struct BenchScale {
    int members;
    int goods() const { return std::max(50, members / 5); }
    int lines() const { return members * 10; }
    int recharges() const { return members * 2; }
};

// The key of every benchmark database; they hold made-up rows only.
inline const QString kBenchKey = QStringLiteral("washbay-bench");

// The folder for this scale under dataFolder, made on first use and kept.
// Returns the program folder; the time it took to make is written to seconds.
QString BenchProgramFolder(const QString& dataFolder, const BenchScale& scale, double* seconds);
