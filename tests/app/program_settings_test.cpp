/*
 * Exercises ProgramSettings, which keeps named values under a [washbayms] section of an INI file.
 * Each test that touches the disk works in a fresh temporary directory, writes or hand-crafts the
 * file, then checks both what ReadSetting returns and, where layout matters, the raw text through
 * Contents. One test goes further and feeds the same settings object, together with the database,
 * into LoadSmsStartupState.
 */
#include "program_folder.h"

#include "app/sms_startup.h"
#include "store/program_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives a null QString, which compares equal to an empty one. The
// file is opened without QIODevice::Text, so a stray carriage return stays visible to the
// comparisons.
QString Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(ProgramSettings, BelongsToTheProgramFileByName)
{
    EXPECT_EQ(ProgramSettings::pathFor(QStringLiteral("/opt/shop/washbay")), QStringLiteral("/opt/shop/washbay.INI"));
    // An existing extension is replaced, while the name without one above simply gains .INI.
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
    // The same key sits in [other] first, so a lookup that ignored sections would return the wrong
    // text. In the right section sign is present but empty, and must read back as empty instead of
    // falling back to the default.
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
    // The second write of sign replaced its line in place: it still precedes Input, and no
    // duplicate was appended.
    EXPECT_EQ(Contents(settings.path()), QStringLiteral("[washbayms]\nsign=新签名\nInput=\n"));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("Input"), QStringLiteral("x")), QString());
}

TEST(ProgramSettings, AStartReadsTheSmsStateFromTheFileAndTheDatabase)
{
    ProgramFolder folder;
    // Just the recharge flag is switched on, so the two notice checks at the end can tell the
    // columns apart.
    folder.db().ExecStatement(QStringLiteral("update [短信设置] set [充值短信]=1"));
    const ProgramSettings settings(folder.path() + QStringLiteral("/washbay.INI"));
    ASSERT_TRUE(settings.WriteSetting(QStringLiteral("sign"), QStringLiteral("洗车店")));
    SmsLoginState state;
    // Stale login data must be cleared by the load, not merged with the new state.
    state.account = QStringLiteral("left over");
    LoadSmsStartupState(state, folder.db(), settings);
    EXPECT_EQ(state.status, QStringLiteral("未登录"));
    EXPECT_TRUE(state.account.isEmpty());
    EXPECT_EQ(state.signature, QStringLiteral("洗车店"));
    EXPECT_EQ(state.gatewayAddress, kDefaultGatewayAddress);
    EXPECT_TRUE(state.rechargeNotice);
    EXPECT_FALSE(state.consumptionNotice);
}

// A value reads back exactly as written and can never add or change another
// key, whatever it holds; plain text, Chinese too, stays readable in the file.
TEST(ProgramSettings, AnyValueReadsBackExactlyAndTouchesNoOtherKey)
{
    const QString values[] = {
        QStringLiteral("abc\nurl=http://evil.example/"),
        QStringLiteral("abc\r\nurl=x"),
        QStringLiteral("abc\r[other]\rurl=x"),
        QStringLiteral("\n[washbayms]\nurl=x\n"),
        QStringLiteral("  前后空格  "),
        QStringLiteral("\t制表\t"),
        QStringLiteral("\u3000全角空格\u3000"),
        QStringLiteral("a=b;c [d] ;e"),
        QStringLiteral("[washbayms]"),
        QStringLiteral(";注释"),
        QStringLiteral("C:\\new\\x41\\u4e2d\\"),
        QStringLiteral("a\u2028b\u0085c\x01d\x7f"),
        QStringLiteral(""),
    };
    for (const QString& value : values) {
        // A new directory for each value keeps one case from leaving keys behind for the next.
        QTemporaryDir dir;
        const ProgramSettings settings(dir.filePath(QStringLiteral("washbay.INI")));
        ASSERT_TRUE(settings.WriteSetting(QStringLiteral("url"), QStringLiteral("http://gateway.example/")));
        ASSERT_TRUE(settings.WriteSetting(QStringLiteral("sign"), value));
        EXPECT_EQ(settings.ReadSetting(QStringLiteral("sign"), QStringLiteral("absent")), value);
        EXPECT_EQ(settings.ReadSetting(QStringLiteral("url"), QString()), QStringLiteral("http://gateway.example/"));
        // Saving another key rewrites the file around the stored sign, which must survive that
        // too. The default "absent" separates a lost key from a value that is legitimately empty.
        ASSERT_TRUE(settings.WriteSetting(QStringLiteral("url"), QStringLiteral("http://second.example/")));
        EXPECT_EQ(settings.ReadSetting(QStringLiteral("sign"), QStringLiteral("absent")), value);
        // Three line feeds are the section header, url and sign. A raw line break inside a value
        // would make a fourth.
        EXPECT_EQ(Contents(settings.path()).count(QLatin1Char('\n')), 3) << Contents(settings.path()).toStdString();
    }

    QTemporaryDir dir;
    const ProgramSettings settings(dir.filePath(QStringLiteral("washbay.INI")));
    ASSERT_TRUE(settings.WriteSetting(QStringLiteral("sign"), QStringLiteral("晴岚 洗车")));
    EXPECT_EQ(Contents(settings.path()), QStringLiteral("[washbayms]\nsign=晴岚 洗车\n"));
}
