#pragma once

#include "reports/statistics_layouts.h"
#include "store/outcome.h"

#include <QWidget>

#include <functional>
#include <optional>

class DataGrid;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class View;

// What a filter combo box asks for: its entry, or nothing on its first, "all" entry.
QString EntryOf(const QComboBox* entries);

// One page of a statistics window, the pattern every page shares: a filter
// bar (day range, "所有…" combo boxes, text fields), the buttons "查询",
// "打印", "导出", "退出", the list and, on a master/detail page, the detail
// list of the master's current row. The window supplies the query; the page
// prints and exports exactly the rows its list shows.
class StatisticsPage : public QWidget {
    Q_OBJECT
public:
    StatisticsPage(const QString& title, View& list, std::optional<StatisticsLayout> layout);

    const QString& title() const { return title_; }
    View& list() const { return list_; }
    DataGrid* grid() const { return grid_; }
    DataGrid* detailGrid() const { return detailGrid_; }

    // The filter bar, left to right, a new row after every third field; a note goes under it.
    void addRange(const QString& label);
    QComboBox* addEntries(const QString& label);
    QLineEdit* addText(const QString& label);
    void addNote(const QString& text);
    // The buttons; without a filter bar of its own (the comprehensive window's
    // pages) the page has none.
    void addButtons(const QString& queryCaption = QStringLiteral("查询"));
    // The lower grid, with its caption, showing the detail of the master's
    // current row: openFor opens it for a row of the master, -1 for none.
    // The query opens it for the first row shown, unless the query does so itself.
    enum class DetailAfterQuery { Open, OpenedByQuery };
    void addDetail(const QString& caption, View& detail, std::function<void(int row)> openFor,
                   DetailAfterQuery afterQuery = DetailAfterQuery::Open);
    // Re-opens the detail for the master's first shown row.
    void openDetail();

    QString fromText() const;
    QString toText() const;
    void setDays(const QDate& from, const QDate& to);
    // The range as the report headings show it: from + " 至 " + to, unless the window says otherwise.
    void setRangeText(const QString& label, std::function<QString()> rangeText)
    {
        rangeLabel_ = label;
        rangeText_ = std::move(rangeText);
    }
    QString rangeText() const;
    // The combo box whose entry the report's "会员类型：" heading names.
    void setMemberTypeEntry(QComboBox* entries) { memberType_ = entries; }
    // Every combo box on its first entry, every text field empty.
    void resetFilters();

    std::function<Outcome()> query;

    // Shows the refusal of a query, if any.
    static void tell(const Outcome& outcome);

    void runQuery();
    void print();
    void exportList();

private:
    void addField(QWidget* field, const QString& label);
    // The filter and range as the export heading states them.
    QStringList filterHeadings() const;

    QString title_;
    View& list_;
    std::optional<StatisticsLayout> report_;
    QVBoxLayout* box_;
    QHBoxLayout* bar_;
    QGridLayout* fields_;
    int fieldCount_ = 0;
    QString rangeLabel_;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QComboBox* memberType_ = nullptr;
    QList<std::pair<QString, QWidget*>> filters_;
    DataGrid* grid_;
    QLabel* totals_;
    DataGrid* detailGrid_ = nullptr;
    std::function<void(int row)> openDetailFor_;
    DetailAfterQuery detailAfterQuery_ = DetailAfterQuery::Open;
    // The master moves while a query re-opens it: the detail waits for its end.
    bool querying_ = false;
    std::function<QString()> rangeText_;
};
