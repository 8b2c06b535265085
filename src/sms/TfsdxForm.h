#pragma once

#include "ui/form_dialog.h"

#include <memory>

class FreeTextSending;
class ListGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

// "发送短信": the gateway login, the notice switches and the signature, and
// free texts to typed numbers or to the members picked from the list. The
// gateway is asked off the window's thread: the window stays usable while
// a login or a sending waits for it, and a sending shows how far it got
// and can be stopped.
class TfsdxForm final : public FormDialog {
    Q_OBJECT
public:
    TfsdxForm();
    ~TfsdxForm() override;

    // Resets the window from the login state, opens the member list on the
    // page "用户管理" and shows the window modally; given numbers (the daily
    // reminders' members), it opens on "发送短信" with them filled in.
    void OpenSmsWindow(const QStringList& numbers = {});

    void Login();
    void Logout();
    void SaveSwitches();
    void SendText();
    // "停止发送": no further numbers go; the outcome is told once the request under way is answered.
    void StopSending();
    void CheckNumbers();
    void CopyNumbers();

    QTabWidget* pages() const { return pages_; }

signals:
    // On closing: the trimmed signature field, for the shell to keep.
    void signatureEntered(const QString& signature);

protected:
    void done(int result) override;

private:
    // A page and the order Tab walks it in: its fields as the operator reads
    // them, each with the buttons beside it, then the page's buttons.
    struct Page {
        QWidget* widget;
        QList<QWidget*> tabOrder;
    };
    Page buildAccountPage();
    Page buildMembersPage();
    Page buildNumbersPage();
    Page buildSettingsPage();
    // A page entered starts at its first field.
    void enterPage(int index);
    void showState();
    // Shows a refusal of an operation: on the account page for a login
    // matter, else on the page of its field.
    void refuseOnItsPage(const Outcome& outcome);
    // Posts the sending's next line, or tells its outcome once none is left.
    void sendNext();
    void showSending();

    QTabWidget* pages_;
    QList<QWidget*> firstFields_;
    QLineEdit* account_;
    QLineEdit* password_;
    QLabel* result_;
    bool loginUnderWay_ = false;
    QLineEdit* search_;
    ListGroup* members_;
    QPlainTextEdit* numbers_;
    QPlainTextEdit* text_;
    QPushButton* send_;
    QPushButton* stop_;
    QProgressBar* progress_;
    std::unique_ptr<FreeTextSending> sending_;
    QCheckBox* consumptionNotice_;
    QCheckBox* rechargeNotice_;
    QLineEdit* signature_;
    QLabel* status_;
    QLabel* accountShown_;
    QLabel* remaining_;
};

// The toolbar's and the member page's "短信群发": the SMS window, no right checked.
void OpenSmsWindow();
