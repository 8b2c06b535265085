#include "sms/sms_notice_connection.h"
#include "store/environment_secrets.h"
#include "store/program_settings.h"
#include "ui/program_style.h"
#include "ui/qt_translation.h"
#include "window_manager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void SetDefault(const char* name, const char* value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// Whatever the tests or Qt write into the user's folders (file-dialog
// history, caches) goes into a temporary home that ends with the run.
void UseATemporaryHome(const QTemporaryDir& home)
{
    const QDir dir(home.path());
    const struct { const char* variable; const char* folder; } folders[] = {
        {"HOME", "."},
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_CACHE_HOME", ".cache"},
        {"XDG_STATE_HOME", ".local/state"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto& f : folders) {
        const QString path = QDir::cleanPath(dir.filePath(QString::fromLatin1(f.folder)));
        dir.mkpath(path);
        qputenv(f.variable, QFile::encodeName(path));
    }
    // The runtime folder must be the user's alone.
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The offscreen platform's one screen, as large as a counter's: 1024 by 768.
QByteArray CounterScreen(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "counter", "x": 0, "y": 0, "width": 1024, "height": 768,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return "offscreen:configfile=" + path.toUtf8();
}

} // namespace

// Every test executable runs inside one QApplication, on the offscreen
// platform (a 1024 by 768 screen) unless told otherwise, with a temporary
// home that also holds its settings file, and knows the source and build folders;
// the activation passes from a closed window as on a desktop.
int main(int argc, char** argv)
{
    TakeSecretsFromEnvironment(); // as the programs do
    const QTemporaryDir home;
    UseATemporaryHome(home);
    SetDefault("QT_QPA_PLATFORM", "offscreen");
    SetDefault("WASHBAY_SOURCE_DIR", WASHBAY_SOURCE_DIR);
    SetDefault("WASHBAY_BUILD_DIR", WASHBAY_BUILD_DIR);
#ifdef WASHBAY_TEST_TLS_CERTIFICATES
    SetDefault("WASHBAY_TEST_TLS_CERTIFICATES", WASHBAY_TEST_TLS_CERTIFICATES);
#endif
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", CounterScreen(home));
    // Each test runs in a process of its own, many at once from one folder.
    ProgramSettings::placeProgramSettings(QDir(home.path()).filePath(QStringLiteral("program.INI")));
    ChineseLocale locale; // as the program does
    QApplication app(argc, argv);
    locale.install();
    InstallProgramStyle();
    ConnectSmsNotices(); // as the program does
    InstallWindowManager();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
