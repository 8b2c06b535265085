#pragma once

#include "store/prompter.h"

// Answers every question with yes and keeps quiet, so no box waits for a click.
class QuietPrompter final : public Prompter {
public:
    void tell(const QString&, MessageIcon, const QString&) override { }
    bool ask(const QString&, const QString&) override { return true; }
};
