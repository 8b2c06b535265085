/*
 * Shows a folder tree in a modal window and returns the folder picked. The tree's current index
 * carries the choice: Choose sets it before showing the window and reads it back after the window
 * is accepted.
 */
#include "maintenance/TselctdirectoryForm.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

TselctdirectoryForm::TselctdirectoryForm()
    : FormDialog(QStringLiteral("TselctdirectoryForm"), QStringLiteral("硬盘备份路径选择"))
{
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    folders_->setRootPath(QString());
    tree_ = new QTreeView;
    tree_->setObjectName(QStringLiteral("folders"));
    tree_->setAccessibleName(QStringLiteral("文件夹"));
    tree_->setModel(folders_);
    // Column 0 is the name; the size, type and date columns are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->header()->hide();
    tree_->setMinimumSize(360, 380);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addLayout(addConfirmButtons([this] {
        // Confirming does nothing while no folder is current, so Choose doesn't return an empty
        // path.
        if (!selectedFolder().isEmpty())
            accept();
    }));
}

std::optional<QString> TselctdirectoryForm::Choose(const QString& start)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The path handed in may name a folder that doesn't exist; the desktop then gives the tree its
    // selection.
    selectFolder(QDir(start).exists() ? start : desktop);
    tree_->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return selectedFolder();
}

QString TselctdirectoryForm::selectedFolder() const
{
    return folders_->filePath(tree_->currentIndex());
}

void TselctdirectoryForm::selectFolder(const QString& folder)
{
    const QModelIndex index = folders_->index(QDir(folder).absolutePath());
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
}
