#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;
class QWindow;

// A bar-code scanner types a code at a few milliseconds a key and ends it
// with Enter, into whatever window has the keyboard. While a bill is open its
// codes belong to the bill's goods box, but the focus is not always there: a
// commission dialog opens after a line is added, and a code scanned while it
// opens may end in the dialog's grid and fields, where its Enter would press
// something. ScannerInput watches the keys the window system delivers to the
// watched windows and recognises a scan by its pace: at least kShortestScan
// characters, each within kScanGap of the one before, then Enter outside the
// goods box. That Enter is kept from its control, the characters the scan
// typed into fields (the goods box included) are taken out again, and the
// code goes to the bill. Keys at a person's pace reach their control
// unchanged and undelayed.
class ScannerInput final : public QObject {
public:
    static constexpr int kScanGap = 50; // ms; a person types a key every 100 ms or more
    static constexpr int kShortestScan = 3;

    // home: the field scans belong to (keys there are left alone); watched:
    // whether keys sent to that window are looked at; onCode gets each
    // recognised code from the event loop, in scanned order.
    ScannerInput(QWidget* home, std::function<bool(QWidget* window)> watched,
                 std::function<void(const QString& code)> onCode, QObject* parent = nullptr);
    ~ScannerInput() override;

    // Looks at the application's keys while on.
    void setWatching(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a scan's characters changed in a control, to be put back.
    struct Touched {
        QPointer<QWidget> control;
        QString text;
        int cursor = 0;
        QPersistentModelIndex current;
    };
    QWidget* windowWidget(QWindow* window) const;
    void remember(QWidget* control);
    void restoreTouched();
    void reset();

    QWidget* home_;
    std::function<bool(QWidget*)> watched_;
    std::function<void(const QString&)> onCode_;
    bool watching_ = false;
    QElapsedTimer clock_;
    qint64 lastKey_ = 0;
    QString code_;
    QList<Touched> touched_;
    bool swallowEnterRelease_ = false;
};
