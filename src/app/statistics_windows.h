#pragma once

#include <QString>

// The statistics windows as the main window opens them.

// "统计报表": the hub; each of its buttons opens its window behind its right.
void OpenStatisticsHub();
// A hub button: the window guarded by the function name, when the operator
// holds that right; otherwise the refusal is shown and nothing opens.
void OpenStatisticsWindow(const QString& functionName);
// "会员统计" of the consumption mode: the member situation window, prepared
// as the hub prepares it, without a right to check.
void OpenMemberSituation();
