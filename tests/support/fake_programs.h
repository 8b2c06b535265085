#pragma once

#include "write_file.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// Programs the system would run (xdg-open, fcitx5-remote, ...) replaced by
// shell scripts in a folder that is the whole search path while this lives.
class FakePrograms {
public:
    FakePrograms() { qputenv("PATH", folder_.path().toUtf8()); }
    ~FakePrograms() { qputenv("PATH", path_); }

    // A program that runs the given shell lines.
    void add(const QString& name, const QString& script)
    {
        WriteFile(filePath(name), "#!/bin/sh\n" + script.toUtf8() + '\n');
        QFile::setPermissions(filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

private:
    QByteArray path_ = qgetenv("PATH");
    QTemporaryDir folder_;
};
