#include "store/durable_files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

FileStepHook hook = nullptr;

bool StepFails()
{
    return hook && hook();
}

// Parts of a copy: each is one write step and one progress report. Large
// enough that the copy runs at the disk's pace, small enough that the
// progress moves every fraction of a second.
constexpr qint64 kCopyPart = qint64(32) << 20;
// The buffer where the kernel cannot copy between the two files itself.
constexpr qint64 kCopyBuffer = qint64(8) << 20;

QString LastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Copies up to length bytes from offset of in to the same offset of out;
// the bytes copied, 0 at the end of in, -1 on an error (errno says).
qint64 CopyPart(int in, int out, qint64 offset, qint64 length, bool& kernelCopies)
{
    if (kernelCopies) {
        loff_t from = offset;
        loff_t to = offset;
        const ssize_t copied = ::copy_file_range(in, &from, out, &to, size_t(length), 0);
        if (copied >= 0)
            return copied;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return -1;
        kernelCopies = false;
    }
    QByteArray buffer(kCopyBuffer, Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        const ssize_t read = ::pread(in, buffer.data(), size_t(qMin(length - done, kCopyBuffer)), offset + done);
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        for (ssize_t written = 0; written < read;) {
            const ssize_t step = ::pwrite(out, buffer.constData() + written, size_t(read - written),
                offset + done + written);
            if (step < 0)
                return -1;
            written += step;
        }
        done += read;
    }
    return done;
}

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

Placement ReplaceFile(const QString& pending, const QString& path)
{
    if (!SyncFile(pending) || StepFails())
        return Placement::NotPlaced;
    // rename(2) replaces the target atomically; QFile::rename would not replace it.
    if (std::rename(QFile::encodeName(pending).constData(), QFile::encodeName(path).constData()) != 0)
        return Placement::NotPlaced;
    return SyncFolderOf(path) ? Placement::Placed : Placement::PlacedUnsynced;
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

bool CopyIntoNewFile(QFile& source, const QString& target, QString* error, const CopyProgress& progress)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile::remove(target);
    QFile out(target);
    // Owner-only from the first byte, like the database: a copy holds the same data.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(out.errorString());
    const qint64 total = source.size();
    bool kernelCopies = true;
    for (qint64 copied = 0; copied < total;) {
        if (StepFails())
            return fail(QStringLiteral("写入失败"));
        const qint64 part = CopyPart(source.handle(), out.handle(), copied, kCopyPart, kernelCopies);
        if (part < 0)
            return fail(LastError());
        if (part == 0)
            break;
        copied += part;
        if (progress)
            progress(copied, qMax(total, copied));
    }
    if (StepFails() || ::fsync(out.handle()) != 0)
        return fail(QStringLiteral("写入磁盘失败"));
    return true;
}
