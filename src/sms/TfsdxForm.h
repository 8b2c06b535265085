#pragma once

#include "ui/form_dialog.h"

class ListGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

// "发送短信": the gateway login, the notice switches and the signature, and
// free texts to typed numbers or to the members picked from the list.
class TfsdxForm final : public FormDialog {
    Q_OBJECT
public:
    TfsdxForm();

    // Resets the window from the login state, opens the member list on the
    // page "用户管理" and shows the window modally; given numbers (the daily
    // reminders' members), it opens on "发送短信" with them filled in.
    void OpenSmsWindow(const QStringList& numbers = {});

    void Login();
    void Logout();
    void SaveSwitches();
    void SendText();
    void CheckNumbers();
    void CopyNumbers();

    QTabWidget* pages() const { return pages_; }

signals:
    // On closing: the trimmed signature field, for the shell to keep.
    void signatureEntered(const QString& signature);

protected:
    void done(int result) override;

private:
    QWidget* buildAccountPage();
    QWidget* buildMembersPage();
    QWidget* buildNumbersPage();
    QWidget* buildSettingsPage();
    void showState();
    // Shows a refusal of an operation: on the account page for a login
    // matter, else on the page of its field.
    void refuseOnItsPage(const Outcome& outcome);

    QTabWidget* pages_;
    QLineEdit* account_;
    QLineEdit* password_;
    QLabel* result_;
    QLineEdit* search_;
    ListGroup* members_;
    QPlainTextEdit* numbers_;
    QPlainTextEdit* text_;
    QCheckBox* consumptionNotice_;
    QCheckBox* rechargeNotice_;
    QLineEdit* signature_;
    QLabel* status_;
    QLabel* accountShown_;
    QLabel* remaining_;
};

// The toolbar's and the member page's "短信群发": the SMS window, no right checked.
void OpenSmsWindow();
