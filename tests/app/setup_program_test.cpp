/*
 * Runs the built setup program as a separate process with wrong arguments and checks its exit
 * status, its usage line and that its working folder stays empty.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A mistyped option is refused with the usage line and status 2, and
// nothing is made: neither a folder named after it nor a database.
TEST(SetupProgram, RefusesAnOptionItDoesNotKnowAndMakesNothing)
{
    const QString setup = qEnvironmentVariable("WASHBAY_BUILD_DIR") + QStringLiteral("/bin/washbay-setup");
    // The third case puts the unknown option behind a valid one; the fourth has no option at all,
    // but one folder too many.
    const QStringList cases[] = {
        {QStringLiteral("--verfy")},
        {QStringLiteral("-x")},
        {QStringLiteral("--move-to-server"), QStringLiteral("--verfy")},
        {QStringLiteral("one"), QStringLiteral("two")},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        // A fresh folder for each case, so whatever is found in it was made by that run.
        QTemporaryDir current;
        QProcess process;
        process.setWorkingDirectory(current.path());
        process.start(setup, arguments);
        ASSERT_TRUE(process.waitForFinished(30000)) << setup.toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 2);
        const QString said = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(said.contains(QStringLiteral("用法：washbay-setup [--move-to-server] [文件夹]"))) << said.toStdString();
        EXPECT_EQ(QDir(current.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
}
