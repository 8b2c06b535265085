#pragma once

#include "store/database.h"

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The floor of an operation: its statements stepped directly through the
// engine's own interface on a connection of its own, every column of every
// row read once, nothing kept.
class FloorConnection {
public:
    FloorConnection(const QString& path, const QString& key);
    ~FloorConnection();
    FloorConnection(const FloorConnection&) = delete;
    FloorConnection& operator=(const FloorConnection&) = delete;

    // Runs one statement to its end; returns the number of rows.
    int Step(const QString& sql, const Params& params = {});

private:
    sqlite3* db_ = nullptr;
    QHash<QString, sqlite3_stmt*> statements_;
};

class View;
// The floor of opening a view as it opens: its statement, paged when it pages.
void StepView(FloorConnection& floor, const View& view, const Params& params);
// The floor of refreshing the rows of distinct keys in a view.
void StepRefresh(FloorConnection& floor, const View& view, const QString& keyColumn, const QVariantList& keys);

// Opening a connection with its key and reading the schema, as start-up does.
void OpenAndClose(const QString& path, const QString& key);
