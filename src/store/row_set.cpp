#include "store/row_set.h"

#include "store/database_error.h"

int RowSet::column(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == name)
            return i;
    return -1;
}

const QVariant& RowSet::value(int row, const QString& name) const
{
    const int c = column(name);
    if (c < 0)
        throw DatabaseError(QStringLiteral("没有列 [%1]").arg(name));
    if (row < 0 || row >= rowCount())
        throw DatabaseError(QStringLiteral("没有第 %1 行").arg(row + 1));
    return value(row, c);
}

QStringList RowSet::texts(int column) const
{
    QStringList list;
    list.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        list << value(row, column).toString();
    return list;
}
