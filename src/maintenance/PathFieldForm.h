#pragma once

#include "ui/form_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The shape the backup and restore windows share: one path field with a
// button beside it that picks the path, then the action's button and "取消".
// When the database is on a server, the window shows instead that the
// server's administrator keeps the backups, and "关闭" alone.
class PathFieldForm : public FormDialog {
    Q_OBJECT
public:
    QLineEdit* pathField() const { return path_; }

protected:
    PathFieldForm(const QString& className, const QString& caption, const QString& fieldLabel,
        const QString& chooseCaption, const QString& actionCaption);

    // Shows the window modally with the field set to path, or with the
    // server's notice.
    void openWith(const QString& path);
    // A line under the field (hidden when empty).
    void setNote(const QString& text);
    virtual void choose() = 0;
    virtual void act() = 0;

private:
    QLineEdit* path_;
    QLabel* note_;
    QWidget* pathPart_;
    QWidget* noticePart_;
    QLabel* notice_;
    QPushButton* close_;
};
