#pragma once

#include "maintenance/PathFieldForm.h"

// "数据备份": copies the database to "washbay.wbk" in the folder of the path field.
class TbackupForm : public PathFieldForm {
    Q_OBJECT
public:
    TbackupForm();

    // Sets the path to the program's folder "backup" and shows the window modally.
    void Open();
    void ChooseBackupFolder();
    void BackupNow();

protected:
    void choose() override { ChooseBackupFolder(); }
    void act() override { BackupNow(); }
};
