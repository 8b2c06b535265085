/*
 * Scans the C++ sources below src, apart from src/app, and reports those whose text has a quoted
 * include beginning with app/.
 */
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
