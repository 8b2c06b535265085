#pragma once

#include <QString>

#include <functional>
#include <optional>

class View;

inline const QString kSavedButNotRefreshed = QStringLiteral("信息已保存，但列表刷新失败：");

// Re-opens the lists that show what an operation has just committed. An error
// now undoes nothing: it is told as "信息已保存，但列表刷新失败：" and the
// engine's message, so that the operator knows the data was saved, and the
// caller goes on to its end (a dialog closes, a success is reported).
void ReopenAfterCommit(const std::function<void()>& reopen);
// The same for one list, whose current row then moves to currentRow if given.
void ReopenAfterCommit(View& list, std::optional<int> currentRow = std::nullopt);
