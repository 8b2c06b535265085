#pragma once

#include "reminders/event_reminders.h"
#include "ui/main_page.h"

#include <functional>

class DataGrid;
class QLineEdit;

// Page 3 of the main window: "事件提醒", the event reminders due today or
// all of them, kept through the editor and the filter window.
class EventReminderPage final : public MainPage {
    Q_OBJECT
public:
    using RightCheck = std::function<bool(const QString& right)>;
    explicit EventReminderPage(RightCheck checkRight, QWidget* parent = nullptr);

    // The reminders due today (the main window's reload).
    void ReloadViews() override;

    void ShowDueToday();        // "查询"
    void ShowAll();             // "全部"
    void AddReminder();         // "添加提醒内容"
    void ModifyReminder();      // "修改提醒内容", double click
    void RemoveReminder();      // "删除提醒内容"
    void FilterReminders();     // "提醒内容过滤"

private:
    void rebuild(EventListMode mode);

    RightCheck checkRight_;
    QLineEdit* search_;
    DataGrid* grid_;
    EventListMode mode_ = EventListMode::Today;
};
