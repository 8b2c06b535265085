#pragma once

#include "maintenance/ExplainedActionForm.h"

// "数据清理": empties the whole business history at once.
class TsjqlForm : public ExplainedActionForm {
    Q_OBJECT
public:
    TsjqlForm();

    void ClearAllHistory();

signals:
    // The history is gone: the checkout page empties.
    void historyCleared();

protected:
    void act() override { ClearAllHistory(); }
};
