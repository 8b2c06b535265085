#pragma once

#include "ui/form_dialog.h"

#include <optional>

class QFileSystemModel;
class QTreeView;

// "硬盘备份路径选择": a tree of the computer's folders, starting at the
// desktop, from which the backup window takes its folder.
class TselctdirectoryForm : public FormDialog {
    Q_OBJECT
public:
    TselctdirectoryForm();

    // Shows the tree modally with the start folder (else the desktop)
    // selected; the chosen folder, or nothing when cancelled.
    std::optional<QString> Choose(const QString& start);
    QString selectedFolder() const;
    void selectFolder(const QString& folder);

private:
    QFileSystemModel* folders_;
    QTreeView* tree_;
};
