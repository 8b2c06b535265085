/*
 * Runs a list refresh after a commit and turns a DatabaseError into a warning. Other exceptions
 * still reach the caller. The view overload wraps its refresh for the general one.
 */
#include "store/after_commit.h"

#include "store/database_error.h"
#include "store/prompter.h"
#include "store/view.h"

void ReopenAfterCommit(const std::function<void()>& reopen)
{
    try {
        reopen();
    } catch (const DatabaseError& error) {
        Prompter::current().tell(kSavedButNotRefreshed + error.message(), MessageIcon::Warning);
    }
}

void ReopenAfterCommit(View& list, std::optional<int> currentRow)
{
    ReopenAfterCommit([&] {
        list.Reopen();
        if (currentRow)
            list.setCurrentRow(*currentRow);
    });
}
