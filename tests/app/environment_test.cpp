#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Nothing a test run writes, a file dialog's history included, lands in the
// real home folder.
TEST(TestEnvironment, TheUsersFoldersAreTemporary)
{
    const QString temp = QDir::tempPath() + QLatin1Char('/');
    for (const auto location : {QStandardPaths::HomeLocation, QStandardPaths::ConfigLocation,
                                QStandardPaths::GenericDataLocation, QStandardPaths::CacheLocation,
                                QStandardPaths::RuntimeLocation})
        EXPECT_TRUE(QStandardPaths::writableLocation(location).startsWith(temp))
            << QStandardPaths::writableLocation(location).toStdString();
}

// Run by a user who is not root and has no sudo, the installer names what is
// missing instead of failing on the missing sudo command.
TEST(InstallDeps, WithoutRootOrSudoItNamesTheMissingPackages)
{
    QTemporaryDir bin;
    auto tool = [&bin](const char* name, const QByteArray& script) {
        QFile file(bin.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    };
    tool("id", "echo 1000");
    tool("dpkg-query", "exit 1"); // no package is installed
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin/grep"), bin.filePath(QStringLiteral("grep"))));

    QProcess installer;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), bin.path());
    installer.setProcessEnvironment(environment);
    installer.start(QStringLiteral("/bin/bash"),
                    {qEnvironmentVariable("WASHBAY_SOURCE_DIR") + QStringLiteral("/scripts/install-deps.sh")});
    ASSERT_TRUE(installer.waitForFinished(10000));
    const QString errors = QString::fromUtf8(installer.readAllStandardError());
    EXPECT_EQ(installer.exitCode(), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("missing: build-essential cmake"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("must be installed as root"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("not found"))) << errors.toStdString();
}
