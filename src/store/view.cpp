#include "store/view.h"

#include <algorithm>

#include "store/money.h"
#include "store/text_match.h"
#include "store/values.h"

View::View(Database& db, QString name, QString statement)
    : db_(db), name_(std::move(name)), statement_(std::move(statement))
{
}

void View::Open(const Params& params)
{
    RowSet fetched = db_.QueryRows(statement_, params);
    beginResetModel();
    params_ = params;
    rows_ = std::move(fetched);
    open_ = true;
    applyFilter();
    endResetModel();
    setCurrentRow(rowCount() > 0 ? 0 : -1);
}

void View::Reopen()
{
    const int row = current_;
    Open(params_);
    if (row > 0)
        setCurrentRow(row);
}

void View::Close()
{
    beginResetModel();
    open_ = false;
    rows_ = RowSet(rows_.columns());
    visible_.reset();
    endResetModel();
    setCurrentRow(-1);
}

void View::setFilters(QList<FilterCondition> conditions)
{
    beginResetModel();
    filter_ = std::move(conditions);
    applyFilter();
    endResetModel();
    setCurrentRow(rowCount() > 0 ? 0 : -1);
}

void View::applyFilter()
{
    // Each condition with text, as the positions of its columns.
    struct Test {
        QList<int> columns;
        LiteralMatcher text;
    };
    QList<Test> tests;
    for (const FilterCondition& condition : std::as_const(filter_)) {
        if (condition.text.isEmpty() || condition.columns.isEmpty())
            continue;
        Test test{{}, LiteralMatcher(condition.text)};
        for (const QString& name : condition.columns)
            if (int c = rows_.column(name); c >= 0)
                test.columns.append(c);
        tests.append(std::move(test));
    }
    if (tests.isEmpty()) {
        visible_.reset();
        return;
    }
    auto holds = [this](int row, const Test& test) {
        for (int c : test.columns) {
            if (test.text.matches(rows_.value(row, c)))
                return true;
        }
        return false;
    };
    QList<int> matches;
    const int count = rows_.rowCount();
    for (int row = 0; row < count; ++row)
        if (std::all_of(tests.cbegin(), tests.cend(), [&](const Test& test) { return holds(row, test); }))
            matches.append(row);
    visible_ = std::move(matches);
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

const QVariant& View::value(int row, int column) const
{
    if (!open_ || row < 0 || row >= rowCount())
        throw DatabaseError(QStringLiteral("列表 %1 没有当前记录。").arg(name_));
    return rows_.value(sourceRow(row), column);
}

const QVariant& View::value(int row, const QString& column) const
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
    const QVariant& cell = rows_.value(sourceRow(index.row()), index.column());
    const ColumnKind kind = columnKind(index.column());
    if (role == Qt::EditRole || role == Qt::UserRole)
        return cell;
    if (role == Qt::CheckStateRole && kind == ColumnKind::Boolean)
        return cell.toBool() ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole || cell.isNull())
        return {};
    switch (kind) {
    case ColumnKind::Money: return StoredFixed2(cell.toDouble());
    case ColumnKind::Real: return StoredGeneral(cell.toDouble());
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

int View::findRow(const QString& column, const QVariant& wanted) const
{
    const int c = rows_.column(column);
    for (int row = 0; c >= 0 && row < rowCount(); ++row)
        if (rows_.value(sourceRow(row), c) == wanted)
            return row;
    return -1;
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
