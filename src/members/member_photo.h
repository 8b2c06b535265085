#pragma once

#include "ui/form_dialog.h"

#include <QLabel>
#include <QPixmap>

#include <functional>
#include <optional>

// The picture box of a member's photo, which a double click acts on
// (browse or enlarge in the member window, enlarge on the checkout page).
class PhotoBox : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The picture of a member's photo file; nothing when the path is empty or
// the file is missing, unreadable or no picture.
std::optional<QPixmap> LoadMemberPhoto(const QString& path);

// "会员照片": a member's photo at its own size, centred on the main window
// and kept on the screen when it is larger.
class MemberPhotoForm : public FormDialog {
    Q_OBJECT
public:
    MemberPhotoForm();

    // Shows the photo of that path, or tells missingMessage (a warning) when
    // there is none to show.
    void Open(const QString& path, const QString& missingMessage);

private:
    QLabel* picture_;
};

// The photo of the member shown on the checkout page (double click).
void ShowMemberPhoto(const QString& path);
