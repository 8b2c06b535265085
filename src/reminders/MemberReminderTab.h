#pragma once

#include <QWidget>

#include <functional>

class DataGrid;
class QRadioButton;

// The checkout page's "提醒记录": the expiry or the event reminders of the
// member on screen that are due today, kept from here.
class MemberReminderTab final : public QWidget {
    Q_OBJECT
public:
    using RightCheck = std::function<bool(const QString& right)>;
    explicit MemberReminderTab(RightCheck checkRight, QWidget* parent = nullptr);

    // Shows the page's list for no member: nothing to list.
    void ReloadViews();
    // Fills the list for the member chosen on the checkout page; an empty card: no member.
    void showFor(const QString& card);
    // The list of the chosen kind for the member on screen, due today.
    void LoadMemberReminderRecords();

    void AddReminder();    // "增加提醒"
    void ModifyReminder(); // "修改提醒", double click
    void RemoveReminder(); // "删除提醒"

    bool showsExpiryReminders() const;

protected:
    // Shown before any member was chosen, it opens its empty list.
    void showEvent(QShowEvent* event) override;

private:
    RightCheck checkRight_;
    QRadioButton* expiry_;
    QRadioButton* events_;
    DataGrid* grid_;
    QString card_;
};
