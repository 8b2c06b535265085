#pragma once

#include <QString>

// Opens the operator manual (an .htm file) with the desktop's program for
// web pages. The operator is told when the file is missing, when no program
// opens it, or when that program fails. The answer of the desktop comes later
// than the call: the message follows when the opener has ended.
void OpenManualFile(const QString& path);
