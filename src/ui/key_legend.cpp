#include "ui/key_legend.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>

QLabel* KeyLegend(const QList<KeyHint>& hints)
{
    QStringList entries;
    for (const KeyHint& hint : hints)
        entries << hint.keys + QLatin1Char(' ') + hint.caption;
    auto* legend = new QLabel(entries.join(QStringLiteral("  ")));
    legend->setObjectName(QStringLiteral("keys"));
    legend->setAccessibleName(QStringLiteral("按键"));
    return legend;
}

QString CaptionWithKey(const QString& caption, const QKeySequence& keys)
{
    return QStringLiteral("%1（%2）").arg(caption, keys.toString(QKeySequence::NativeText));
}

void PressOnKeys(QPushButton* button, const QKeySequence& keys, QWidget* context)
{
    auto* shortcut = new QShortcut(keys, context);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
}
