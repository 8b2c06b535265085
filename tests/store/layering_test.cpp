#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The store and the operations sit below the application shell: nothing
// outside src/app includes a header of it.
TEST(Layering, NothingOutsideTheShellIncludesIt)
{
    const QString sources = qEnvironmentVariable("WASHBAY_SOURCE_DIR") + QStringLiteral("/src");
    const QRegularExpression shellInclude(QStringLiteral(R"(#include\s+"app/)"));
    QStringList offenders;
    QDirIterator files(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int scanned = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        // The closing slash matters: a sibling folder whose name merely begins with app is still
        // scanned.
        if (path.startsWith(sources + QStringLiteral("/app/")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++scanned;
        if (QString::fromUtf8(file.readAll()).contains(shellInclude))
            offenders << path.mid(sources.size() + 1);
    }
    // A wrong or unset WASHBAY_SOURCE_DIR could yield no files and so no offenders; the minimum
    // count keeps the test from passing on nothing.
    EXPECT_GT(scanned, 20);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QStringLiteral(", ")).toStdString();
}

namespace {

// The order of the folders of src, lowest first; a folder uses only the
// folders of the lines above its own, those on one line not each other. The
// windows of a subject reach a window of a subject beside or above it only
// through the shell, which wires them together.
const QList<QStringList> kFolderOrder = {
    {QStringLiteral("store")},
    {QStringLiteral("reports")},
    {QStringLiteral("ui")},
    {QStringLiteral("members"), QStringLiteral("staff"), QStringLiteral("maintenance")},
    {QStringLiteral("points")},
    {QStringLiteral("goods"), QStringLiteral("sms")},
    {QStringLiteral("sales"), QStringLiteral("reminders"), QStringLiteral("statistics")},
    {QStringLiteral("app")},
};

int LevelOf(const QString& folder)
{
    for (int level = 0; level < kFolderOrder.size(); ++level)
        if (kFolderOrder[level].contains(folder))
            return level;
    return -1;
}

} // namespace

TEST(Layering, EveryFolderIncludesOnlyTheFoldersBelowIt)
{
    const QDir sources(qEnvironmentVariable("WASHBAY_SOURCE_DIR") + QStringLiteral("/src"));
    const QStringList folders = sources.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const QRegularExpression projectInclude(QStringLiteral(R"(^\s*#\s*include\s+"([a-z_]+)/)"),
                                            QRegularExpression::MultilineOption);
    QStringList offenders;
    int includes = 0;
    for (const QString& folder : folders) {
        ASSERT_GE(LevelOf(folder), 0) << "src/" << folder.toStdString() << " has no place in the order";
        QDirIterator files(sources.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            for (const QRegularExpressionMatch& match : projectInclude.globalMatch(QString::fromUtf8(file.readAll()))) {
                const QString used = match.captured(1);
                if (!folders.contains(used))
                    continue; // a header beside the file, or one of the build's own
                ++includes;
                if (used != folder && LevelOf(used) >= LevelOf(folder))
                    offenders << sources.relativeFilePath(path) + QStringLiteral(" → ") + used;
            }
        }
    }
    EXPECT_GT(includes, 500);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QStringLiteral("\n")).toStdString();
}
