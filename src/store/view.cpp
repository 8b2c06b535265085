#include "store/view.h"

#include <algorithm>

#include <QTimer>

#include "store/money.h"
#include "store/text_match.h"
#include "store/values.h"

namespace {

// Whether any condition narrows the list: one with text and columns.
bool Narrows(const QList<View::FilterCondition>& conditions)
{
    return std::any_of(conditions.cbegin(), conditions.cend(), [](const View::FilterCondition& condition) {
        return !condition.text.isEmpty() && !condition.columns.isEmpty();
    });
}

} // namespace

View::View(Database& db, QString name, QString statement)
    : db_(db), name_(std::move(name)), statement_(std::move(statement))
{
}

void View::Open(const Params& params)
{
    load(params, pageSize_);
    setCurrentRow(rowCount() > 0 ? 0 : -1);
}

void View::setKeyPages(const QString& keyColumn, int rows)
{
    pageKey_ = keyColumn;
    pageSize_ = rows;
}

void View::FetchAll()
{
    while (canFetchMore())
        fetchMore();
}

void View::completeLater()
{
    if (pageKey_.isEmpty() || completing_ || !moreToFetch_)
        return;
    completing_ = true;
    // Not inside an operation's transaction (a question it asks runs the
    // event loop): the list would show what might yet be rolled back.
    QTimer::singleShot(db_.InTransaction() ? 50 : 0, this, [this] {
        completing_ = false;
        if (!db_.InTransaction())
            fetchMore();
        completeLater();
    });
}

void View::Reopen()
{
    const int row = current_;
    // A paged list fetches again as many rows as it held, so its place stays.
    load(params_, pageSize_ > 0 ? std::max(pageSize_, rows_.rowCount()) : 0);
    setCurrentRow(rowCount() > 0 ? std::max(row, 0) : -1);
}

void View::load(const Params& params, int limit)
{
    RowSet fetched = fetch(params, RowSet(), limit);
    bool more = limit > 0 && fetched.rowCount() == limit;
    // A filter looks at every row: a filtered list fetches all its pages first.
    while (more && Narrows(filter_)) {
        const RowSet page = fetch(params, fetched, pageSize_);
        fetched.appendRows(page);
        more = page.rowCount() == pageSize_;
    }
    beginResetModel();
    params_ = params;
    moreToFetch_ = more;
    rows_ = std::move(fetched);
    open_ = true;
    applyFilter();
    finishReset();
    completeLater();
}

RowSet View::fetch(const Params& params, const RowSet& before, int limit)
{
    if (limit <= 0)
        return db_.QueryRows(statement_, params);
    Params page = params;
    page.insert(QStringLiteral("pagerows"), limit);
    if (pageKey_.isEmpty()) {
        page.insert(QStringLiteral("pagestart"), before.rowCount());
        return db_.QueryRows(openStatement(), page);
    }
    // A key page starts after the last key fetched, not at a count of rows:
    // rows added or deleted meanwhile neither repeat nor go missing.
    if (before.isEmpty()) {
        page.insert(QStringLiteral("pagefrom"), QString());
        return db_.QueryRows(openStatement(), page);
    }
    page.insert(QStringLiteral("pagefrom"), before.value(before.rowCount() - 1, before.column(pageKey_)));
    return db_.QueryRows(
        QStringLiteral("select * from (%1) where [%2]>:pagefrom limit :pagerows").arg(statement_, pageKey_), page);
}

QString View::openStatement() const
{
    if (!pageKey_.isEmpty())
        return QStringLiteral("select * from (%1) where [%2]>=:pagefrom limit :pagerows").arg(statement_, pageKey_);
    return pageSize_ > 0 ? statement_ + QStringLiteral(" limit :pagerows offset :pagestart") : statement_;
}

bool View::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && open_ && moreToFetch_ && !resetting_;
}

void View::finishReset()
{
    // Whoever hears of the reset may ask for more rows; they come after it.
    resetting_ = true;
    endResetModel();
    resetting_ = false;
}

void View::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const RowSet more = fetch(params_, rows_, pageSize_);
    moreToFetch_ = more.rowCount() == pageSize_;
    const int first = rows_.rowCount();
    if (!more.isEmpty() && !visible_) {
        beginInsertRows({}, first, first + more.rowCount() - 1);
        rows_.appendRows(more);
        endInsertRows();
    } else if (!more.isEmpty()) {
        rows_.appendRows(more);
        QList<int> shown;
        for (int row = first; row < rows_.rowCount(); ++row)
            if (passesFilter(row))
                shown.append(row);
        if (!shown.isEmpty()) {
            beginInsertRows({}, int(visible_->size()), int(visible_->size() + shown.size()) - 1);
            visible_->append(shown);
            endInsertRows();
        }
    }
    if (!moreToFetch_)
        rows_.squeeze(); // the last page: give back what growing left unused
    if (current_ < 0)
        setCurrentRow(0);
}

void View::RefreshRow(const QString& keyColumn, const QVariant& key)
{
    if (!open_)
        return;
    const int c = rows_.column(keyColumn);
    if (c < 0)
        throw DatabaseError(QStringLiteral("列表 %1 没有列 [%2]").arg(name_, keyColumn));
    Params params = params_;
    params.insert(QStringLiteral("refreshkey"), key);
    const RowSet fresh = db_.QueryRows(
        QStringLiteral("select * from (%1) where [%2]=:refreshkey").arg(statement_, keyColumn), params);
    const QByteArray keyText = key.toString().toUtf8();
    int source = -1;
    int insertAt = rows_.rowCount();
    if (!pageKey_.isEmpty() && c == rows_.column(pageKey_)) {
        bool found = false;
        insertAt = keyPosition(c, keyText, &found);
        // A row beyond the last page fetched comes with its page.
        if (insertAt == rows_.rowCount() && moreToFetch_)
            return;
        source = found ? insertAt : -1;
    } else {
        for (int row = 0; row < rows_.rowCount() && source < 0; ++row)
            if (cellHolds(row, c, key, keyText))
                source = row;
    }
    if (fresh.isEmpty()) {
        if (source >= 0)
            removeFetchedRow(source);
    } else if (source < 0) {
        insertFetchedRow(insertAt, fresh);
    } else {
        refreshFetchedRow(source, fresh);
    }
}

int View::keyPosition(int column, const QByteArray& key, bool* found) const
{
    // The engine orders text by its bytes, as this comparison does.
    int low = 0;
    int high = rows_.rowCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (rows_.utf8(middle, column) < QByteArrayView(key))
            low = middle + 1;
        else
            high = middle;
    }
    *found = low < rows_.rowCount() && rows_.utf8(low, column) == QByteArrayView(key);
    return low;
}

std::pair<int, bool> View::shownPosition(int source) const
{
    if (!visible_)
        return {source, true};
    const auto found = std::lower_bound(visible_->cbegin(), visible_->cend(), source);
    return {int(found - visible_->cbegin()), found != visible_->cend() && *found == source};
}

void View::refreshFetchedRow(int source, const RowSet& fresh)
{
    const auto [position, wasShown] = shownPosition(source);
    rows_.replaceRow(source, fresh, 0);
    const bool shown = !visible_ || passesFilter(source);
    if (wasShown && shown) {
        emit dataChanged(index(position, 0), index(position, columnCount() - 1));
    } else if (wasShown) {
        beginRemoveRows({}, position, position);
        visible_->removeAt(position);
        endRemoveRows();
        shiftCurrentRow(position, -1);
    } else if (shown) {
        beginInsertRows({}, position, position);
        visible_->insert(position, source);
        endInsertRows();
        shiftCurrentRow(position, 1);
    }
}

void View::insertFetchedRow(int source, const RowSet& fresh)
{
    // Shown positions of the rows from source on move one down.
    const int position = shownPosition(source).first;
    if (!visible_) {
        beginInsertRows({}, source, source);
        rows_.insertRow(source, fresh, 0);
        endInsertRows();
    } else {
        rows_.insertRow(source, fresh, 0);
        for (int i = position; i < visible_->size(); ++i)
            ++(*visible_)[i];
        if (!passesFilter(source))
            return;
        beginInsertRows({}, position, position);
        visible_->insert(position, source);
        endInsertRows();
    }
    shiftCurrentRow(position, 1);
}

void View::removeFetchedRow(int source)
{
    const auto [position, shown] = shownPosition(source);
    if (shown)
        beginRemoveRows({}, position, position);
    rows_.removeRow(source);
    if (visible_) {
        if (shown)
            visible_->removeAt(position);
        for (int i = position; i < visible_->size(); ++i)
            --(*visible_)[i];
    }
    if (shown) {
        endRemoveRows();
        shiftCurrentRow(position, -1);
    }
}

void View::shiftCurrentRow(int position, int delta)
{
    int row = current_;
    if (row < 0 || row > position || (delta > 0 && row == position))
        row += delta;
    row = std::clamp(row, rowCount() > 0 ? 0 : -1, rowCount() - 1);
    if (row == current_) {
        // The same position may hold another row now.
        emit currentRowChanged(row);
        return;
    }
    setCurrentRow(row);
}

void View::Close()
{
    beginResetModel();
    open_ = false;
    moreToFetch_ = false;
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
    setCurrentRow(rowCount() > 0 ? 0 : -1);
}

void View::applyFilter()
{
    tests_.clear();
    for (const FilterCondition& condition : std::as_const(filter_)) {
        if (condition.text.isEmpty() || condition.columns.isEmpty())
            continue;
        FilterTest test{{}, LiteralMatcher(condition.text)};
        for (const QString& name : condition.columns)
            if (int c = rows_.column(name); c >= 0)
                test.columns.append(c);
        tests_.append(std::move(test));
    }
    if (tests_.isEmpty()) {
        visible_.reset();
        return;
    }
    // Column by column, each condition marks the rows it holds for.
    const int count = rows_.rowCount();
    std::vector<quint8> kept(size_t(count), 1);
    for (const FilterTest& test : std::as_const(tests_)) {
        std::vector<quint8> holds(size_t(count), 0);
        for (int c : test.columns)
            rows_.markMatches(c, test.text, holds);
        for (int row = 0; row < count; ++row)
            kept[row] &= holds[row];
    }
    QList<int> matches;
    for (int row = 0; row < count; ++row)
        if (kept[row])
            matches.append(row);
    visible_ = std::move(matches);
}

bool View::passesFilter(int row) const
{
    auto holds = [this, row](const FilterTest& test) {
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
    if (role != Qt::DisplayRole || cell.isNull())
        return {};
    switch (kind) {
    case ColumnKind::Money: return Money::fromDouble(cell.toDouble()).toFixed2();
    case ColumnKind::Real: return Money::fromDouble(cell.toDouble()).toGeneral();
    case ColumnKind::DateTime: return DateTimeDisplay(cell.toString());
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
    for (int row = 0; c >= 0 && row < rowCount(); ++row) {
        if (cellHolds(sourceRow(row), c, wanted, wantedText))
            return row;
        // The row may be in a page not fetched yet.
        if (row == rowCount() - 1)
            FetchAll();
    }
    return -1;
}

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
    if (row == current_)
        return;
    const int previous = current_;
    current_ = row;
    for (int marked : {previous, row})
        if (marked >= 0 && marked < rowCount())
            emit headerDataChanged(Qt::Vertical, marked, marked);
    emit currentRowChanged(row);
}
