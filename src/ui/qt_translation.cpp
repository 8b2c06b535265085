/*
 * Switches LC_ALL to Chinese while the application object is made, then puts the environment back
 * and installs the Chinese texts. The constructor saves the old value and install() restores it,
 * so one object has to span both steps.
 */
#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace {

const char* const kLocaleVariable = "LC_ALL";

// Texts of Qt's file dialogs that its Chinese translation leaves in English.
class MissingQtTexts final : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        static const QHash<QString, QString> texts{
            {QStringLiteral("Folder"), QStringLiteral("文件夹")},
            {QStringLiteral("Drive"), QStringLiteral("驱动器")},
            {QStringLiteral("Shortcut"), QStringLiteral("快捷方式")},
            {QStringLiteral("Unknown"), QStringLiteral("未知")},
        };
        // An empty result sends Qt on to the next translator. This one is installed last and so is
        // asked first.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        return texts.value(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }
};

} // namespace

ChineseLocale::ChineseLocale()
    : environmentLocale_(qgetenv(kLocaleVariable)), hadLocale_(qEnvironmentVariableIsSet(kLocaleVariable))
{
    qputenv(kLocaleVariable, "zh_CN.UTF-8");
}

void ChineseLocale::install()
{
    // An unset variable and an empty one both read as an empty array; the flag tells them apart.
    if (hadLocale_)
        qputenv(kLocaleVariable, environmentLocale_);
    else
        qunsetenv(kLocaleVariable);
    // The C library, and what it serves (character classes, input methods), keeps the environment's locale.
    std::setlocale(LC_ALL, "");
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Qt does not take ownership of a translator, so both are static to outlive this call.
    static QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    static MissingQtTexts missing;
    QCoreApplication::installTranslator(&missing);
}
