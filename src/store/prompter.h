#pragma once

#include <QString>

// The kinds of message box the program shows.
enum class MessageIcon { Information, Warning, Error, Question };

inline const QString kDefaultCaption = QStringLiteral("提示信息");

// Every message and question of the program goes through one prompter, so that
// operations can ask without knowing about windows, and tests can answer.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual void tell(const QString& text, MessageIcon icon, const QString& caption = kDefaultCaption) = 0;
    // An OK/Cancel question; true for OK.
    virtual bool ask(const QString& text, const QString& caption = kDefaultCaption) = 0;

    // The prompter in use; a test installs its own and restores the previous one.
    static Prompter& current();
    static Prompter* install(Prompter* prompter);
};
