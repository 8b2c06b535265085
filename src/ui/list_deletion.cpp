/*
 * Runs a deletion and, when it succeeds, reopens the list at the row noted before the deletion
 * could change it.
 */
#include "ui/list_deletion.h"

#include "store/after_commit.h"
#include "store/view.h"

void DeleteCurrentRow(View& list, const std::function<Outcome()>& deletion)
{
    if (!list.hasRows())
        return;
    const int row = list.currentRow();
    const Outcome outcome = deletion();
    if (!outcome) {
        Prompter::current().tell(outcome.message, outcome.icon);
        return;
    }
    ReopenAfterCommit(list, row);
}
