#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// How the program treats a column's values; read from the declared column type.
enum class ColumnKind { Text, Integer, Real, Money, DateTime, Boolean };

struct Column {
    QString name;
    ColumnKind kind = ColumnKind::Text;
};

// The rows a select fetched, all in memory. Date-time cells hold their
// canonical text "yyyy-MM-dd HH:mm:ss"; yes/no cells hold bool; money and real
// cells hold double; integer cells hold qlonglong; text cells hold QString.
// Cells are kept column by column: a filter over a few columns of a wide
// table then reads memory in order instead of jumping from row to row.
class RowSet {
public:
    RowSet() = default;
    explicit RowSet(QList<Column> columns) : columns_(std::move(columns)), cells_(columns_.size()) {}

    const QList<Column>& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    int rowCount() const { return cells_.isEmpty() ? 0 : int(cells_.last().size()); }
    bool isEmpty() const { return rowCount() == 0; }

    // The position of a column by name, -1 when there is none.
    int column(const QString& name) const;

    const QVariant& value(int row, int column) const { return cells_[column][row]; }
    // The value of a named column; throws when the column does not exist.
    const QVariant& value(int row, const QString& column) const;
    // Every value of a column as text, in row order.
    QStringList texts(int column) const;
    // The first row's value of a column, for lookups that read one row.
    const QVariant& first(const QString& column) const { return value(0, column); }

    // Fills the rows cell by cell, left to right, top to bottom.
    void appendCell(QVariant value)
    {
        cells_[next_].append(std::move(value));
        next_ = (next_ + 1) % int(cells_.size());
    }

private:
    QList<Column> columns_;
    QList<QList<QVariant>> cells_;
    int next_ = 0;
};
