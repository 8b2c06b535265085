#pragma once

#include <QDir>
#include <QLineEdit>
#include <QTest>

// Types text into a field key by key, as an operator would: the field's key
// rules apply. Chinese characters too, which QTest::keyClicks cannot type.
inline void TypeInto(QLineEdit* field, const QString& text)
{
    field->clear();
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Where a test saves the picture of a window, to be looked at: the build's gallery folder.
inline QString GalleryFile(const char* name)
{
    const QString folder = qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/gallery");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png");
}
