/*
 * Builds the widgets that show the open bill's lines and deletes the selected one. Grid, current
 * key and deletion all work on one shared view, ADODS_tmpxfsp, so the row selected there is the
 * row deleted.
 */
#include "sales/bill_lines_grid.h"

#include "sales/bill_lines.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "ui/data_grid.h"

#include <QHBoxLayout>
#include <QLabel>

DataGrid* BillLinesGrid()
{
    View& lines = DM().ADODS_tmpxfsp;
    // Hidden but still part of the view, since CurrentBillLineKey reads it.
    lines.setHiddenColumns({QStringLiteral("编号")});
    const std::pair<const char*, int> widths[] = {{"商品编号", 60},   {"商品名称", 110}, {"单价", 70},
                                                  {"打折率", 60},     {"数量", 60},      {"折后单价", 70},
                                                  {"合计金额", 80}};
    for (auto [column, width] : widths)
        lines.setColumnWidth(QString::fromUtf8(column), width);
    auto* grid = new DataGrid;
    grid->setObjectName(QStringLiteral("billLines"));
    grid->setAccessibleName(QStringLiteral("消费商品"));
    grid->setView(&lines);
    return grid;
}

Outcome DeleteCurrentBillLine(OpenBill& bill)
{
    const qint64 line = CurrentBillLineKey();
    // A key of 0 means no line is selected; it is refused here, before any question.
    if (!bill.linesEditable() || !line)
        return Outcome::refused({});
    const Outcome outcome = DeleteBillLine(DM().mainADOC, bill, line, LineDeletion::Ask);
    // Reloaded only after success; a refusal has changed no row.
    if (outcome)
        ReopenAfterCommit(DM().ADODS_tmpxfsp);
    return outcome;
}

QHBoxLayout* AmountTotalRow(QLabel* amountTotal)
{
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("商品金额合计："));
    caption->setBuddy(amountTotal);
    // Room for any total from the start, so that a longer total never shows cut off.
    amountTotal->setMinimumWidth(amountTotal->fontMetrics().horizontalAdvance(QStringLiteral("-99999999999.99元")));
    row->addStretch();
    row->addWidget(caption);
    row->addWidget(amountTotal);
    return row;
}

qint64 CurrentBillLineKey()
{
    const View& lines = DM().ADODS_tmpxfsp;
    return lines.hasRows() ? lines.currentValue(QStringLiteral("编号")).toLongLong() : 0;
}
