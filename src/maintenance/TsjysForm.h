#pragma once

#include "maintenance/ExplainedActionForm.h"

// "数据压缩": rewrites the database file without its free space.
class TsjysForm : public ExplainedActionForm {
    Q_OBJECT
public:
    TsjysForm();

    void CompactDataFile();

signals:
    // The connection was closed and opened again: every list re-opens.
    void databaseReconnected();

protected:
    void act() override { CompactDataFile(); }
};
