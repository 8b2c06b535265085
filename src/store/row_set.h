#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class LiteralMatcher;

// How the program treats a column's values; read from the declared column type.
enum class ColumnKind { Text, Integer, Real, Money, DateTime, Boolean };

struct Column {
    QString name;
    ColumnKind kind = ColumnKind::Text;
};

// The rows a select fetched, all in memory, kept compactly column by column:
// per cell one byte of storage class and eight bytes of number (or of the
// place of its UTF-8 text in the column's text buffer). A cell becomes a
// QVariant only when it is asked for: date-time cells as their canonical
// text "yyyy-MM-dd HH:mm:ss", yes/no cells as bool, money and real cells as
// double, integer cells as qlonglong, text cells as QString. A hundred
// thousand members cost tens of megabytes instead of hundreds, and a filter
// over a few columns of a wide table reads memory in order.
class RowSet {
public:
    // What a cell holds, as the engine stored it.
    enum class Storage : quint8 { Null, Integer, Real, Text };

    RowSet() = default;
    explicit RowSet(QList<Column> columns);

    const QList<Column>& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    int rowCount() const { return cells_.empty() ? 0 : int(cells_.back().storage.size()); }
    bool isEmpty() const { return rowCount() == 0; }

    // The position of a column by name, -1 when there is none.
    int column(const QString& name) const;

    QVariant value(int row, int column) const;
    // The value of a named column; throws when the column or row does not exist.
    QVariant value(int row, const QString& column) const;
    Storage storage(int row, int column) const { return Storage(cells_[column].storage[row]); }
    // The UTF-8 bytes of a text cell; empty for other cells.
    QByteArrayView utf8(int row, int column) const;
    // Every value of a column as text, in row order.
    QStringList texts(int column) const;
    // The first row's value of a column, for lookups that read one row.
    QVariant first(const QString& column) const { return value(0, column); }
    // The first row whose column holds this text, -1 when none.
    int findText(int column, const QString& text) const;
    // Sets marks[row] for each row whose cell in column holds the matcher's
    // text. A column whose texts lie in row order is searched in one pass
    // over its text buffer, not cell by cell.
    void markMatches(int column, const LiteralMatcher& matcher, std::vector<quint8>& marks) const;

    // Fills the rows cell by cell, left to right, top to bottom.
    void appendNull() { append(Storage::Null, 0); }
    void appendInteger(qint64 value) { append(Storage::Integer, quint64(value)); }
    void appendReal(double value);
    void appendText(QByteArrayView utf8);
    void appendCell(const QVariant& value);

    // Row edits for refreshing single rows; from has the same columns.
    void appendRow(const RowSet& from, int fromRow);
    // Appends every row of from, a page of the same statement.
    void appendRows(const RowSet& from);
    void insertRow(int row, const RowSet& from, int fromRow);
    void replaceRow(int row, const RowSet& from, int fromRow);
    void removeRow(int row);

    // Gives back the room that growing left unused.
    void squeeze();
    // Bytes held by the cells, for measuring.
    qsizetype bytesUsed() const;

private:
    struct ColumnCells {
        std::vector<quint8> storage;
        std::vector<quint64> payload; // integer, the bits of a double, or text offset << 32 | size
        QByteArray text;
        // The texts lie in the buffer in row order (until a row is replaced).
        bool inRowOrder = true;
    };
    void append(Storage storage, quint64 payload);
    quint64 copyText(ColumnCells& cells, QByteArrayView utf8);
    void copyCell(int column, const RowSet& from, int fromRow, quint8& storage, quint64& payload);

    QList<Column> columns_;
    std::vector<ColumnCells> cells_;
    int next_ = 0;
};
