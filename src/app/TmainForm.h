#pragma once

#include <QMainWindow>

#include <QList>

#include <array>

class MainPage;
class QAction;
class QKeySequence;
class QLabel;
class QPushButton;
class QStackedWidget;

// "晴岚汽车俱乐部管理系统": the operator's workplace after login, with the
// toolbar, the menus, the left panel whose buttons follow the mode, the nine
// pages and the status bar.
class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    enum Mode { Consumption = 1, Members = 2, Reminders = 3, Settings = 4 };

    TmainForm();

    // Shows the window maximised; restored, it keeps a size that fits the
    // screen it is on.
    void OpenMaximized();
    // Reads the settings and opens the lists, once when the window is made.
    void LoadStartupSettings();
    // Opens every list of the pages again, after the database was (re)connected:
    // the shown page at once, the others when they are next shown.
    void ReloadAllViews();

    // Switches the left panel and shows the mode's first page; entering the
    // settings area needs the right "系统设置".
    void SetMode(int mode);
    int mode() const { return mode_; }
    MainPage* page(int index) const;
    int currentPage() const;
    void showPage(int index);

    // Shows the shop and the operator after a login or a shift change.
    void ShowShop(const QString& shopName);
    void ShowOperator(const QString& operatorName);
    QString statusText(int panel) const;

    // After a restore or a compaction connected again: every list re-opens
    // and the checkout page is empty.
    void AfterReconnection();
    // The checkout page shows no member and no bill (after a full clearing too).
    void EmptyCheckoutPage();

    // Asks, then ends the program (after the automatic backup); false when
    // the operator cancelled.
    bool ExitProgram();
    void OpenManual();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The commands of the toolbar and the menus, one action each wherever it shows.
    void buildCommands();
    template <class Effect>
    QAction* addCommand(const char* caption, char mnemonic, const QKeySequence& keys, Effect effect);
    QAction* command(const char* caption) const;
    void buildMenus();
    void buildToolBar();
    QWidget* buildLeftPanel();
    void showButtonsOf(int mode);
    void firstButtonClicked();
    void secondButtonClicked();

    int mode_ = Consumption;
    QStackedWidget* pages_;
    std::array<QPushButton*, 5> leftButtons_{};
    std::array<QLabel*, 3> statusPanels_{};
    QList<QAction*> commands_;
    bool exiting_ = false;
};
