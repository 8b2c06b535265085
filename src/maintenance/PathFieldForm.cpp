/*
 * Builds a dialog with two alternative parts, one for entering a path and one for the server's
 * notice, and shows one of them at each opening. The subclass supplies the captions and the
 * virtual choose and act, which the buttons call. openWith asks for the notice afresh each time
 * and then blocks until the window closes, so a subclass must call setNote before it.
 */
#include "maintenance/PathFieldForm.h"

#include "maintenance/backup.h"
#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PathFieldForm::PathFieldForm(const QString& className, const QString& caption, const QString& fieldLabel,
    const QString& chooseCaption, const QString& actionCaption)
    : FormDialog(className, caption)
{
    path_ = NamedField(fieldLabel);
    path_->setMinimumWidth(360);
    QPushButton* chooseButton = addButton(chooseCaption);
    // choose is pure virtual here; the lambda calls it only at a click, when the subclass is fully
    // built.
    connect(chooseButton, &QPushButton::clicked, this, [this] { choose(); });
    auto* fields = new QGridLayout;
    AddLabeledField(fields, 0, 0, fieldLabel + QStringLiteral("："), path_);
    fields->addWidget(chooseButton, 0, 2);
    fields->setColumnStretch(1, 1);

    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("note"));
    note_->setWordWrap(true);
    note_->hide();

    // Each part is a widget of its own, so one setVisible call shows or hides everything in it.
    pathPart_ = new QWidget;
    auto* pathLayout = new QVBoxLayout(pathPart_);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    pathLayout->addLayout(fields);
    pathLayout->addWidget(note_);
    pathLayout->addLayout(addConfirmButtons([this] { act(); }, actionCaption));

    noticePart_ = new QWidget;
    notice_ = new QLabel;
    notice_->setObjectName(QStringLiteral("serverNotice"));
    notice_->setWordWrap(true);
    close_ = addButton(QStringLiteral("关闭"));
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(close_);
    auto* noticeLayout = new QVBoxLayout(noticePart_);
    noticeLayout->setContentsMargins(0, 0, 0, 0);
    noticeLayout->addWidget(notice_);
    noticeLayout->addSpacing(8);
    noticeLayout->addLayout(closeRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pathPart_);
    layout->addWidget(noticePart_);
    // The field was placed after the buttons were made: Tab goes from it to its button, then on.
    setTabOrder(path_, chooseButton);
    setFixedWidth(560);
    EnterMovesFocus(this);
}

void PathFieldForm::openWith(const QString& path)
{
    const QString notice = ServerBackupNotice(DM().mainADOC);
    // An empty notice means the database is a file. The two conditions are opposites, so exactly
    // one part shows.
    pathPart_->setVisible(notice.isEmpty());
    noticePart_->setVisible(!notice.isEmpty());
    notice_->setText(notice);
    notice_->setAccessibleName(notice);
    path_->setText(path);
    (notice.isEmpty() ? static_cast<QWidget*>(path_) : close_)->setFocus();
    // This follows the changes of visibility and text, which decide the height needed, and
    // precedes exec, which returns only once the window is closed.
    fitHeight();
    exec();
}

void PathFieldForm::setNote(const QString& text)
{
    note_->setText(text);
    note_->setAccessibleName(text);
    // A hidden label takes no room in the layout, so an empty note leaves no gap above the
    // buttons.
    note_->setVisible(!text.isEmpty());
}

