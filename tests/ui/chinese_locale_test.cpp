#include "write_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The tests run in the locale the program sets up at start (tests/support), so
// this holds whatever LANG or LC_ALL the test run was given.
TEST(ChineseLocale, FileDialogsListFoldersSizesAndDatesInChinese)
{
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
    EXPECT_EQ(QLocale::system().name(), QStringLiteral("zh_CN"));
    EXPECT_NE(qgetenv("LC_ALL"), QByteArray("zh_CN.UTF-8")) << "child processes get the environment's own locale";

    // What the file dialog lists, through the model it lists with.
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("备份"));
    ASSERT_TRUE(WriteFile(folder.filePath(QStringLiteral("a.pdf")), "x"));
    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount(root) == 2; }, 5000));
    const QModelIndex sub = model.index(folder.filePath(QStringLiteral("备份")));
    const QModelIndex pdf = model.index(folder.filePath(QStringLiteral("a.pdf")));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("类型"));
    EXPECT_EQ(sub.siblingAtColumn(2).data().toString(), QStringLiteral("文件夹"));
    EXPECT_EQ(pdf.siblingAtColumn(1).data().toString(), QStringLiteral("1 字节"));
    const QDateTime modified = model.lastModified(pdf);
    EXPECT_EQ(pdf.siblingAtColumn(3).data().toString(),
              QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
}
