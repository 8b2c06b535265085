/*
 * Loads a member's photo from its file and shows it in a borderless-layout dialog sized to the
 * picture. ShowMemberPhoto hands the path to the form's Open, which loads, places and then runs
 * the dialog.
 */
#include "members/member_photo.h"

#include "ui/window_registry.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

std::optional<QPixmap> LoadMemberPhoto(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QImageReader reader(path);
    const QImage image = reader.read();
    // A missing file and one that is no picture both give a null image, so one test covers them.
    if (image.isNull())
        return std::nullopt;
    return QPixmap::fromImage(image);
}

void PhotoBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    // Calling an empty std::function would throw, so a box without a handler ignores the click.
    if (onDoubleClick)
        onDoubleClick();
}

MemberPhotoForm::MemberPhotoForm() : FormDialog(QStringLiteral("MemberPhotoForm"), QStringLiteral("会员照片"))
{
    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("photo"));
    picture_->setAccessibleName(QStringLiteral("会员照片"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_);
}

void MemberPhotoForm::Open(const QString& path, const QString& missingMessage)
{
    const std::optional<QPixmap> photo = LoadMemberPhoto(path);
    if (!photo) {
        refuse(Outcome::refused(missingMessage, MessageIcon::Warning));
        return;
    }
    picture_->setPixmap(*photo);
    resize(photo->size());
    // Centred on the main window, but never beyond the screen's edges.
    QWidget* main = QApplication::activeWindow();
    const QRect screen = (main ? main->screen() : QApplication::primaryScreen())->availableGeometry();
    QRect frame(QPoint(), photo->size());
    frame.moveCenter(main ? main->geometry().center() : screen.center());
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids. On a screen from 0 to 1919, a photo 2400 wide gives max(0, -481) = 0, so its left
    // edge stays visible.
    frame.moveLeft(std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() - frame.height())));
    move(frame.topLeft());
    exec();
}

void ShowMemberPhoto(const QString& path)
{
    Window<MemberPhotoForm>().Open(path, QStringLiteral("该会员照片不存在！"));
}
