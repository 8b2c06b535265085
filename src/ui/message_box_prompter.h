#pragma once

#include "store/prompter.h"

class QWidget;

// Shows messages and questions as message boxes over the active window.
class MessageBoxPrompter final : public Prompter {
public:
    void tell(const QString& text, MessageIcon icon, const QString& caption) override;
    bool ask(const QString& text, const QString& caption) override;
};
