/*
 * Holds the one pointer through which messages and questions are routed. It starts at a console
 * prompter that prints to the debug output, so it can be used before a window exists.
 */
#include "store/prompter.h"

#include <QDebug>

namespace {

// Used only until the windows install theirs, e.g. by the installation tool.
class ConsolePrompter final : public Prompter {
public:
    void tell(const QString& text, MessageIcon, const QString& caption) override
    {
        qWarning().noquote() << caption + QStringLiteral(": ") + text;
    }
    bool ask(const QString& text, const QString& caption) override
    {
        tell(text, MessageIcon::Question, caption);
        // Nobody can answer here, so the question counts as cancelled.
        return false;
    }
};

ConsolePrompter consolePrompter;
Prompter* currentPrompter = &consolePrompter;

} // namespace

Prompter& Prompter::current()
{
    return *currentPrompter;
}

Prompter* Prompter::install(Prompter* prompter)
{
    Prompter* previous = currentPrompter;
    // Null brings back the console prompter, so current() has something to refer to. The caller
    // keeps ownership and must keep its prompter alive while installed.
    currentPrompter = prompter ? prompter : &consolePrompter;
    return previous;
}
