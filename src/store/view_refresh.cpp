/*
 * Merges rows read again by key into the rows already fetched. One query reads all keys, then
 * refreshKey removes, replaces or inserts each row by comparing what the query returned with what
 * is held. Two numberings run through this: a source row counts in rows_, a position counts in
 * visible_, the ascending source rows that pass the filter. Without visible_ the two are equal.
 * The current row is a position, so it is shifted after shown rows come or go.
 */
#include "store/view.h"

#include <algorithm>

// Refreshing single rows: after an operation changed a few rows, they are
// read again by key and take their place in the list, its filter and its
// current row.

namespace {

// The fresh row of key: the statement may hand them back in any order, and
// a key the engine converted to the column's type (a number typed as text)
// is found by its text.
int FreshRowOf(const RowSet& fresh, int column, const QVariant& key)
{
    const QString text = key.toString();
    for (int row = 0; row < fresh.rowCount(); ++row)
        if (fresh.value(row, column).toString() == text)
            return row;
    // Tells refreshKey that the statement no longer returns this key, so a held row is removed.
    return -1;
}

} // namespace

void View::RefreshRow(const QString& keyColumn, const QVariant& key)
{
    RefreshRows(keyColumn, { key });
}

void View::RefreshRows(const QString& keyColumn, const QVariantList& keys)
{
    if (!open_ || keys.isEmpty())
        return;
    const int c = rows_.column(keyColumn);
    if (c < 0)
        throw DatabaseError(QStringLiteral("列表 %1 没有列 [%2]").arg(name_, keyColumn));
    // A key given twice is bound and applied once.
    QVariantList distinct;
    for (const QVariant& key : keys)
        if (!distinct.contains(key))
            distinct << key;
    const Statement statement = refreshStatement(keyColumn, distinct);
    const RowSet fresh = db_.QueryRows(statement.sql, statement.params);
    const int freshColumn = fresh.column(keyColumn);
    // Each key looks up its place anew, because the key before it may have moved the rows.
    for (const QVariant& key : distinct)
        refreshKey(c, key, fresh, freshColumn < 0 ? -1 : FreshRowOf(fresh, freshColumn, key));
}

Statement View::refreshStatement(const QString& keyColumn, const QVariantList& keys) const
{
    Params params = params_;
    QStringList names;
    for (const QVariant& key : keys) {
        // Two keys give "in (:refreshkey0,:refreshkey1)"; the statement's own parameters stay
        // bound beside them.
        const QString name = QStringLiteral("refreshkey%1").arg(names.size());
        params.insert(name, key);
        names << QLatin1Char(':') + name;
    }
    return { QStringLiteral("select * from (%1) as [页] where [%2] in (%3)")
                 .arg(statement_, keyColumn, names.join(QLatin1Char(','))),
        params };
}

void View::refreshKey(int c, const QVariant& key, const RowSet& fresh, int freshRow)
{
    const QByteArray keyText = key.toString().toUtf8();
    int source = -1;
    int insertAt = rows_.rowCount();
    // Rows paged by this key are in its order, so a binary search gives both the held row and the
    // place for a new one. Otherwise the rows are scanned and a new row goes to the end.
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
    // A key neither returned nor held changes nothing.
    if (freshRow < 0) {
        if (source >= 0)
            removeFetchedRow(source);
    } else if (source < 0) {
        insertFetchedRow(insertAt, fresh, freshRow);
    } else {
        refreshFetchedRow(source, fresh, freshRow);
    }
}

// Finds the first row whose key is not less than the given one, or the row count if there is none.
// For D among A, C, E: low 0 and high 3 try C, low becomes 2, E is not less, and 2 is returned
// with found false.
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

// With visible_ {0, 2, 5}, source 2 gives {1, true} and source 3 gives {2, false}: a hidden row
// gets the position it would take if shown.
std::pair<int, bool> View::shownPosition(int source) const
{
    if (!visible_)
        return {source, true};
    const auto found = std::lower_bound(visible_->cbegin(), visible_->cend(), source);
    return {int(found - visible_->cbegin()), found != visible_->cend() && *found == source};
}

void View::refreshFetchedRow(int source, const RowSet& fresh, int freshRow)
{
    const auto [position, wasShown] = shownPosition(source);
    rows_.replaceRow(source, fresh, freshRow);
    // The new values may pass the filter where the old ones did not, or the reverse, so the row
    // can appear or vanish though its source row stays.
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

void View::insertFetchedRow(int source, const RowSet& fresh, int freshRow)
{
    // Shown positions of the rows from source on move one down.
    const int position = shownPosition(source).first;
    if (!visible_) {
        beginInsertRows({}, source, source);
        rows_.insertRow(source, fresh, freshRow);
        endInsertRows();
    } else {
        rows_.insertRow(source, fresh, freshRow);
        // With visible_ {0, 2, 5}, a row inserted at source 2 first turns it into {0, 3, 6}, and
        // then {0, 2, 3, 6} if the row passes the filter. If it does not, no position changed and
        // nothing is announced.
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
        // Later source rows close the gap, even after a hidden row: removing source 2 from {0, 2,
        // 5} leaves {0, 4}.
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
    // A row inserted at the current position pushes the current row down; when the current row
    // itself is removed, the position stays and the next row takes it.
    if (row < 0 || row > position || (delta > 0 && row == position))
        row += delta;
    // Removing the last of 5 rows while it is current gives 4, clamped to 3; an empty list gives
    // -1.
    row = std::clamp(row, rowCount() > 0 ? 0 : -1, rowCount() - 1);
    if (row == current_) {
        // The same position may hold another row now.
        emit currentRowChanged(row);
        return;
    }
    setCurrentRow(row);
}
