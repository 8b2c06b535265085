#pragma once

#include "ui/form_dialog.h"

#include <functional>
#include <optional>

class DataGrid;
class QComboBox;
class QLineEdit;
class QWidget;

// "到期提醒设置": adds or changes one expiry reminder of a member, with the
// shop's list of event names kept in a panel of its own.
class TdqtxszForm final : public FormDialog {
    Q_OBJECT
public:
    TdqtxszForm();

    // Opens the editor for the member's card: a new reminder (no row) or the
    // stored one of that 编号; afterCommit re-opens the opener's list.
    void Open(const QString& card, std::optional<qint64> row, std::function<void()> afterCommit);
    void SaveExpiryReminder();

    // The event-name panel: shown or hidden by the small button "设置提醒内容".
    void ToggleEventNamePanel();
    bool eventNamePanelShown() const;

    void done(int result) override;

private:
    QWidget* buildEventNamePanel();
    void fillEventNames(const QString& selected);
    void saveEventName(bool asNew);
    void removeEventName();
    void takeEventName();
    void hideEventNamePanel();

    QComboBox* eventName_;
    QLineEdit* dueDate_;
    QLineEdit* remark_;
    QWidget* panel_;
    DataGrid* names_;
    QLineEdit* typedName_;
    QString card_;
    std::optional<qint64> row_;
    std::function<void()> afterCommit_;
};
