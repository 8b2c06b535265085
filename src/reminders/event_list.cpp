/*
 * Puts event reminder lists on screen: a caller's build step fills the table, and only when it
 * succeeds are skipped rows told and the list reopened.
 */
#include "reminders/event_list.h"

#include "reminders/event_rows.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/prompter.h"

void OpenEventList(View& list)
{
    list.setHiddenColumns({QStringLiteral("编号"), QStringLiteral("提醒格式")});
    list.Open();
}

bool RebuildEventList(const std::function<Outcome(QStringList& skipped)>& build)
{
    QStringList skipped;
    const Outcome outcome = build(skipped);
    if (!outcome) {
        Prompter::current().tell(outcome.message, outcome.icon);
        return false;
    }
    // Skipped rows are no failure: the readable ones are still listed.
    if (!skipped.isEmpty())
        Prompter::current().tell(SkippedRowsMessage(skipped), MessageIcon::Warning);
    ReopenAfterCommit([] { OpenEventList(DM().ADODS_tmpsjtx); });
    return true;
}
