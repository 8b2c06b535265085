/*
 * Stores a query result by column: per cell a storage kind and a 64-bit payload, plus one UTF-8
 * buffer per column that its text cells point into. Cells arrive one by one in column order or as
 * copies from another set, which must have the same columns. Texts are appended to the buffer and
 * not removed from it, so changing rows leaves gaps. The inRowOrder flag records whether the texts
 * still follow the order of the rows, which markMatches needs for its single pass over the buffer.
 */
#include "store/row_set.h"

#include "store/database_error.h"
#include "store/text_match.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The upper 32 bits of a text payload are the offset in the column's buffer, the lower 32 the
// length in bytes.
QByteArrayView TextOfPayload(const QByteArray& text, quint64 payload)
{
    return QByteArrayView(text.constData() + (payload >> 32), qsizetype(payload & 0xffffffffu));
}

} // namespace

RowSet::RowSet(QList<Column> columns) : columns_(std::move(columns)), cells_(columns_.size())
{
}

int RowSet::column(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == name)
            return i;
    return -1;
}

// Neither index is checked here; the overload that takes a name checks both.
QVariant RowSet::value(int row, int column) const
{
    const ColumnCells& cells = cells_[column];
    const quint64 payload = cells.payload[row];
    switch (Storage(cells.storage[row])) {
    case Storage::Null: return {};
    case Storage::Integer:
        // Booleans are stored as integers, and only the column's kind tells them apart.
        if (columns_[column].kind == ColumnKind::Boolean)
            return payload != 0;
        return qlonglong(payload);
    case Storage::Real: return std::bit_cast<double>(payload);
    case Storage::Text: {
        const QByteArrayView bytes = TextOfPayload(cells.text, payload);
        return QString::fromUtf8(bytes.data(), bytes.size());
    }
    }
    return {};
}

QVariant RowSet::value(int row, const QString& name) const
{
    const int c = column(name);
    if (c < 0)
        throw DatabaseError(QStringLiteral("没有列 [%1]").arg(name));
    // The message counts rows from 1.
    if (row < 0 || row >= rowCount())
        throw DatabaseError(QStringLiteral("没有第 %1 行").arg(row + 1));
    return value(row, c);
}

// The view points into the column's buffer and is valid only until that buffer changes. A cell
// that is not text gives an empty view, just as an empty text does, so callers that care must look
// at the storage.
QByteArrayView RowSet::utf8(int row, int column) const
{
    const ColumnCells& cells = cells_[column];
    if (Storage(cells.storage[row]) != Storage::Text)
        return {};
    return TextOfPayload(cells.text, cells.payload[row]);
}

QStringList RowSet::texts(int column) const
{
    QStringList list;
    list.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        list << value(row, column).toString();
    return list;
}

int RowSet::findText(int column, const QString& text) const
{
    // Encoding the wanted text once lets the loop compare bytes without decoding each cell.
    const QByteArray wanted = text.toUtf8();
    const int count = rowCount();
    for (int row = 0; row < count; ++row)
        if (storage(row, column) == Storage::Text && utf8(row, column) == QByteArrayView(wanted))
            return row;
    return -1;
}

// Adds to the marks already set and clears none, so calls for several columns combine as "or". The
// vector needs an entry for each row.
void RowSet::markMatches(int column, const LiteralMatcher& matcher, std::vector<quint8>& marks) const
{
    const ColumnCells& cells = cells_[column];
    const int count = rowCount();
    auto cellMatches = [&](int row) {
        return Storage(cells.storage[row]) == Storage::Text ? matcher.matchesUtf8(utf8(row, column))
                                                            : matcher.matches(value(row, column));
    };
    // The single pass needs texts in row order and a matcher that works on bytes; otherwise each
    // unmarked cell is tested by itself.
    if (!cells.inRowOrder || !matcher.bytewise()) {
        for (int row = 0; row < count; ++row)
            if (!marks[row] && cellMatches(row))
                marks[row] = 1;
        return;
    }
    // One pass over the buffer: each hit belongs to the text cell it starts
    // in, and counts when it also ends there.
    const QByteArray& needle = matcher.utf8Needle();
    const char* const buffer = cells.text.constData();
    const char* const end = buffer + cells.text.size();
    auto find = [&](const char* from) -> const char* {
        if (!matcher.foldsAscii()) {
            const void* hit = memmem(from, size_t(end - from), needle.constData(), size_t(needle.size()));
            return hit ? static_cast<const char*>(hit) : end;
        }
        // Only the buffer's byte is lowered, so the needle must already have its ASCII letters in
        // lower case.
        const auto folded = [](char h, char n) { return (h >= 'A' && h <= 'Z' ? char(h + 32) : h) == n; };
        return std::search(from, end, needle.cbegin(), needle.cend(), folded);
    };
    int row = 0;
    for (const char* hit = find(buffer); hit != end && row < count;) {
        const quint64 at = quint64(hit - buffer);
        // Skips cells that end at or before the hit. Hits and cell offsets both rise, so the row
        // never has to go back.
        while (row < count && (Storage(cells.storage[row]) != Storage::Text
                               || (cells.payload[row] >> 32) + (cells.payload[row] & 0xffffffffu) <= at))
            ++row;
        if (row == count)
            break;
        const quint64 start = cells.payload[row] >> 32;
        const quint64 cellEnd = start + (cells.payload[row] & 0xffffffffu);
        // With the cells "ab" and "ca" the buffer is "abca", and "bc" hits at 1 but ends at 3,
        // past the first cell's end at 2, so it does not count. The test of the start rejects hits
        // in text left behind by removed or replaced rows.
        if (start <= at && at + quint64(needle.size()) <= cellEnd) {
            marks[row] = 1;
            // One hit is enough for a cell, so the search resumes behind it.
            hit = find(buffer + cellEnd);
        } else {
            hit = find(hit + 1);
        }
    }
    // Numbers and nulls have no text in the buffer, so the pass above cannot see them.
    for (int other = 0; other < count; ++other)
        if (Storage(cells.storage[other]) != Storage::Text && !marks[other] && cellMatches(other))
            marks[other] = 1;
}

// Fills the row from left to right: next_ names the column and wraps to 0 after the last. A caller
// must supply a cell for every column, or the columns end up with different lengths.
void RowSet::append(Storage storage, quint64 payload)
{
    ColumnCells& cells = cells_[next_];
    cells.storage.push_back(quint8(storage));
    cells.payload.push_back(payload);
    next_ = (next_ + 1) % int(cells_.size());
}

void RowSet::appendReal(double value)
{
    // The bits are kept unchanged and turned back by value(), so no precision is lost.
    append(Storage::Real, std::bit_cast<quint64>(value));
}

quint64 RowSet::copyText(ColumnCells& cells, QByteArrayView utf8)
{
    const quint64 offset = quint64(cells.text.size());
    cells.text.append(utf8.data(), utf8.size());
    // Three bytes added to a buffer of 5 give offset 5 and length 3. Each half has 32 bits, which
    // limits a column's text to 4 GiB.
    return offset << 32 | quint64(utf8.size());
}

void RowSet::appendText(QByteArrayView utf8)
{
    // The text must go into the buffer of the column next_ still points at, before append moves
    // on.
    append(Storage::Text, copyText(cells_[next_], utf8));
}

void RowSet::appendCell(const QVariant& value)
{
    if (value.isNull())
        return appendNull();
    switch (value.typeId()) {
    case QMetaType::Bool: return appendInteger(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return appendInteger(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return appendReal(value.toDouble());
    // Any other type is kept as its text form.
    default: return appendText(value.toString().toUtf8());
    }
}

void RowSet::copyCell(int column, const RowSet& from, int fromRow, quint8& storage, quint64& payload)
{
    const ColumnCells& source = from.cells_[column];
    storage = source.storage[fromRow];
    payload = source.payload[fromRow];
    // The source's offset means nothing in this set's buffer, so the text is copied and the
    // payload rebuilt.
    if (Storage(storage) == Storage::Text)
        payload = copyText(cells_[column], TextOfPayload(source.text, payload));
}

void RowSet::appendRow(const RowSet& from, int fromRow)
{
    insertRow(rowCount(), from, fromRow);
}

void RowSet::appendRows(const RowSet& from)
{
    for (int c = 0; c < columnCount(); ++c) {
        ColumnCells& cells = cells_[c];
        const ColumnCells& source = from.cells_[c];
        // Taken before the new texts are added. With 5 bytes present, a source cell at offset 0
        // moves to 5; adding in the upper half leaves the length alone.
        const quint64 shift = quint64(cells.text.size()) << 32;
        cells.storage.insert(cells.storage.end(), source.storage.cbegin(), source.storage.cend());
        const size_t first = cells.payload.size();
        cells.payload.insert(cells.payload.end(), source.payload.cbegin(), source.payload.cend());
        // Text cells point into the buffer, which the page's texts now continue.
        for (size_t i = 0; i < source.payload.size(); ++i)
            if (Storage(source.storage[i]) == Storage::Text)
                cells.payload[first + i] += shift;
        cells.text.append(source.text);
        cells.inRowOrder = cells.inRowOrder && source.inRowOrder;
    }
}

void RowSet::insertRow(int row, const RowSet& from, int fromRow)
{
    // Taken before the loop, whose inserts change the row count. A row put in anywhere else gets
    // its text at the buffer's end, behind that of later rows, which breaks the row order.
    const bool atEnd = row == rowCount();
    for (int c = 0; c < columnCount(); ++c) {
        quint8 storage;
        quint64 payload;
        copyCell(c, from, fromRow, storage, payload);
        cells_[c].storage.insert(cells_[c].storage.begin() + row, storage);
        cells_[c].payload.insert(cells_[c].payload.begin() + row, payload);
        cells_[c].inRowOrder = cells_[c].inRowOrder && atEnd;
    }
}

void RowSet::replaceRow(int row, const RowSet& from, int fromRow)
{
    // The old text stays in the buffer unused until the set is fetched again.
    for (int c = 0; c < columnCount(); ++c) {
        copyCell(c, from, fromRow, cells_[c].storage[row], cells_[c].payload[row]);
        // Only the last row can take a new text at the buffer's end and stay in order.
        cells_[c].inRowOrder = cells_[c].inRowOrder && row == rowCount() - 1;
    }
}

// The removed text stays in the buffer as a gap; the remaining cells keep their offsets and their
// order.
void RowSet::removeRow(int row)
{
    for (ColumnCells& cells : cells_) {
        cells.storage.erase(cells.storage.begin() + row);
        cells.payload.erase(cells.payload.begin() + row);
    }
}

// Gives back spare capacity once a set is filled; the cells and the gaps in the text stay as they
// are.
void RowSet::squeeze()
{
    for (ColumnCells& cells : cells_) {
        cells.storage.shrink_to_fit();
        cells.payload.shrink_to_fit();
        cells.text.squeeze();
    }
}

qsizetype RowSet::bytesUsed() const
{
    qsizetype bytes = 0;
    // Counts reserved capacity, not used size, so the figure drops after squeeze. A storage entry
    // takes one byte, a payload eight.
    for (const ColumnCells& cells : cells_)
        bytes += qsizetype(cells.storage.capacity() + cells.payload.capacity() * sizeof(quint64))
            + cells.text.capacity();
    return bytes;
}
