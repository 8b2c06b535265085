#pragma once

#include <QDateEdit>

// The program's date field: "yyyy-MM-dd" with its calendar. Qt's date field
// takes typed digits only into a section that is selected as a whole, which
// only Tab does: after a click, Home or Ctrl+A it refused every digit, so a
// year could be changed by the arrow keys alone. Here the first digit typed
// overwrites the section at the cursor (the year after Ctrl+A), the next ones
// go on into the following sections as they fill, and a "-" typed where a
// section just filled itself is the separator already passed, so a date typed
// in full ("2026-12-01") lands as typed.
class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(const QString& objectName, QWidget* parent = nullptr);

    // Wide enough for the widest date of the display format, clear of the
    // calendar arrow: Qt's own hint leaves the last digit touching it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A click in the text (its own widget) starts a new entry where it places the cursor.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void typeDigit(QKeyEvent* event);

    // A run of typed digits and separators is under way.
    bool entering_ = false;
    // The last digit filled its section and moved on to the next one.
    bool sectionFilled_ = false;
};
