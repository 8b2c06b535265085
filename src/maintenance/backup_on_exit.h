#pragma once

#include "store/outcome.h"

#include <QDate>
#include <QString>

class TglossdeskDMForm;

// The automatic backup at the program's end (AutoBackupOnExit) with the
// progress window showing what is done meanwhile: the copy runs on a thread
// of its own while the window's bar follows it and the events go on being
// handled, so the screen never stands still. Returns once the copy is
// written, checked and the old copies purged, or has failed.
Outcome AutoBackupShowingProgress(TglossdeskDMForm& dm, const QString& folder, const QDate& today);
