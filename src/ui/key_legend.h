#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The keys of a window where the operator sees them: a legend line under the
// window's work ("F2 查询  F12 收费确定  Esc 关闭返回") and the key after a
// control's caption in its tip, so that no key is known from tooltips alone.

// One entry of a legend: the keys as printed ("F2", "F5–F9") and what they do.
struct KeyHint {
    QString keys;
    QString caption;
};

// The legend line of a window, named "keys".
QLabel* KeyLegend(const QList<KeyHint>& hints);

// "消费开单（Alt+1）": a caption with the key that works it, as the tips show it.
QString CaptionWithKey(const QString& caption, const QKeySequence& keys);

// The keys press the button wherever the focus is in the context's window,
// while the button is shown and enabled.
void PressOnKeys(QPushButton* button, const QKeySequence& keys, QWidget* context);
