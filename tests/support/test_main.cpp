#include "ui/program_style.h"
#include "ui/qt_translation.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>


#include <gtest/gtest.h>

namespace {

void SetDefault(const char* name, const char* value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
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
// platform (a 1024 by 768 screen) unless told otherwise, and knows the source
// and build folders.
int main(int argc, char** argv)
{
    SetDefault("QT_QPA_PLATFORM", "offscreen");
    SetDefault("WASHBAY_SOURCE_DIR", WASHBAY_SOURCE_DIR);
    SetDefault("WASHBAY_BUILD_DIR", WASHBAY_BUILD_DIR);
    QTemporaryDir screenFolder;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", CounterScreen(screenFolder));
    ChineseLocale locale; // as the program does
    QApplication app(argc, argv);
    locale.install();
    InstallProgramStyle();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
