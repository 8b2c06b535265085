#pragma once

#include "ui/form_dialog.h"

#include <array>
#include <functional>
#include <optional>

class PickList;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class View;

// "添加提醒内容": adds or changes one event reminder of a member, with its
// mode, contact state and schedule.
class TtxnrForm final : public FormDialog {
    Q_OBJECT
public:
    TtxnrForm();

    // The member on the checkout page, fixed for the editor; none lets the operator search one.
    struct Member {
        QString card;
        QString name;
    };
    // afterSave re-opens the opener's list, given the card of the reminder saved.
    using AfterSave = std::function<void(const QString& card)>;

    // A new reminder: once on today, not contacted.
    void OpenToAdd(const std::optional<Member>& fixed, AfterSave afterSave);
    // The current row of an event list (the page's or the checkout page's);
    // nothing on a closed or empty list.
    void OpenToModify(const View& list, const std::optional<Member>& fixed, AfterSave afterSave);
    void SaveEventReminder();

    void done(int result) override;

private:
    QWidget* buildMemberRow();
    QGroupBox* buildScheduleGroup();
    void reset(const std::optional<Member>& fixed);
    void showMode(int position);
    void modeChosen(int position);
    void searchMembers();

    QLabel* card_;
    QLabel* name_;
    QLineEdit* search_;
    QPushButton* searchButton_;
    PickList* members_;
    QComboBox* mode_;
    QComboBox* state_;
    QGroupBox* schedule_;
    QStackedWidget* modes_;
    QLineEdit* onceDate_;
    std::array<QCheckBox*, 7> weekdays_{};
    QComboBox* monthDay_;
    QComboBox* yearMonth_;
    QComboBox* yearDay_;
    QLineEdit* content_;
    QLineEdit* result_;
    std::optional<qint64> row_;
    AfterSave afterSave_;
};
