#pragma once

#include "store/prompter.h"

#include <QString>

// What an operation that can be refused hands back to its window: nothing when
// it went through, or the message to show, its icon and the field to focus.
struct Outcome {
    bool ok = true;
    QString message;
    MessageIcon icon = MessageIcon::Information;
    QString focus; // objectName or label of the field that gets the focus

    static Outcome done() { return {}; }
    static Outcome refused(QString message, MessageIcon icon = MessageIcon::Error, QString focus = {})
    {
        return {false, std::move(message), icon, std::move(focus)};
    }
    explicit operator bool() const { return ok; }
};
