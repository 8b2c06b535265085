/*
 * Builds crash-safe file changes out of small steps: sync the data, rename or link, then sync the
 * folder that holds the name. The larger helpers call the smaller ones and stop at the first step
 * that fails. A single hook, shared by the process, is asked through StepFails and can make a step
 * fail.
 */
#include "store/durable_files.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

FileStepHook hook = nullptr;

bool StepFails()
{
    return hook && hook();
}

// Chunks of a copy: each is one write step.
constexpr qint64 kCopyChunk = 1 << 20;

} // namespace

void SetFileStepHook(FileStepHook newHook)
{
    hook = newHook;
}

bool SyncFile(const QString& path)
{
    if (StepFails())
        return false;
    // Read-only is enough for fsync and is the one way a folder can be opened, so SyncFolderOf can
    // use this function too.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool SyncFolderOf(const QString& path)
{
    return SyncFile(QFileInfo(path).absolutePath());
}

bool MoveIntoPlace(const QString& pending, const QString& path)
{
    // The data must be on disk before the name points to it; otherwise a crash could leave the
    // final name on an incomplete file.
    if (!SyncFile(pending) || StepFails())
        return false;
    // False can also mean that the rename was made and only the folder sync failed; pending is
    // then already gone.
    return QFile::rename(pending, path) && SyncFolderOf(path);
}

bool ReplaceFile(const QString& pending, const QString& path)
{
    if (!SyncFile(pending) || StepFails())
        return false;
    // rename(2) replaces the target atomically; QFile::rename would not replace it.
    return std::rename(QFile::encodeName(pending).constData(), QFile::encodeName(path).constData()) == 0
        && SyncFolderOf(path);
}

bool KeepUnderSecondName(const QString& path, const QString& secondName)
{
    // link(2) refuses a name that exists, so an earlier second name has to go first.
    RemoveFile(secondName);
    if (StepFails())
        return false;
    // Both names share one file until a rename puts another in place of path; writing into path
    // itself would change both.
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(secondName).constData()) == 0)
        return SyncFolderOf(secondName);
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    return CopyIntoNewFile(source, secondName, nullptr) && SyncFolderOf(secondName);
}

bool RemoveFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    if (StepFails())
        return false;
    return QFile::remove(path);
}

bool CopyIntoNewFile(QFile& source, const QString& target, QString* error)
{
    const auto fail = [error](const QFileDevice& file) {
        if (error)
            *error = file.errorString();
        return false;
    };
    QFile::remove(target);
    QFile out(target);
    // Owner-only from the first byte, like the database: a copy holds the same data.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(out);
    if (!source.seek(0))
        return fail(source);
    QByteArray chunk;
    for (;;) {
        // A file of 2.5 MiB comes as chunks of 1, 1 and 0.5 MiB, then an empty one. Empty means
        // the end or a read error, which the check after the loop tells apart.
        chunk = source.read(kCopyChunk);
        if (chunk.isEmpty())
            break;
        if (StepFails()) {
            if (error)
                *error = QStringLiteral("写入失败");
            return false;
        }
        if (out.write(chunk) != chunk.size())
            return fail(out);
    }
    if (source.error() != QFileDevice::NoError)
        return fail(source);
    // fsync covers only what the system has received, so Qt's own buffer is emptied first.
    if (!out.flush())
        return fail(out);
    if (StepFails() || ::fsync(out.handle()) != 0) {
        if (error)
            *error = QStringLiteral("写入磁盘失败");
        return false;
    }
    return true;
}
