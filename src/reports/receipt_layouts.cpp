/*
 * Turns the values of a sale or a recharge into a document for narrow continuous paper. The layout
 * functions start from one shared builder that sets paper, styles and row height, then fill in the
 * title band and, where there are lines, the columns, rows and summary. The paper has to be set
 * before the columns, since the name column's width is worked out from the printable width. Shop
 * data comes in with the receipt values, and a separate reader fetches it from the database.
 */
#include "reports/receipt_layouts.h"

#include "reports/report_values.h"
#include "store/database.h"
#include "store/values.h"

namespace {

constexpr double kReceiptWidthMm = 58;
// The receipts with lines grow by one detail row per line from a fixed base.
constexpr double kLinedReceiptBaseMm = 64;
// Used both as the row's minimum height and as the length added per line, so the two stay in step.
constexpr double kReceiptRowMm = 6;
// The recharge receipt has no lines: its eleven texts fit this length.
constexpr double kRechargeReceiptLengthMm = 70;

const ReportTextStyle kShopNameStyle{12, true};
const ReportTextStyle kReceiptHeadingStyle{10, true};
const ReportTextStyle kReceiptTextStyle{8, false};

const QString kThanks = QStringLiteral("谢谢光临，欢迎再次惠顾！");

QString ReceiptTime(const QDateTime& time)
{
    // Without an AM/PM mark in the format, hh counts 24 hours: half past two in the afternoon ends
    // in 14:30.
    return time.toString(QStringLiteral("yy-MM-dd hh:mm"));
}

// Sets what the receipts share; title, columns, rows and summary are left empty for the caller to
// fill.
ReportDocument Receipt(const QString& name, const QString& caption, double lengthMm, QMarginsF marginsMm)
{
    ReportDocument doc;
    doc.name = name;
    doc.caption = caption;
    doc.paper.sizeMm = QSizeF(kReceiptWidthMm, lengthMm);
    doc.paper.marginsMm = marginsMm;
    // The length passed in is thus only nominal, and long wrapped names may make the page longer.
    doc.paper.continuous = true;
    doc.bodyStyle = kReceiptTextStyle;
    doc.headerStyle = {kReceiptTextStyle.pointSize, true};
    doc.rowMinHeightMm = kReceiptRowMm;
    return doc;
}

// Three lines give 64 + 6 * 3 = 82 mm, and no lines give the bare 64 mm.
double LinedReceiptLength(qsizetype lines)
{
    return kLinedReceiptBaseMm + kReceiptRowMm * double(lines);
}

ReportBandItem ShopName(const ShopInfo& shop)
{
    return ReportBandItem::line(shop.name, ReportAlign::Center, kShopNameStyle);
}

ReportBandItem TextLine(const QString& text)
{
    return ReportBandItem::line(text, ReportAlign::Left, kReceiptTextStyle);
}

// Name, count and amount columns, the same on both lined receipts.
QList<ReportColumn> LineColumns(const QString& nameTitle, const QString& countTitle, double printableWidthMm)
{
    constexpr double countMm = 10;
    constexpr double amountMm = 16;
    // The name column takes what the two fixed ones leave, so the three together fill the
    // printable width exactly. A 50 mm width leaves 50 - 10 - 16 = 24 mm for names.
    return {{nameTitle, printableWidthMm - countMm - amountMm, ReportAlign::Left},
            {countTitle, countMm, ReportAlign::Right},
            {QStringLiteral("金额"), amountMm, ReportAlign::Right}};
}

} // namespace

ReportDocument TxfdreportForm(const ConsumptionReceipt& receipt)
{
    ReportDocument doc = Receipt(QStringLiteral("TxfdreportForm"), QStringLiteral("顾客消费单"),
                                 LinedReceiptLength(receipt.lines.size()), QMarginsF(5, 3, 3, 5));
    // A count of 0 or below still prints one copy.
    doc.copies = qMax(1, receipt.copies);
    doc.title = {ShopName(receipt.shop),
                 ReportBandItem::line(QStringLiteral("销 售 单"), ReportAlign::Center, kReceiptHeadingStyle),
                 TextLine(QStringLiteral("会员姓名：") + receipt.memberName + QLatin1Char('(') + receipt.cardNumber + QLatin1Char(')')),
                 TextLine(QStringLiteral("销售时间：") + ReceiptTime(receipt.soldAt)),
                 ReportBandItem::dottedRule()};
    // The margins of 5 mm left and 3 mm right leave 58 - 5 - 3 = 50 mm to share out.
    doc.columns = LineColumns(QStringLiteral("消费项目"), QStringLiteral("数量"), doc.paper.printableWidthMm());

    // The raw values are collected beside the printed rows, so that the totals add the values
    // themselves and not their formatted texts.
    QList<QVariant> quantities;
    QList<QVariant> amounts;
    for (const auto& line : receipt.lines) {
        // A return's negative quantity goes in with its sign and lowers the total.
        quantities << line.quantity;
        amounts << QVariant::fromValue(line.amount);
        doc.rows << QStringList{line.goodsName, FormatReportValue(line.quantity, ReportValueKind::Decimal),
                                line.amount.toFixed2()};
    }
    // The total cells stand in the order of the columns: label under the name, then quantity, then
    // amount. A new column needs a cell here as well as in the rows.
    doc.summary = {ReportBandItem::dottedRule(),
                   ReportBandItem::underColumns({QStringLiteral("合计："),
                                                 TotalReportValues(quantities, ReportValueKind::Decimal),
                                                 TotalReportValues(amounts, ReportValueKind::Money)},
                                                doc.headerStyle),
                   TextLine(kThanks),
                   TextLine(QStringLiteral("电话：") + receipt.shop.phone),
                   TextLine(QStringLiteral("地址：") + receipt.shop.address)};
    return doc;
}

ReportDocument ThyczdjreportForm(const RechargeReceipt& receipt)
{
    ReportDocument doc = Receipt(QStringLiteral("ThyczdjreportForm"), QStringLiteral("会员交费单据"),
                                 kRechargeReceiptLengthMm, QMarginsF(3, 3, 3, 3));
    const QString yuan = QStringLiteral("￥");
    // The discount shown is what was credited beyond the payment: 100 paid and 120 credited print
    // as 20.00. No columns or rows are set, so all the content sits in this band.
    doc.title = {ShopName(receipt.shop),
                 TextLine(QStringLiteral("会员卡号：") + receipt.cardNumber),
                 TextLine(QStringLiteral("会员姓名：") + receipt.memberName),
                 TextLine(QStringLiteral("会员级别：") + receipt.level),
                 TextLine(QStringLiteral("交费金额：") + yuan + receipt.paid.toFixed2()),
                 TextLine(QStringLiteral("优惠金额：") + yuan + (receipt.credited - receipt.paid).toFixed2()),
                 TextLine(QStringLiteral("卡内余额：") + yuan + receipt.newBalance.toFixed2()),
                 TextLine(QStringLiteral("续费时间：") + ReceiptTime(receipt.rechargedAt)),
                 TextLine(QStringLiteral("收 款 人：") + receipt.operatorName),
                 TextLine(QStringLiteral("地址：") + receipt.shop.address),
                 TextLine(QStringLiteral("电话：") + receipt.shop.phone)};
    return doc;
}

ReportDocument ThyjcdjreportForm(const CountedRechargeReceipt& receipt)
{
    ReportDocument doc = Receipt(QStringLiteral("ThyjcdjreportForm"), QStringLiteral("会员计次充值单据"),
                                 LinedReceiptLength(receipt.lines.size()), QMarginsF(3, 3, 3, 3));
    doc.title = {ShopName(receipt.shop),
                 TextLine(QStringLiteral("会员卡号：") + receipt.cardNumber),
                 TextLine(QStringLiteral("会员姓名：") + receipt.memberName),
                 TextLine(QStringLiteral("会员级别：") + receipt.level),
                 TextLine(QStringLiteral("续费时间：") + ReceiptTime(receipt.rechargedAt)),
                 TextLine(QStringLiteral("收 款 人：") + receipt.operatorName),
                 ReportBandItem::dottedRule()};
    // With 3 mm margins on both sides 52 mm are printable, which leaves 26 mm for the service
    // name.
    doc.columns = LineColumns(QStringLiteral("服务名称"), QStringLiteral("次数"), doc.paper.printableWidthMm());
    // The uses are whole numbers and need no decimal formatting, unlike the quantities of a sale.
    for (const auto& line : receipt.lines)
        doc.rows << QStringList{line.serviceName, QString::number(line.uses), line.amount.toFixed2()};
    // This receipt closes without a totals row, so no column values are collected for it.
    doc.summary = {ReportBandItem::dottedRule(),
                   TextLine(kThanks),
                   TextLine(QStringLiteral("地址：") + receipt.shop.address),
                   TextLine(QStringLiteral("电话：") + receipt.shop.phone)};
    return doc;
}

ShopInfo ReadShopInfo(Database& db)
{
    const RowSet rows = db.QueryRows(QStringLiteral("select [用户名称],[联系电话],[联系地址] from [用户信息]"));
    // Without a shop row the receipt gets empty texts, and its labels for phone and address still
    // print.
    if (rows.isEmpty())
        return {};
    return {TextOf(rows.first(QStringLiteral("用户名称"))), TextOf(rows.first(QStringLiteral("联系电话"))),
            TextOf(rows.first(QStringLiteral("联系地址")))};
}
