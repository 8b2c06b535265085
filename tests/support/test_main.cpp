#include "ui/program_style.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

void SetDefault(const char* name, const char* value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

// Every test executable runs inside one QApplication, on the offscreen
// platform unless told otherwise, and knows the source and build folders.
int main(int argc, char** argv)
{
    SetDefault("QT_QPA_PLATFORM", "offscreen");
    SetDefault("WASHBAY_SOURCE_DIR", WASHBAY_SOURCE_DIR);
    SetDefault("WASHBAY_BUILD_DIR", WASHBAY_BUILD_DIR);
    QApplication app(argc, argv);
    InstallProgramStyle();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
