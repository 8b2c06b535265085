#include "fake_programs.h"
#include "scripted_prompter.h"

#include "app/manual.h"
#include "store/environment_secrets.h"
#include "store/installation.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A folder with the manual and, in place of the desktop's opener, a script
// that ends with the given status (none when negative).
class DesktopOpener : public FakePrograms {
public:
    explicit DesktopOpener(int exitStatus)
    {
        WriteFile(manual(), "<html></html>");
        if (exitStatus >= 0)
            add(QStringLiteral("xdg-open"), QStringLiteral("exit %1").arg(exitStatus));
    }
    QString manual() const { return filePath(QStringLiteral("readme.htm")); }
};

// What the operator is told once the opener has had time to end.
QStringList ToldAfterOpening(const QString& manual)
{
    ScriptedPrompter prompter;
    OpenManualFile(manual);
    const bool ended = QTest::qWaitFor([] { return qApp->findChildren<QProcess*>().isEmpty(); }, 5000);
    EXPECT_TRUE(ended) << "the opener is still running";
    return prompter.texts();
}

const QString kCannotOpen = QStringLiteral("无法打开操作手册：没有找到能打开网页文件（.htm）的程序！");

} // namespace

TEST(Manual, TheOperatorHearsWhenTheManualCannotBeOpened)
{
    {
        DesktopOpener noOpener(-1);
        EXPECT_EQ(ToldAfterOpening(noOpener.manual()), QStringList{kCannotOpen});
        EXPECT_EQ(ToldAfterOpening(noOpener.manual() + QStringLiteral(".gone")),
                  QStringList{QStringLiteral("操作手册不存在！")});
    }
    {
        DesktopOpener noProgramForWebPages(3); // xdg-open: "a required tool could not be found"
        EXPECT_EQ(ToldAfterOpening(noProgramForWebPages.manual()), QStringList{kCannotOpen});
    }
    DesktopOpener opens(0);
    EXPECT_EQ(ToldAfterOpening(opens.manual()), QStringList{});
}

// The database key and the server password given in the environment stay
// with the program: the opener, and the browser it starts, never see them,
// and the program still reads them where it needs them (the server password
// in the store's tests).
TEST(Manual, TheOpenerInheritsNoSecretOfTheProgram)
{
    qputenv(kDatabaseKeyVariable, "key-of-the-shop");
    qputenv(kServerPasswordVariable, "password-of-the-counter");
    TakeSecretsFromEnvironment(); // as the program does when it starts
    DesktopOpener opener(-1);
    const QString seen = opener.filePath(QStringLiteral("environment"));
    opener.add(QStringLiteral("xdg-open"), QStringLiteral("export -p > '%1'").arg(seen));
    EXPECT_EQ(ToldAfterOpening(opener.manual()), QStringList{});
    const QByteArray environment = ReadFile(seen);
    EXPECT_TRUE(environment.contains("PATH=")) << "the opener wrote no environment";
    EXPECT_FALSE(environment.contains("WASHBAY_DB_KEY")) << environment.constData();
    EXPECT_FALSE(environment.contains("WASHBAY_SERVER_PASSWORD")) << environment.constData();
    EXPECT_FALSE(environment.contains("key-of-the-shop") || environment.contains("password-of-the-counter"));
    EXPECT_EQ(ReadDatabaseKey(opener.filePath(QString())), QStringLiteral("key-of-the-shop"));
    ForgetEnvironmentSecrets();
}
