/*
 * Writes a list to a spreadsheet or CSV file as it is shown: title, headings, column titles, rows
 * and a totals row if there is one. ExportTableOf first turns the list into a table description
 * with a kind for each column and a function that fetches cells on demand, so the rows are not
 * copied. ExportTableToFile then picks the writer by the file name. Both writers let the kind
 * decide how a value is written and fall back to text for a date they cannot read. They report the
 * last progress step only when the file is complete.
 */
#include "statistics/list_export.h"

#include "statistics/statistics_lists.h"

#include "store/money.h"
#include "store/values.h"
#include "store/view.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <cmath>

namespace {

// Rows between two progress calls, and also the number of rows the CSV export gathers before it
// writes them out.
constexpr int kProgressStep = 1000;
// The longest text a spreadsheet cell holds.
constexpr int kMaxCellText = 32767;
const QString kTotalsLabel = QStringLiteral("合计：");

// A date-time column counts as a plain date if its name is one that HoldsDays accepts. Text and
// Boolean columns both end as text.
ReportValueKind KindOfColumn(ColumnKind kind, const QString& name)
{
    switch (kind) {
    case ColumnKind::Money: return ReportValueKind::Money;
    case ColumnKind::DateTime: return HoldsDays(name) ? ReportValueKind::Date : ReportValueKind::DateTime;
    case ColumnKind::Integer: return ReportValueKind::Integer;
    case ColumnKind::Real: return ReportValueKind::Decimal;
    case ColumnKind::Text:
    case ColumnKind::Boolean: break;
    }
    return ReportValueKind::Text;
}

bool IsNumber(ReportValueKind kind)
{
    return kind == ReportValueKind::Money || kind == ReportValueKind::Decimal || kind == ReportValueKind::Integer;
}

bool IsDate(ReportValueKind kind)
{
    return kind == ReportValueKind::Date || kind == ReportValueKind::DateTime;
}

// A stored date and time, read from its canonical text "yyyy-MM-dd HH:mm:ss"
// digit by digit: parsing a format costs more than writing the whole cell.
struct StoredMoment {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

std::optional<StoredMoment> MomentOf(const QVariant& value)
{
    // A value that is not text takes the general conversion; the digit reading below is for text
    // only.
    if (value.typeId() != QMetaType::QString) {
        const QDateTime when = DateTimeOf(value);
        if (!when.isValid())
            return std::nullopt;
        return StoredMoment{when.date().year(), when.date().month(), when.date().day(),
                            when.time().hour(), when.time().minute(), when.time().second()};
    }
    // The type was checked above, so the string inside the variant can be read in place without a
    // copy.
    const QString& text = *static_cast<const QString*>(value.constData());
    // Only a full date and time (19 characters) or a bare date (10) is read. The check also keeps
    // the fixed positions used below, up to 18, inside the text.
    if (text.size() != 19 && text.size() != 10)
        return std::nullopt;
    const auto number = [&text](int from, int length, int& into) {
        into = 0;
        for (int i = from; i < from + length; ++i) {
            // isDigit also accepts the digits of other scripts, which lie above '9' and would give
            // wrong numbers in the subtraction.
            if (!text[i].isDigit() || text[i].unicode() > '9')
                return false;
            into = into * 10 + (text[i].unicode() - '0');
        }
        return true;
    };
    StoredMoment moment;
    const bool date = number(0, 4, moment.year) && text[4] == u'-' && number(5, 2, moment.month) && text[7] == u'-'
        && number(8, 2, moment.day);
    // A bare date passes without a time and keeps the zeros of StoredMoment, which is midnight.
    const bool time = text.size() == 10
        || (text[10] == u' ' && number(11, 2, moment.hour) && text[13] == u':' && number(14, 2, moment.minute)
            && text[16] == u':' && number(17, 2, moment.second));
    // The digits alone do not make a date: 2024-02-30 is read without trouble and is refused here.
    if (!date || !time || !QDate::isValid(moment.year, moment.month, moment.day) || moment.hour > 23
        || moment.minute > 59 || moment.second > 59)
        return std::nullopt;
    return moment;
}

// Control characters other than tab and line breaks have no place in a
// spreadsheet's XML; a cell keeps the length a spreadsheet holds.
QString CellText(const QVariant& value)
{
    // Booleans are written as the words 是 and 否.
    QString text = value.typeId() == QMetaType::Bool ? (value.toBool() ? QStringLiteral("是") : QStringLiteral("否"))
                                                     : TextOf(value);
    for (QChar& c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            c = QChar(0xFFFD);
    return text.left(kMaxCellText);
}

QString DecimalText(double number, ReportValueKind kind)
{
    return kind == ReportValueKind::Money ? StoredFixed2(number) : StoredGeneral(number);
}

// Owns one xlsxwriter workbook with its single sheet and its formats, which the library frees
// together with the book. Check isOpen() before writing, and call close() to learn whether the
// file was written.
class Workbook {
public:
    explicit Workbook(const QString& path) : path_(path.toLocal8Bit())
    {
        lxw_workbook_options options{};
        // In this mode the library keeps only the current row in memory. Rows must therefore be
        // written from top to bottom; a cell in an earlier row can no longer be added.
        options.constant_memory = LXW_TRUE;
        book_ = workbook_new_opt(path_.constData(), &options);
        if (!book_)
            return;
        sheet_ = workbook_add_worksheet(book_, nullptr);
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        money_ = NumberFormat("0.00");
        date_ = NumberFormat("yyyy-mm-dd");
        dateTime_ = NumberFormat("yyyy-mm-dd hh:mm:ss");
    }
    ~Workbook()
    {
        // Reached with an open book only if close() was not called. workbook_close frees the book,
        // so close() clears the pointer to keep it from being closed twice.
        if (book_)
            workbook_close(book_);
    }
    bool isOpen() const { return sheet_ != nullptr; }
    lxw_error close()
    {
        // The library puts the file together at this point, so a full disk or a path that cannot
        // be written shows up in this result.
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        return error;
    }

    void text(int row, int column, const QString& text, lxw_format* format = nullptr)
    {
        worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), format);
    }
    void cell(int row, int column, const QVariant& value, ReportValueKind kind)
    {
        // An empty value leaves the cell out altogether, so it does not turn into 0 or an empty
        // text.
        if (value.isNull())
            return;
        if (IsNumber(kind)) {
            const double number = value.toDouble();
            // A spreadsheet cell has no number for infinity or NaN. These, and money beyond what
            // Money holds, are shown as the out-of-range text.
            if (std::isfinite(number) && (kind != ReportValueKind::Money || Money::holds(number)))
                worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(column), number,
                                       kind == ReportValueKind::Money ? money_ : nullptr);
            else
                text(row, column, kOutOfRangeText);
            return;
        }
        if (IsDate(kind)) {
            // A spreadsheet counts its dates from 1900.
            if (const std::optional<StoredMoment> when = MomentOf(value); when && when->year >= 1900) {
                lxw_datetime cell{when->year, when->month, when->day, when->hour, when->minute, double(when->second)};
                worksheet_write_datetime(sheet_, lxw_row_t(row), lxw_col_t(column), &cell,
                                         kind == ReportValueKind::Date ? date_ : dateTime_);
                return;
            }
        }
        // Also reached by a date that cannot be read or lies before 1900, so its text is kept.
        text(row, column, CellText(value));
    }
    void columnWidth(int column, double width) { worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), width, nullptr); }
    void freezeAbove(int row) { worksheet_freeze_panes(sheet_, lxw_row_t(row), 0); }
    lxw_format* bold() const { return bold_; }

private:
    lxw_format* NumberFormat(const char* pattern)
    {
        lxw_format* format = workbook_add_format(book_);
        format_set_num_format(format, pattern);
        return format;
    }

    QByteArray path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* money_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
};

void Tell(const ExportProgress& progress, int written, int total)
{
    // The callback may be empty. For 2500 rows it is called at 1000 and 2000, and at 2500 by the
    // closing call of the writer.
    if (progress && (written % kProgressStep == 0 || written == total))
        progress(written, total);
}

// Told after each step of rows; the end is told once the file is complete.
void TellStep(const ExportProgress& progress, int written, int total)
{
    // With exactly 2000 rows the step at 2000 is held back here, so the end is not told while the
    // file is still being written.
    if (written < total)
        Tell(progress, written, total);
}

// A spreadsheet reads a cell that starts so as a formula.
bool LooksLikeFormula(const QString& text)
{
    return !text.isEmpty()
        && (text.front() == u'=' || text.front() == u'+' || text.front() == u'-' || text.front() == u'@'
            || text.front() == u'\t' || text.front() == u'\r');
}

QString CsvField(QString text)
{
    // A field with a comma, quote or line break is put in quotes, with its own quotes doubled:
    // a"b,c becomes "a""b,c".
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + text + u'"';
    }
    return text;
}

QString CsvText(const QString& text)
{
    // The apostrophe is added before the quoting, so it lands inside the quotes: =A1,B1 becomes
    // "'=A1,B1". Numbers do not pass through here, so a negative amount keeps its plain minus
    // sign.
    return CsvField(LooksLikeFormula(text) ? u'\'' + text : text);
}

QString CsvCell(const QVariant& value, ReportValueKind kind)
{
    if (value.isNull())
        return {};
    if (IsNumber(kind)) {
        const double number = value.toDouble();
        return std::isfinite(number) ? DecimalText(number, kind) : kOutOfRangeText;
    }
    if (IsDate(kind)) {
        if (const std::optional<StoredMoment> when = MomentOf(value)) {
            const QDateTime moment(QDate(when->year, when->month, when->day), QTime(when->hour, when->minute, when->second));
            // Cutting the text to 10 characters leaves the date alone, 19 keep the time. Unlike
            // the spreadsheet writer, this one has no lower limit for the year.
            return DateTimeText(moment).left(kind == ReportValueKind::Date ? 10 : 19);
        }
    }
    return CsvText(CellText(value));
}

// A total that fits is written as a number, one out of range as its text.
QList<QVariant> TotalsRow(const QList<ExportTable::Column>& columns, const QList<ShownTotal>& totals)
{
    // Starts with one null per column, so a column without a total stays recognisable in
    // TotalCell.
    QList<QVariant> row(columns.size());
    bool any = false;
    for (const ShownTotal& total : totals)
        for (int c = 0; c < columns.size(); ++c)
            if (columns.at(c).title == total.column) {
                bool number = false;
                const double value = total.text.toDouble(&number);
                // The type carries the result on: "12.50" is stored as the number 12.5, while a
                // text that is no number stays a string.
                row[c] = number ? QVariant(value) : QVariant(total.text);
                any = true;
            }
    // An empty list, not a row of nulls, tells the writers to leave out the totals row.
    return any ? row : QList<QVariant>{};
}

// What a totals cell holds and the kind it is written as.
std::pair<QVariant, ReportValueKind> TotalCell(const ExportTable& table, int column)
{
    const QVariant& total = table.totals.at(column);
    // The label goes into the first column only while that column has no total of its own.
    if (total.isNull())
        return {column == 0 ? QVariant(kTotalsLabel) : QVariant(), ReportValueKind::Text};
    // A total kept as a string is written as text. Under the column's number kind it would be
    // converted and come out as 0.
    return {total, total.typeId() == QMetaType::QString ? ReportValueKind::Text : table.columns.at(column).kind};
}

} // namespace

ExportTable ExportTableOf(const View& list, std::optional<StatisticsLayout> layout, const QString& title,
                          const QStringList& headings)
{
    ExportTable table;
    table.title = title;
    table.headings = headings;
    // Leads from a column of the table to its column in the list. With column 1 of four hidden it
    // holds 0, 2, 3, so table column 1 reads list column 2.
    QList<int> shown;
    for (int c = 0; c < list.columnCount(); ++c) {
        if (list.isColumnHidden(c))
            continue;
        const QString name = list.headerData(c, Qt::Horizontal).toString();
        const std::optional<ReportValueKind> printed = layout ? StatisticsColumnKind(*layout, name) : std::nullopt;
        // The kind the report layout gives a column wins; the list's own column kind is used when
        // there is no layout or it does not name the column.
        table.columns.append({name, printed.value_or(KindOfColumn(list.columnKind(c), name))});
        shown.append(c);
    }
    table.rows = list.isOpen() ? list.rowCount() : 0;
    // The list is held by reference and read only during the export, so it must outlive the table
    // and keep its rows until then. The column map is copied because it is local here.
    table.value = [&list, shown](int row, int column) { return list.value(row, shown.at(column)); };
    if (layout)
        table.totals = TotalsRow(table.columns, ShownTotals(list, *layout));
    return table;
}

Outcome ExportXlsx(const ExportTable& table, const QString& path, const ExportProgress& progress)
{
    Workbook book(path);
    if (!book.isOpen())
        return Outcome::refused(CannotWriteMessage(path));
    int row = 0;
    book.text(row++, 0, CellText(table.title), book.bold());
    for (const QString& heading : table.headings)
        book.text(row++, 0, CellText(heading));
    for (int c = 0; c < table.columns.size(); ++c) {
        book.text(row, c, table.columns.at(c).title, book.bold());
        const ReportValueKind kind = table.columns.at(c).kind;
        book.columnWidth(c, kind == ReportValueKind::DateTime ? 20 : kind == ReportValueKind::Text ? 16 : 12);
    }
    // Steps past the column titles and freezes everything above the data. With two headings the
    // title is row 0, the headings are rows 1 and 2, the column titles row 3, and the data starts
    // at row 4.
    book.freezeAbove(++row);
    for (int r = 0; r < table.rows; ++r, ++row) {
        for (int c = 0; c < table.columns.size(); ++c)
            book.cell(row, c, table.value(r, c), table.columns.at(c).kind);
        TellStep(progress, r + 1, table.rows);
    }
    // After the loop row is the first one below the data; without totals nothing is written there.
    for (int c = 0; c < table.totals.size(); ++c) {
        const auto [total, kind] = TotalCell(table, c);
        book.cell(row, c, total, kind);
    }
    if (book.close() != LXW_NO_ERROR) {
        QFile::remove(path);
        return Outcome::refused(CannotWriteMessage(path));
    }
    Tell(progress, table.rows, table.rows);
    return Outcome::done();
}

Outcome ExportCsv(const ExportTable& table, const QString& path, const ExportProgress& progress)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Outcome::refused(CannotWriteMessage(path));
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    // The byte order mark lets spreadsheet programs recognise the file as UTF-8; without it
    // Chinese text may be read in the local code page.
    text += QChar(0xFEFF);
    text += CsvText(CellText(table.title)) + lineEnd;
    for (const QString& heading : table.headings)
        text += CsvText(CellText(heading)) + lineEnd;
    QStringList titles;
    for (const ExportTable::Column& column : table.columns)
        titles << CsvText(column.title);
    text += titles.join(u',') + lineEnd;
    QStringList cells;
    for (int r = 0; r < table.rows; ++r) {
        cells.clear();
        for (int c = 0; c < table.columns.size(); ++c)
            cells << CsvCell(table.value(r, c), table.columns.at(c).kind);
        text += cells.join(u',') + lineEnd;
        // Writing out in steps keeps the text in memory small, however long the list is.
        if ((r + 1) % kProgressStep == 0) {
            file.write(text.toUtf8());
            text.clear();
        }
        TellStep(progress, r + 1, table.rows);
    }
    if (!table.totals.isEmpty()) {
        cells.clear();
        for (int c = 0; c < table.totals.size(); ++c) {
            const auto [total, kind] = TotalCell(table, c);
            cells << CsvCell(total, kind);
        }
        text += cells.join(u',') + lineEnd;
    }
    file.write(text.toUtf8());
    // A write that failed earlier makes commit fail too, which is why the single writes are not
    // checked.
    if (!file.commit())
        return Outcome::refused(CannotWriteMessage(path));
    Tell(progress, table.rows, table.rows);
    return Outcome::done();
}

Outcome ExportTableToFile(const ExportTable& table, const QString& path, const ExportProgress& progress)
{
    // Any other ending, or none, gives a spreadsheet file.
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return ExportCsv(table, path, progress);
    return ExportXlsx(table, path, progress);
}

// Joins the parts with underscores, for example 综合统计_消费记录_2024-03-01至2024-03-31. A page named like
// its window is not repeated, and no file ending is added.
QString ProposedExportName(const QString& window, const QString& page, const QString& rangeText)
{
    QStringList parts{window};
    if (!page.isEmpty() && page != window)
        parts << page;
    if (!rangeText.isEmpty())
        parts << QString(rangeText).remove(u' ');
    // These characters are not allowed in Windows file names; each one becomes a hyphen, so a time
    // such as 08:30 turns into 08-30.
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]"));
    return parts.join(u'_').replace(unsafe, QStringLiteral("-"));
}

QString CannotWriteMessage(const QString& path)
{
    return QStringLiteral("不能写入文件") + path + QStringLiteral("！请检查文件夹是否存在、是否有写入权限，或文件是否正被其它程序打开。");
}
