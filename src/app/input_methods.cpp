/*
 * Lists the engines of fcitx5 and ibus and builds the command that switches to one of them. Both
 * lists are merged into framework:engine names, and a stored choice is checked against the merged
 * list before the switching program is looked up. Trouble while listing gives an empty list
 * without a message, while a choice that cannot be served comes back as a refusal.
 */
#include "app/input_methods.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString kFcitx5 = QStringLiteral("fcitx5");
const QString kIbus = QStringLiteral("ibus");

QStringList Qualified(const QString& framework, const QStringList& engines)
{
    QStringList names;
    for (const QString& engine : engines)
        names << framework + QLatin1Char(':') + engine;
    return names;
}

// fcitx5 keeps the engines of its input groups in its profile file.
QStringList Fcitx5Engines()
{
    QFile profile(QDir::homePath() + QStringLiteral("/.config/fcitx5/profile"));
    if (!profile.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList engines;
    static const QRegularExpression nameLine(QStringLiteral("^Name=(.+)$"));
    // A group's own section has a Name= line too, so only names below an "/Items/" header are
    // engines.
    bool inItem = false;
    for (const QString& line : QString::fromUtf8(profile.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inItem = line.contains(QStringLiteral("/Items/"));
        const auto match = nameLine.match(line.trimmed());
        // An engine used in several input groups is listed once.
        if (inItem && match.hasMatch() && !engines.contains(match.captured(1)))
            engines << match.captured(1);
    }
    return engines;
}

QStringList IbusEngines()
{
    const QString ibus = QStandardPaths::findExecutable(kIbus);
    if (ibus.isEmpty())
        return {};
    QProcess process;
    process.start(ibus, {QStringLiteral("list-engine"), QStringLiteral("--name-only")});
    // The caller is blocked for at most two seconds; a program that hangs or fails counts as
    // offering no engines.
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

Outcome Refused(const QString& text)
{
    return Outcome::refused(text + QStringLiteral("请在“设置输入法”中重新选择。"), MessageIcon::Warning);
}

} // namespace

QStringList InstalledInputMethods()
{
    return Qualified(kFcitx5, Fcitx5Engines()) + Qualified(kIbus, IbusEngines());
}

Outcome InputMethodCommandFor(const QString& choice, const QStringList& installed, InputMethodCommand& command)
{
    // Cleared first, so an empty or refused choice leaves the program empty.
    command = {};
    if (choice.isEmpty())
        return Outcome::done();
    QString qualified = choice;
    if (!choice.contains(QLatin1Char(':'))) {
        // The whole engine name must match: "pinyin" finds "fcitx5:pinyin" but not
        // "ibus:libpinyin". No match, or one in each framework, is refused because the framework
        // cannot be told.
        const QStringList matches = installed.filter(QRegularExpression(
            QStringLiteral("^[^:]+:%1$").arg(QRegularExpression::escape(choice))));
        if (matches.size() != 1)
            return Refused(QStringLiteral("输入法“%1”没有记下它所属的输入法框架，不能切换。").arg(choice));
        qualified = matches.first();
    }
    if (!installed.contains(qualified))
        return Refused(QStringLiteral("输入法“%1”没有安装，不能切换。").arg(qualified));
    const QString framework = qualified.section(QLatin1Char(':'), 0, 0);
    // Takes everything after the first colon, as engine names may hold colons: "ibus:xkb:us::eng"
    // gives "xkb:us::eng".
    const QString engine = qualified.section(QLatin1Char(':'), 1);
    const bool fcitx5 = framework == kFcitx5;
    const QString program = QStandardPaths::findExecutable(fcitx5 ? QStringLiteral("fcitx5-remote") : kIbus);
    if (program.isEmpty())
        return Refused(QStringLiteral("没有找到 %1 的切换程序，输入法“%2”不能切换。").arg(framework, engine));
    command = {program, fcitx5 ? QStringList{QStringLiteral("-s"), engine} : QStringList{QStringLiteral("engine"), engine}};
    return Outcome::done();
}
