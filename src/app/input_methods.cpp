#include "app/input_methods.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// fcitx5 keeps the engines of its input groups in its profile file.
QStringList Fcitx5Engines()
{
    QFile profile(QDir::homePath() + QStringLiteral("/.config/fcitx5/profile"));
    if (!profile.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList engines;
    static const QRegularExpression nameLine(QStringLiteral("^Name=(.+)$"));
    bool inItem = false;
    for (const QString& line : QString::fromUtf8(profile.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inItem = line.contains(QStringLiteral("/Items/"));
        const auto match = nameLine.match(line.trimmed());
        if (inItem && match.hasMatch() && !engines.contains(match.captured(1)))
            engines << match.captured(1);
    }
    return engines;
}

QStringList IbusEngines()
{
    const QString ibus = QStandardPaths::findExecutable(QStringLiteral("ibus"));
    if (ibus.isEmpty())
        return {};
    QProcess process;
    process.start(ibus, {QStringLiteral("list-engine"), QStringLiteral("--name-only")});
    if (!process.waitForFinished(2000) || process.exitCode() != 0) {
        process.kill();
        return {};
    }
    QStringList engines;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            engines << line.trimmed();
    return engines;
}

} // namespace

QStringList InstalledInputMethods()
{
    QStringList engines = Fcitx5Engines();
    if (engines.isEmpty())
        engines = IbusEngines();
    return engines;
}
