#include "ui/save_file_dialog.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A file is first proposed in the user's documents folder, not in the
// program's working folder; afterwards in the folder last saved to, which
// a cancelled dialog does not change.
TEST(SaveFileDialog, ProposesTheDocumentsFolderThenTheFolderLastSavedTo)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    ASSERT_NE(QDir(documents), QDir::current());
    EXPECT_EQ(ProposedSavePath(QStringLiteral("库存.xlsx")), QDir(documents).filePath(QStringLiteral("库存.xlsx")));

    QTemporaryDir chosen;
    const QString path = QDir(chosen.path()).filePath(QStringLiteral("到期提醒.csv"));
    AnswerNextSaveDialog(path);
    EXPECT_EQ(ChooseSaveFile(nullptr, QStringLiteral("导出"), QStringLiteral("到期提醒.csv"), {}), path);
    AnswerNextSaveDialog({});
    EXPECT_EQ(ChooseSaveFile(nullptr, QStringLiteral("导出"), QStringLiteral("每日提醒.csv"), {}), QString());
    EXPECT_EQ(ProposedSavePath(QStringLiteral("库存.xlsx")), QDir(chosen.path()).filePath(QStringLiteral("库存.xlsx")));
}
