#pragma once

#include "maintenance/PathFieldForm.h"

// "数据恢复": replaces the database with a checked backup file.
class TrestoreForm : public PathFieldForm {
    Q_OBJECT
public:
    TrestoreForm();

    // Sets the file field to the program's folder "backup" and shows the window modally.
    void Open();
    void ChooseRestoreFile();
    void RestoreNow();

signals:
    // The connection was closed and opened again: every list re-opens.
    void databaseReconnected();

protected:
    void choose() override { ChooseRestoreFile(); }
    void act() override { RestoreNow(); }
};
