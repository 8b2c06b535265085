/*
 * Builds a page with a filter bar, a grid over a list, a totals line and optionally a detail grid,
 * and runs its query, print and export. A page is put together by calling the add methods in the
 * order the fields should appear; addEntries and addText also register their field in filters_,
 * which resetFilters and filterHeadings walk. runQuery calls the page's query callback, the list's
 * signals refresh the totals, and the detail is reopened afterwards. Print and export work from
 * the list as it stands, without querying again.
 */
#include "statistics/StatisticsPage.h"

#include "statistics/list_export.h"
#include "statistics/statistics_lists.h"
#include "store/prompter.h"
#include "store/view.h"
#include "ui/TVelaPreview.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/date_field.h"
#include "ui/form_dialog.h"
#include "ui/labeled_fields.h"
#include "ui/save_file_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Three fields a row and the buttons beside them fit a screen 1024 wide.
constexpr int kFieldsPerRow = 3;

QPushButton* PageButton(const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setAccessibleName(caption);
    // In a dialog push buttons are auto-default, so Enter in a filter field could press one of
    // them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

QString EntryOf(const QComboBox* entries)
{
    return ChosenEntry(entries->currentIndex(), entries->currentText());
}

StatisticsPage::StatisticsPage(const QString& title, View& list, std::optional<StatisticsLayout> layout)
    : title_(title), list_(list), report_(layout)
{
    setObjectName(title);
    setAccessibleName(title);
    box_ = new QVBoxLayout(this);
    bar_ = new QHBoxLayout;
    fields_ = new QGridLayout;
    fields_->setHorizontalSpacing(6);
    bar_->addLayout(fields_);
    bar_->addStretch(1);
    box_->addLayout(bar_);
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setAccessibleName(title);
    grid_->setView(&list_);
    // Stretch 3 against the detail grid's 2: with a detail the two share the spare height 3 to 2,
    // without one this grid takes it all.
    box_->addWidget(grid_, 3);
    totals_ = new QLabel;
    totals_->setObjectName(QStringLiteral("totals"));
    totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box_->addWidget(totals_);
    // The count and totals follow the rows shown, however the list changed.
    const auto showTotals = [this] { totals_->setText(ShownTotalsText(list_, report_)); };
    connect(&list_, &QAbstractItemModel::modelReset, this, showTotals);
    connect(&list_, &QAbstractItemModel::rowsInserted, this, showTotals);
    connect(&list_, &QAbstractItemModel::rowsRemoved, this, showTotals);
    // Dates with a time of day show whole.
    for (const char* column : {"消费日期", "挂帐时间", "交费日期", "日期"})
        list_.setColumnWidth(QString::fromUtf8(column), 140);
}

void StatisticsPage::addField(QWidget* field, const QString& label)
{
    // Each field takes two grid columns, label and input. The sixth field (fieldCount_ 5) lands in
    // row 1, column 2, and so starts at grid column 4.
    const int row = fieldCount_ / kFieldsPerRow;
    const int column = fieldCount_ % kFieldsPerRow;
    AddLabeledField(fields_, row, column * 2, label, field);
    ++fieldCount_;
}

// The two dates are not entered in filters_: resetFilters leaves them as they are, and
// filterHeadings writes the range on its own.
void StatisticsPage::addRange(const QString& label)
{
    rangeLabel_ = label;
    from_ = new DateField(QStringLiteral("from"));
    to_ = new DateField(QStringLiteral("to"));
    addField(from_, label);
    addField(to_, QStringLiteral("至"));
}

QComboBox* StatisticsPage::addEntries(const QString& label)
{
    auto* entries = new QComboBox;
    entries->setMinimumContentsLength(8);
    addField(entries, label);
    // The order of these entries is the order of the filters in the export's heading.
    filters_.append({label, entries});
    return entries;
}

QLineEdit* StatisticsPage::addText(const QString& label)
{
    auto* field = new QLineEdit;
    field->setMinimumWidth(110);
    MarkFreeText(field);
    addField(field, label);
    filters_.append({label, field});
    return field;
}

void StatisticsPage::addNote(const QString& text)
{
    auto* note = new QLabel(text);
    note->setObjectName(QStringLiteral("note"));
    // Position 1 lies between the filter bar at 0 and the grid, so this holds only after the
    // constructor has filled the box.
    box_->insertWidget(1, note);
}

void StatisticsPage::addButtons(const QString& queryCaption)
{
    auto* buttons = new QHBoxLayout;
    const std::pair<QString, void (StatisticsPage::*)()> actions[] = {
        {queryCaption, &StatisticsPage::runQuery},
        {QStringLiteral("打印"), &StatisticsPage::print},
        {QStringLiteral("导出"), &StatisticsPage::exportList},
    };
    for (const auto& [caption, action] : actions) {
        QPushButton* button = PageButton(caption);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    QPushButton* exit = PageButton(QStringLiteral("退出"));
    // Closes the whole window that holds the page, not just the page.
    connect(exit, &QPushButton::clicked, this, [this] { window()->close(); });
    buttons->addWidget(exit);
    bar_->addLayout(buttons);
}

void StatisticsPage::addDetail(const QString& caption, View& detail, std::function<void(int row)> openFor,
                               DetailAfterQuery afterQuery)
{
    openDetailFor_ = std::move(openFor);
    detailAfterQuery_ = afterQuery;
    auto* label = new QLabel(caption);
    detailGrid_ = new DataGrid;
    detailGrid_->setObjectName(QStringLiteral("detailGrid"));
    detailGrid_->setView(&detail);
    label->setBuddy(detailGrid_);
    detailGrid_->setAccessibleName(caption.trimmed());
    box_->addWidget(label);
    box_->addWidget(detailGrid_, 2);
    // The detail follows the master's current row, moved by a click or a key.
    connect(&list_, &View::currentRowChanged, this, [this](int row) {
        // While runQuery refills the list its current row may move; querying_ keeps each such move
        // from opening a detail, and openDetail does it once at the end. A hidden page or a closed
        // list opens none either.
        if (isVisible() && list_.isOpen() && !querying_)
            openDetailFor_(row);
    });
}

void StatisticsPage::openDetail()
{
    // An empty list passes -1, so openFor must accept a row that does not exist.
    if (openDetailFor_)
        openDetailFor_(list_.hasRows() ? 0 : -1);
}

QString StatisticsPage::fromText() const
{
    return from_ ? from_->text() : QString();
}

QString StatisticsPage::toText() const
{
    return to_ ? to_->text() : QString();
}

void StatisticsPage::setDays(const QDate& from, const QDate& to)
{
    if (from_)
        from_->setDate(from);
    if (to_)
        to_->setDate(to);
}

QString StatisticsPage::rangeText() const
{
    // A rangeText_ callback, when set, wins over the page's own date fields.
    if (rangeText_)
        return rangeText_();
    return from_ ? DayRangeText(fromText(), toText()) : QString();
}

void StatisticsPage::resetFilters()
{
    for (const auto& [label, field] : filters_) {
        // Entries go back to their first item, which therefore has to be the one that does not
        // narrow the list.
        if (auto* entries = qobject_cast<QComboBox*>(field))
            entries->setCurrentIndex(0);
        else if (auto* text = qobject_cast<QLineEdit*>(field))
            text->clear();
    }
}

void StatisticsPage::tell(const Outcome& outcome)
{
    // Only a refusal with a text is told; a successful query stays silent even if its outcome
    // carries a message.
    if (!outcome && !outcome.message.isEmpty())
        Prompter::current().tell(outcome.message, outcome.icon);
}

void StatisticsPage::runQuery()
{
    if (!query)
        return;
    BusyCursor busy;
    querying_ = true;
    const Outcome outcome = query();
    querying_ = false;
    // A refused query leaves the detail as it was. The detail is opened before tell, so it already
    // matches the list when a message appears.
    if (outcome && detailAfterQuery_ == DetailAfterQuery::Open)
        openDetail();
    tell(outcome);
}

void StatisticsPage::print()
{
    // A page made without a layout has nothing to print; its list can still be exported.
    if (!report_)
        return;
    StatisticsHeadings headings;
    headings.memberType = memberType_ ? memberType_->currentText() : QString();
    headings.range = rangeText();
    PreviewReport(StatisticsReport(*report_, headings, ShownRecords(list_)));
}

QStringList StatisticsPage::filterHeadings() const
{
    QStringList parts;
    // A page whose range comes from rangeText_ may have no label of its own, and the general one
    // stands in.
    if (const QString range = rangeText(); !range.isEmpty())
        parts << (rangeLabel_.isEmpty() ? QStringLiteral("统计时间：") : rangeLabel_) + range;
    for (const auto& [label, field] : filters_) {
        // A combo box is always named, even on its first entry, while a text field appears only
        // when it holds more than blanks.
        if (auto* entries = qobject_cast<QComboBox*>(field))
            parts << label + entries->currentText();
        else if (auto* text = qobject_cast<QLineEdit*>(field); text && !text->text().trimmed().isEmpty())
            parts << label + text->text().trimmed();
    }
    return {parts.join(QStringLiteral("  ")), QStringLiteral("记录数：%1").arg(list_.isOpen() ? list_.rowCount() : 0)};
}

void StatisticsPage::exportList()
{
    const QString windowCaption = window()->windowTitle();
    const QString proposed = ProposedExportName(windowCaption, title_, rangeText().isEmpty() ? QString() : rangeText());
    const QString path = ChooseSaveFile(this, QStringLiteral("导出"), proposed + QStringLiteral(".xlsx"),
                                        QStringLiteral("Excel 工作簿 (*.xlsx);;CSV 文件，UTF-8 (*.csv)"));
    if (path.isEmpty())
        return;
    // Built after the path is chosen, so a cancelled dialog costs no copying of the list.
    const ExportTable table = ExportTableOf(list_, report_, windowCaption + QStringLiteral(" - ") + title_, filterHeadings());
    // The null button text leaves out the cancel button, as the export cannot be broken off. The
    // maximum is at least 1 because a range of 0 to 0 would show an endless busy bar for an empty
    // list.
    QProgressDialog progress(QStringLiteral("正在导出 %1 条记录……").arg(table.rows), QString(), 0, std::max(table.rows, 1), this);
    progress.setWindowTitle(QStringLiteral("导出"));
    progress.setWindowModality(Qt::WindowModal);
    // An export expected to take less than half a second shows no progress window.
    progress.setMinimumDuration(500);
    // On a modal progress dialog setValue also processes events, which keeps the window painted
    // while the file is written on this thread.
    const Outcome outcome = ExportTableToFile(table, path, [&progress](int written, int) { progress.setValue(written); });
    // Hides the progress window before the result is told, also when the export failed before
    // reaching the last row.
    progress.reset();
    if (outcome)
        Prompter::current().tell(QStringLiteral("导出成功，共 %1 条记录：%2").arg(table.rows).arg(path), MessageIcon::Information);
    else
        tell(outcome);
}
