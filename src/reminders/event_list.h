#pragma once

#include "store/outcome.h"

#include <QStringList>

#include <functional>

class View;

// Re-opens a list of event reminders as every list of them shows: without
// the columns 编号 and 提醒格式.
void OpenEventList(View& list);

// Rebuilds the event reminder page's list table with build, tells the rows
// it passed over, and re-opens the list; a refusal is told and changes
// nothing (false).
bool RebuildEventList(const std::function<Outcome(QStringList& skipped)>& build);
