#pragma once

#include "store/database.h"

#include <QString>

#include <chrono>
#include <thread>

// Another program on the same database: a second connection that, in
// its own thread, begins a write transaction, runs its statement and commits
// it a moment later. Meanwhile this program can still read the old value and
// then waits for the write lock: just where a write of a value read before
// the transaction loses the other program's change.
class SecondWriter {
public:
    // Returns once the other program holds the write lock with its change made.
    SecondWriter(const QString& programFolder, const QString& statement, const Params& params,
                 std::chrono::milliseconds holdFor = std::chrono::milliseconds(300));
    // Waits until the other program has committed.
    ~SecondWriter();
    SecondWriter(const SecondWriter&) = delete;
    SecondWriter& operator=(const SecondWriter&) = delete;

private:
    std::thread thread_;
    QString error_;
};
