/*
 * Runs a competing write transaction in its own thread. A promise holds the constructor until the
 * statement has run or failed, and the destructor turns a database error into a test failure.
 */
#include "second_writer.h"

#include "store/database_access.h"

#include <gtest/gtest.h>

#include <future>

SecondWriter::SecondWriter(const QString& programFolder, const QString& statement, const Params& params,
                           std::chrono::milliseconds holdFor)
{
    std::promise<void> locked;
    std::future<void> changed = locked.get_future();
    thread_ = std::thread([=, this, &locked] {
        bool told = false;
        try {
            Database other;
            OpenProgramDatabase(other, programFolder);
            Transaction transaction(other);
            other.ExecStatement(statement, params);
            told = true;
            locked.set_value(); // the last use of locked: the constructor returns now
            std::this_thread::sleep_for(holdFor);
            transaction.Commit();
        } catch (const DatabaseError& error) {
            error_ = error.message();
            // Before the promise is set, this frees the waiting constructor; after it, as when
            // Commit fails, setting it again would throw.
            if (!told)
                locked.set_value();
        }
    });
    changed.wait();
}

SecondWriter::~SecondWriter()
{
    // The thread writes error_, so it is read only after the join.
    thread_.join();
    if (!error_.isEmpty())
        ADD_FAILURE() << "the second writer failed: " << error_.toStdString();
}
