#pragma once

#include "store/database.h"
#include "store/row_set.h"
#include "store/text_match.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <optional>

// A named list of the data module: a statement with its parameters, the rows
// it fetched, an in-memory literal filter, a current row and a column layout.
// Several grids may show one view; re-opening it refreshes them all.
class View : public QAbstractTableModel {
    Q_OBJECT
public:
    View(Database& db, QString name, QString statement);

    const QString& name() const { return name_; }
    const QString& statement() const { return statement_; }
    // For the views whose statement their user sets at use.
    void setStatement(QString statement) { statement_ = std::move(statement); }

    // Runs the statement with these parameters; the current row becomes the first.
    void Open(const Params& params = {});
    // The statement Open runs first, and an Open with the rows it gave: a
    // page opens several lists with one Database::QueryEach, which a server
    // answers in one round trip.
    Statement openingStatement(const Params& params) const;
    void OpenFetched(const Params& params, RowSet fetched);
    // Runs it again with the parameters of the last Open, after a change to
    // its table; the current row stays where it was (or on the last row).
    void Reopen();
    // Re-reads the one row whose key column holds key, after an operation
    // changed it: the row takes its new values, a new row is added at the
    // end, a deleted one leaves. The rest of the list, its filter and its
    // current row stay as they are.
    void RefreshRow(const QString& keyColumn, const QVariant& key);
    // The same for the rows of several keys, read by one statement: on a
    // server every statement is a round trip.
    void RefreshRows(const QString& keyColumn, const QVariantList& keys);
    // The statement that reads them, for distinct keys.
    Statement refreshStatement(const QString& keyColumn, const QVariantList& keys) const;

    // A list that can grow without end (the bills of one card) fetches this
    // many rows at a time, more as a grid scrolls to its end; 0 fetches all.
    void setPageSize(int rows) { pageSize_ = rows; }
    int pageSize() const { return pageSize_; }
    // A long list ordered by a unique key column (all members by card
    // number) shows its first rows at once and fetches the rest in pages of
    // rows from the event loop, each page after the last key fetched. A
    // filter, a search or a refresh first fetches what is still missing.
    void setKeyPages(const QString& keyColumn, int rows);
    // Fetches every row not fetched yet.
    void FetchAll();
    // The text that opening runs: a paged view adds its paging clause, whose
    // parameters pagerows, pagestart and pagefrom it binds itself.
    QString openStatement() const;
    // Bytes held by the fetched rows.
    qsizetype bytesHeld() const { return rows_.bytesUsed(); }
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    void Close();
    bool isOpen() const { return open_; }
    // Open and holding at least one row (after the filter).
    bool hasRows() const { return open_ && rowCount() > 0; }

    // One condition of a filter: the text occurs literally in one of the
    // columns. A condition with empty text holds for every row.
    struct FilterCondition {
        QStringList columns;
        QString text;
        // When set, the condition holds instead for the rows whose cell in
        // the first column is one of these texts (UTF-8): the rows that a
        // statement with bound parameters chose, by their key.
        std::optional<QSet<QByteArray>> oneOf = std::nullopt;
    };
    // Keeps the rows that meet every condition; no condition with text turns
    // the filter off. It stays in force across re-opening.
    void setFilters(QList<FilterCondition> conditions);
    // Keeps the rows in which text occurs literally in one of the columns;
    // empty text turns the filter off.
    void setFilter(const QStringList& columns, const QString& text) { setFilters({{columns, text}}); }
    void clearFilter() { setFilters({}); }

    // Column layout: hidden columns and widths in pixels, applied by the grids.
    void setHiddenColumns(const QStringList& columns);
    bool isColumnHidden(int column) const;
    void setColumnWidth(const QString& column, int width);
    std::optional<int> columnWidth(int column) const;

    // Rows as the grids see them: filtered, in fetched order.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int column(const QString& name) const { return rows_.column(name); }
    ColumnKind columnKind(int column) const;
    // An expression column takes its kind from its first value; a list that
    // computes one of known kind (a sum of amounts is money) says so, and its
    // grids show it so.
    void setColumnKind(const QString& column, ColumnKind kind) { kinds_.insert(column, kind); }
    QVariant value(int row, const QString& column) const;
    QVariant value(int row, int column) const;

    int currentRow() const { return current_; }
    void setCurrentRow(int row);
    QVariant currentValue(const QString& column) const { return value(current_, column); }
    // The first row (after the filter) whose column holds value, -1 when none.
    int findRow(const QString& column, const QVariant& value);

signals:
    void currentRowChanged(int row);
    void layoutRulesChanged();

private:
    int sourceRow(int row) const { return visible_ ? (*visible_)[row] : row; }
    // Fetches the rows that follow those fetched before: at most limit of
    // them when the view fetches in pages, else all.
    Statement fetchStatement(const Params& params, const RowSet& before, int limit) const;
    RowSet fetch(const Params& params, const RowSet& before, int limit);
    void load(const Params& params, int limit);
    // The rest of a load once its first rows are fetched.
    void show(const Params& params, int limit, RowSet fetched);
    void finishReset();
    // Fetches the next key page from the event loop until none is left.
    void completeLater();
    // Where a row with this key stands in a list fetched in key order; -1 when it is not there.
    int keyPosition(int column, const QByteArray& key, bool* found) const;
    void applyFilter();
    bool passesFilter(int sourceRow) const;
    // Where a fetched row stands among the shown ones: its position, and whether it is shown.
    std::pair<int, bool> shownPosition(int sourceRow) const;
    void refreshKey(int column, const QVariant& key, const RowSet& fresh, int freshRow);
    void refreshFetchedRow(int source, const RowSet& fresh, int freshRow);
    void insertFetchedRow(int source, const RowSet& fresh, int freshRow);
    void removeFetchedRow(int source);
    // Keeps the current row on its row after one was inserted (delta 1) or
    // removed (delta -1) at position.
    void shiftCurrentRow(int position, int delta);
    bool cellHolds(int source, int column, const QVariant& wanted, const QByteArray& wantedText) const;

    Database& db_;
    QString name_;
    QString statement_;
    Params params_;
    RowSet rows_;
    bool open_ = false;
    int current_ = -1;
    int pageSize_ = 0;
    bool moreToFetch_ = false;
    QString pageKey_;
    bool completing_ = false;
    bool resetting_ = false;

    QList<FilterCondition> filter_;
    // Each condition with text, as the positions of its columns.
    struct FilterTest {
        QList<int> columns;
        LiteralMatcher text;
        std::optional<QSet<QByteArray>> oneOf;
    };
    bool cellIsOneOf(int row, int column, const QSet<QByteArray>& keys) const;
    QList<FilterTest> tests_;
    std::optional<QList<int>> visible_;

    QSet<QString> hidden_;
    QHash<QString, int> widths_;
    QHash<QString, ColumnKind> kinds_;
};
