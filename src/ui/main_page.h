#pragma once

#include <QStringList>
#include <QWidget>

// One of the nine pages of the main window. A page opens the lists it shows
// when the main window reloads its views, in the page order of that reload;
// a page that is not shown then opens them when it is next shown, so that a
// reload costs only the lists the operator looks at.
class MainPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Opens the page's lists (its steps of the main window's reload).
    virtual void ReloadViews() {}
    // Reads the settings the page shows, once when the main window is made.
    virtual void LoadStartupSettings() {}

    // The main window's reload: at once when the page is shown, else when it next is.
    void ReloadViewsWhenShown();
    bool viewsPending() const { return viewsPending_; }
    // The control the focus goes to whenever the page is shown (its search field),
    // so that the operator types there rather than into whichever list took the focus.
    void setStartField(QWidget* field) { startField_ = field; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool viewsPending_ = false;
    QWidget* startField_ = nullptr;
};

