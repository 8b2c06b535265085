#include "store/view.h"

#include <QTimer>

// Fetching in pages: a long list shows its first rows and fetches the rest
// as it is scrolled or, for key pages, from the event loop.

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

Statement View::fetchStatement(const Params& params, const RowSet& before, int limit) const
{
    if (limit <= 0)
        return { statement_, params };
    Params page = params;
    page.insert(QStringLiteral("pagerows"), limit);
    if (pageKey_.isEmpty()) {
        page.insert(QStringLiteral("pagestart"), before.rowCount());
        return { openStatement(), page };
    }
    // A key page starts after the last key fetched, not at a count of rows:
    // rows added or deleted meanwhile neither repeat nor go missing.
    if (before.isEmpty()) {
        page.insert(QStringLiteral("pagefrom"), QString());
        return { openStatement(), page };
    }
    page.insert(QStringLiteral("pagefrom"), before.value(before.rowCount() - 1, before.column(pageKey_)));
    return {
        QStringLiteral("select * from (%1) as [页] where [%2]>:pagefrom limit :pagerows").arg(statement_, pageKey_),
        page
    };
}

RowSet View::fetch(const Params& params, const RowSet& before, int limit)
{
    const Statement statement = fetchStatement(params, before, limit);
    return db_.QueryRows(statement.sql, statement.params);
}

QString View::openStatement() const
{
    if (!pageKey_.isEmpty())
        return QStringLiteral("select * from (%1) as [页] where [%2]>=:pagefrom limit :pagerows").arg(statement_, pageKey_);
    return pageSize_ > 0 ? statement_ + QStringLiteral(" limit :pagerows offset :pagestart") : statement_;
}

bool View::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && open_ && moreToFetch_ && !resetting_;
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
