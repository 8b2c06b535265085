/*
 * Draws the start-up picture in code and shows it through one file-level pointer, which is null
 * while no splash exists. ShowSplash must run after the QApplication is constructed, since pixmaps
 * and widgets need it.
 */
#include "app/splash.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QSplashScreen>

namespace {

QSplashScreen* splash = nullptr;

QPixmap SplashPicture()
{
    QPixmap picture(500, 228);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 228);
    sky.setColorAt(0, QColor(31, 95, 139));
    sky.setColorAt(1, QColor(120, 190, 230));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPixelSize(30);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 60, 500, 50), Qt::AlignCenter, QStringLiteral("晴岚汽车俱乐部管理系统"));
    title.setPixelSize(14);
    title.setBold(false);
    painter.setFont(title);
    painter.drawText(QRect(0, 120, 500, 30), Qt::AlignCenter, QStringLiteral("洗车 · 美容 · 会员管理"));
    return picture;
}

} // namespace

void ShowSplash()
{
    splash = new QSplashScreen(SplashPicture());
    splash->setObjectName(QStringLiteral("Splash"));
    splash->show();
    // The event loop is not running yet at start-up, so pending events are handled here to get the
    // picture painted.
    QApplication::processEvents();
}

void CloseSplash()
{
    // Deleting null does nothing, so a second call is harmless.
    delete splash;
    splash = nullptr;
}
