#pragma once

#include "store/prompter.h"

#include <QList>
#include <QString>

// Records every message and answers questions from a script (OK when the
// script has run out), so tests check the exact texts without a window.
class ScriptedPrompter final : public Prompter {
public:
    struct Message {
        QString text;
        MessageIcon icon;
        QString caption;
    };

    ScriptedPrompter() { previous_ = Prompter::install(this); }
    ~ScriptedPrompter() override { Prompter::install(previous_); }

    void tell(const QString& text, MessageIcon icon, const QString& caption) override
    {
        messages.append({text, icon, caption});
    }
    bool ask(const QString& text, const QString& caption) override
    {
        messages.append({text, MessageIcon::Question, caption});
        return answers.isEmpty() ? true : answers.takeFirst();
    }

    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    QStringList texts() const
    {
        QStringList all;
        for (const auto& m : messages)
            all << m.text;
        return all;
    }

    QList<Message> messages;
    QList<bool> answers; // answers to the next questions, in order

private:
    Prompter* previous_ = nullptr;
};
