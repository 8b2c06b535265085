#include "app/program_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(ProgramSettings, BelongsToTheProgramFileByName)
{
    EXPECT_EQ(ProgramSettings::pathFor(QStringLiteral("/opt/shop/washbay")), QStringLiteral("/opt/shop/washbay.INI"));
    EXPECT_EQ(ProgramSettings::pathFor(QStringLiteral("/opt/b/prog.exe")), QStringLiteral("/opt/b/prog.INI"));
}

TEST(ProgramSettings, DefaultsApplyOnlyToAbsentKeysAndNoFileIsMadeByReading)
{
    QTemporaryDir dir;
    const ProgramSettings settings(dir.filePath(QStringLiteral("washbay.INI")));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("url"), kDefaultGatewayAddress), kDefaultGatewayAddress);
    EXPECT_FALSE(QFile::exists(settings.path()));

    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[other]\nsign=不是这个\n[washbayms]\nsign=\nInput=fcitx-pinyin\n");
    file.close();
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("sign"), kDefaultSmsSignature), QString());
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("Input"), QString()), QStringLiteral("fcitx-pinyin"));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("url"), kDefaultGatewayAddress), kDefaultGatewayAddress);
}

TEST(ProgramSettings, WritingKeepsOtherKeysAndTextReadable)
{
    QTemporaryDir dir;
    const ProgramSettings settings(dir.filePath(QStringLiteral("washbay.INI")));
    ASSERT_TRUE(settings.WriteSetting(QStringLiteral("sign"), QStringLiteral("晴岚,洗车=好")));
    ASSERT_TRUE(settings.WriteSetting(QStringLiteral("Input"), QString()));
    ASSERT_TRUE(settings.WriteSetting(QStringLiteral("sign"), QStringLiteral("新签名")));
    EXPECT_EQ(Contents(settings.path()), QStringLiteral("[washbayms]\nsign=新签名\nInput=\n"));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("Input"), QStringLiteral("x")), QString());
}
