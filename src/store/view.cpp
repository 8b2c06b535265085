/*
 * A table model over the rows of one statement, fetched whole or in pages, with a filter, a
 * current row and layout rules by column name. Opening and reopening both end in show, which
 * fetches what the filter needs, swaps the rows in within a model reset and applies the filter
 * again. Row numbers given to and by the model count the visible rows; sourceRow turns them into
 * rows of rows_, which the filter and cell helpers work on. Callers set the current row after the
 * reset, when rowCount is final.
 */
#include "store/view.h"

#include "store/money.h"
#include "store/text_match.h"
#include "store/values.h"

#include <algorithm>

namespace {

// Whether any condition narrows the list: one with text and columns.
bool Narrows(const QList<View::FilterCondition>& conditions)
{
    // A oneOf condition counts even with an empty set, which no row passes. applyFilter skips
    // conditions by the same rule, so the two must change together.
    return std::any_of(conditions.cbegin(), conditions.cend(), [](const View::FilterCondition& condition) {
        return !condition.columns.isEmpty() && (condition.oneOf || !condition.text.isEmpty());
    });
}

} // namespace

View::View(Database& db, QString name, QString statement)
    : db_(db), name_(std::move(name)), statement_(std::move(statement))
{
}

void View::Open(const Params& params)
{
    OpenFetched(params, fetch(params, RowSet(), pageSize_));
}

void View::Reopen()
{
    // Taken before the load, since slots that hear the reset may move the current row. A row past
    // the new end is moved to the last one by setCurrentRow.
    const int row = current_;
    // A paged list fetches again as many rows as it held, so its place stays.
    load(params_, pageSize_ > 0 ? std::max(pageSize_, rows_.rowCount()) : 0);
    setCurrentRow(rowCount() > 0 ? std::max(row, 0) : -1);
}

Statement View::openingStatement(const Params& params) const
{
    return fetchStatement(params, RowSet(), pageSize_);
}

// The rows must come from openingStatement with the same params: show compares their number with
// pageSize_ to tell whether more may follow.
void View::OpenFetched(const Params& params, RowSet fetched)
{
    show(params, pageSize_, std::move(fetched));
    setCurrentRow(rowCount() > 0 ? 0 : -1);
}

void View::load(const Params& params, int limit)
{
    show(params, limit, fetch(params, RowSet(), limit));
}

void View::show(const Params& params, int limit, RowSet fetched)
{
    // A full fetch means there may be more: with a limit of 100, 100 rows set this and 99 do not.
    // If the list ends exactly there, the next page comes back empty and clears it. A limit of 0
    // stands for the whole list.
    bool more = limit > 0 && fetched.rowCount() == limit;
    // A filter looks at every row: a filtered list fetches all its pages first.
    while (more && Narrows(filter_)) {
        const RowSet page = fetch(params, fetched, pageSize_);
        fetched.appendRows(page);
        more = page.rowCount() == pageSize_;
    }
    // The reset starts only after the fetches, so one that throws leaves the old rows, params and
    // filter result in place.
    beginResetModel();
    params_ = params;
    moreToFetch_ = more;
    rows_ = std::move(fetched);
    open_ = true;
    applyFilter();
    finishReset();
    completeLater();
}

void View::finishReset()
{
    // Whoever hears of the reset may ask for more rows; they come after it.
    resetting_ = true;
    endResetModel();
    resetting_ = false;
}

void View::Close()
{
    beginResetModel();
    open_ = false;
    moreToFetch_ = false;
    // The columns are kept without rows, so a closed list still has its headers.
    rows_ = RowSet(rows_.columns());
    visible_.reset();
    finishReset();
    setCurrentRow(-1);
}

void View::setFilters(QList<FilterCondition> conditions)
{
    // A filter looks at every row.
    if (Narrows(conditions))
        FetchAll();
    beginResetModel();
    filter_ = std::move(conditions);
    applyFilter();
    finishReset();
    // Row numbers count visible rows, so the old number could now mean another record; the first
    // row is taken instead.
    setCurrentRow(rowCount() > 0 ? 0 : -1);
}

void View::applyFilter()
{
    // The tests hold column numbers of the present rows_, so they are built anew after each load
    // as well as for a new filter.
    tests_.clear();
    for (const FilterCondition& condition : std::as_const(filter_)) {
        if (condition.columns.isEmpty() || (!condition.oneOf && condition.text.isEmpty()))
            continue;
        FilterTest test{{}, LiteralMatcher(condition.text), condition.oneOf};
        // Names that rows_ lacks are dropped. A test left without columns holds for no row, so it
        // empties the list.
        for (const QString& name : condition.columns)
            if (int c = rows_.column(name); c >= 0)
                test.columns.append(c);
        tests_.append(std::move(test));
    }
    if (tests_.isEmpty()) {
        // No value means that every row is visible, unlike an empty list, which shows none.
        visible_.reset();
        return;
    }
    // Column by column, each condition marks the rows it holds for.
    const int count = rows_.rowCount();
    // A row must hold for every condition, and a text condition holds when one of its columns
    // matches. For three rows, holds of 1,0,1 and then 0,1,1 leave kept at 0,0,1, so visible_
    // becomes [2].
    std::vector<quint8> kept(size_t(count), 1);
    for (const FilterTest& test : std::as_const(tests_)) {
        std::vector<quint8> holds(size_t(count), 0);
        if (test.oneOf) {
            for (int row = 0; row < count && !test.columns.isEmpty(); ++row)
                holds[row] = cellIsOneOf(row, test.columns.first(), *test.oneOf);
        } else {
            for (int c : test.columns)
                rows_.markMatches(c, test.text, holds);
        }
        for (int row = 0; row < count; ++row)
            kept[row] &= holds[row];
    }
    QList<int> matches;
    for (int row = 0; row < count; ++row)
        if (kept[row])
            matches.append(row);
    visible_ = std::move(matches);
}

// Gives a single row of rows_ the verdict applyFilter reaches column by column, so a change to the
// rules belongs in both. Without tests every row passes.
bool View::passesFilter(int row) const
{
    auto holds = [this, row](const FilterTest& test) {
        if (test.oneOf)
            return !test.columns.isEmpty() && cellIsOneOf(row, test.columns.first(), *test.oneOf);
        for (int c : test.columns) {
            const bool found = rows_.storage(row, c) == RowSet::Storage::Text ? test.text.matchesUtf8(rows_.utf8(row, c))
                                                                              : test.text.matches(rows_.value(row, c));
            if (found)
                return true;
        }
        return false;
    };
    return std::all_of(tests_.cbegin(), tests_.cend(), holds);
}

bool View::cellIsOneOf(int row, int column, const QSet<QByteArray>& keys) const
{
    if (rows_.storage(row, column) == RowSet::Storage::Text)
        return keys.contains(rows_.utf8(row, column).toByteArray());
    const QVariant value = rows_.value(row, column);
    // Keys are UTF-8 text, so a number is looked up by its text: 12 is found under "12". A null is
    // in no set.
    return !value.isNull() && keys.contains(value.toString().toUtf8());
}

void View::setHiddenColumns(const QStringList& columns)
{
    hidden_ = QSet<QString>(columns.begin(), columns.end());
    emit layoutRulesChanged();
}

bool View::isColumnHidden(int column) const
{
    return column < rows_.columnCount() && hidden_.contains(rows_.columns().at(column).name);
}

void View::setColumnWidth(const QString& column, int width)
{
    widths_.insert(column, width);
    emit layoutRulesChanged();
}

std::optional<int> View::columnWidth(int column) const
{
    // Widths are kept by name, so they stay with a column when a load changes the order. The
    // column must be a valid number here, as at() does not check it for the caller.
    const auto found = widths_.constFind(rows_.columns().at(column).name);
    return found == widths_.cend() ? std::nullopt : std::optional<int>(*found);
}

int View::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !open_)
        return 0;
    return visible_ ? int(visible_->size()) : rows_.rowCount();
}

int View::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.columnCount();
}

QVariant View::value(int row, int column) const
{
    // A row that is not visible throws instead of giving an empty value, which would look like a
    // stored null.
    if (!open_ || row < 0 || row >= rowCount())
        throw DatabaseError(QStringLiteral("列表 %1 没有当前记录。").arg(name_));
    return rows_.value(sourceRow(row), column);
}

QVariant View::value(int row, const QString& column) const
{
    const int c = rows_.column(column);
    if (c < 0)
        throw DatabaseError(QStringLiteral("列表 %1 没有列 [%2]").arg(name_, column));
    return value(row, c);
}

ColumnKind View::columnKind(int column) const
{
    const Column& fetched = rows_.columns().at(column);
    // A kind set for the name in kinds_ goes before the one that came with the rows.
    return kinds_.value(fetched.name, fetched.kind);
}

QVariant View::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QVariant cell = rows_.value(sourceRow(index.row()), index.column());
    const ColumnKind kind = columnKind(index.column());
    if (role == Qt::EditRole || role == Qt::UserRole)
        return cell;
    if (role == Qt::CheckStateRole && kind == ColumnKind::Boolean)
        return cell.toBool() ? Qt::Checked : Qt::Unchecked;
    // The null test comes after the check state, so a null Boolean has an unchecked box but no
    // text.
    if (role != Qt::DisplayRole || cell.isNull())
        return {};
    switch (kind) {
    case ColumnKind::Money: return StoredFixed2(cell.toDouble());
    case ColumnKind::Real: return StoredGeneral(cell.toDouble());
    case ColumnKind::DateTime: return DateTimeDisplay(rows_.columns().at(index.column()).name, cell.toString());
    case ColumnKind::Boolean: return cell.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    default: return cell.toString();
    }
}

QVariant View::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The row headers only mark the current row, as a pointer.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole && section == current_ ? QVariant(QStringLiteral("▶")) : QVariant();
    if (section >= rows_.columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return rows_.columns().at(section).name;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

int View::findRow(const QString& column, const QVariant& wanted)
{
    const int c = rows_.column(column);
    const QByteArray wantedText = wanted.toString().toUtf8();
    // rowCount is read again on each pass because FetchAll can lengthen the list at its last row.
    // A row already fetched is thus found without fetching more, and an unknown column gives -1 at
    // once.
    for (int row = 0; c >= 0 && row < rowCount(); ++row) {
        if (cellHolds(sourceRow(row), c, wanted, wantedText))
            return row;
        // The row may be in a page not fetched yet.
        if (row == rowCount() - 1)
            FetchAll();
    }
    return -1;
}

// A wanted string finds only Text cells, so "12" does not find a stored number 12.
bool View::cellHolds(int source, int column, const QVariant& wanted, const QByteArray& wantedText) const
{
    // Text is compared as stored, without making a string of every cell.
    if (wanted.typeId() == QMetaType::QString)
        return rows_.storage(source, column) == RowSet::Storage::Text && rows_.utf8(source, column) == wantedText;
    return rows_.value(source, column) == wanted;
}

void View::setCurrentRow(int row)
{
    if (row >= rowCount())
        row = rowCount() - 1;
    // The signal tells of a new row number, not a new record: when a reset puts another record in
    // row 0 and row 0 stays current, listeners hear only the reset.
    if (row == current_)
        return;
    const int previous = current_;
    current_ = row;
    // headerData draws the pointer from current_, so current_ is set first and both rows are then
    // redrawn. The previous row may lie beyond a list that has become shorter.
    for (int marked : {previous, row})
        if (marked >= 0 && marked < rowCount())
            emit headerDataChanged(Qt::Vertical, marked, marked);
    emit currentRowChanged(row);
}
