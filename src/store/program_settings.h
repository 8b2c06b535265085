#pragma once

#include <QString>

// The settings file beside the program: its own file name with ".INI", one
// section "washbayms". Kept as plain UTF-8 text that a person can read and
// edit; the file is written only when a key is written. A value reads back
// exactly as written: its backslashes, line breaks, other control characters
// and blanks at either end are written as escapes ("\\", "\n", "\x1f").
class ProgramSettings {
public:
    explicit ProgramSettings(QString path)
        : path_(std::move(path))
    {
    }

    // The settings file of the running program.
    static ProgramSettings forProgram();
    // Keeps the running program's settings in another file: programs run
    // side by side from one folder (the tests) then never share theirs.
    static void placeProgramSettings(const QString& path);
    // The path of the settings file that belongs to a program file.
    static QString pathFor(const QString& programFile);

    // The key's value, or defaultValue only when the key is absent.
    QString ReadSetting(const QString& key, const QString& defaultValue) const;
    // Creates the file and the section when needed; false when it cannot be written.
    bool WriteSetting(const QString& key, const QString& value) const;

    const QString& path() const { return path_; }

private:
    QString path_;
};

// The built-in address of the SMS gateway's send page.
inline const QString kDefaultGatewayAddress = QStringLiteral("http://sms.example.com/smsgbk.aspx");
inline const QString kDefaultSmsSignature = QStringLiteral("晴岚软件");
