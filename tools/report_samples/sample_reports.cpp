/*
 * Builds report documents from fixed figures, without a database. SampleReports() puts the three
 * receipts first and then asks SampleStatisticsReport() for each layout that
 * AllStatisticsLayouts() names. That function picks the layout's entry from StatisticsSamples(),
 * lets Records() join column names to values, and hands the records to StatisticsReport() with
 * headings common to all layouts. A new statistics layout therefore needs an entry in
 * StatisticsSamples() as well.
 */
#include "report_samples/sample_reports.h"

#include "reports/receipt_layouts.h"
#include "store/money.h"

#include <QDateTime>
#include <QVariantList>

namespace {

// Goes into the three receipts only; the statistics reports are built without it.
const ShopInfo kShop{QStringLiteral("晴岚汽车俱乐部"), QStringLiteral("0571-88886666"),
                     QStringLiteral("杭州市西湖区文三路 88 号")};

// The members who turn up across the samples, so that one report agrees with the next.
struct Member {
    // The texts are UTF-8 literals. The receipts convert them with fromUtf8, and QVariant does the
    // same when a statistics row takes one.
    const char* card;
    const char* name;
    const char* level;
    // Written in the pattern At() reads, though the statistics rows pass it on as text.
    const char* joined;
    const char* phone;
    const char* address;
};

const Member kWang{"0086", "王建国", "金卡", "2023-04-18 09:12:00", "13905718866", "杭州市拱墅区莫干山路 1418 号"};
const Member kLi{"0102", "李秀英", "普通会员", "2023-09-02 15:40:00", "13757129033", "杭州市上城区解放路 206 号"};
const Member kChen{"0157", "陈志强", "银卡", "2024-01-11 10:05:00", "18668006721", "杭州市滨江区江南大道 588 号"};

Money Yuan(double yuan)
{
    return Money::fromDouble(yuan);
}

// The text must fit the pattern in full: "2024-03-05" without a time gives an invalid QDateTime,
// and no error is raised.
QDateTime At(const char* storedTime)
{
    return QDateTime::fromString(QString::fromUtf8(storedTime), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

ReportDocument ConsumptionSample()
{
    ConsumptionReceipt receipt{kShop, QString::fromUtf8(kWang.name), QString::fromUtf8(kWang.card),
                               At("2024-03-05 10:21:33"), {}, 1};
    // The last figure is the amount for the whole line, not a unit price: -2 pieces at 12 make
    // -24. The four lines add up to 806.
    receipt.lines = {
        {QStringLiteral("精致洗车"), 1, Yuan(30)},
        {QStringLiteral("全车打蜡"), 1, Yuan(120)},
        {QStringLiteral("汽车镀晶套装（含漆面镀晶、玻璃镀膜、轮毂养护及真皮座椅深度清洁护理）"), 1, Yuan(680)},
        {QStringLiteral("玻璃水"), -2, Yuan(-24)}, // returned from an earlier sale
    };
    return TxfdreportForm(receipt);
}

ReportDocument RechargeSample()
{
    // These figures agree with the statistics below: 1000 paid and 100 granted make 1100, and
    // 1350.5 is the balance in this member's row of the member list.
    return ThyczdjreportForm({kShop, QString::fromUtf8(kWang.card), QString::fromUtf8(kWang.name),
                              QString::fromUtf8(kWang.level), Yuan(1000), Yuan(1100), Yuan(1350.5),
                              At("2024-03-01 09:05:00"), QStringLiteral("超级用户")});
}

ReportDocument CountedRechargeSample()
{
    // Each item carries its own count and amount, 10 for 250 and 5 for 200; their sum of 450 is
    // not passed in.
    return ThyjcdjreportForm({kShop,
                              QString::fromUtf8(kChen.card),
                              QString::fromUtf8(kChen.name),
                              QString::fromUtf8(kChen.level),
                              At("2024-03-02 14:30:00"),
                              QStringLiteral("小王"),
                              {{QStringLiteral("精致洗车"), 10, Yuan(250)}, {QStringLiteral("内饰清洁"), 5, Yuan(200)}}});
}

// A statistics sample as a list would hand it over: its column names, then
// one value per name on each row.
struct StatisticsSample {
    // The key by which SampleStatisticsReport() finds the sample.
    StatisticsLayout layout;
    // These names become the keys of the records, so they have to be spelled as the layout's
    // columns ask for them.
    QStringList fields;
    // Values go by position: each row needs at least as many as there are fields, in the same
    // order.
    QList<QVariantList> rows;
};

QList<StatisticsSample> StatisticsSamples()
{
    using L = StatisticsLayout;
    // Nothing here is calculated, so figures that depend on each other must be changed together. A
    // price of 800 at a rate of 0.85 gives 680, stock of 6 at 520 gives 3120, and a return of 12
    // at 6.5 gives -78. The member's summary of 150 on 5 March is the 30 and 120 of the detail
    // rows. The literal also sets the type a QVariant holds: 862 is an int, 1350.5 a double, and
    // times are text.
    return {
        {L::ThyqktjreportForm,
         {"会员卡号", "加入日期", "会员姓名", "车牌号码", "会员卡等级", "卡内余额", "累计消费", "会员积分", "剩余次数",
          "联系电话"},
         {{kWang.card, kWang.joined, kWang.name, "浙A8G626", kWang.level, 1350.5, 8620.0, 862, 6, kWang.phone},
          {kLi.card, kLi.joined, kLi.name, "浙A3K918", kLi.level, 200.0, 1260.0, 126, 0, kLi.phone},
          {kChen.card, kChen.joined, kChen.name, "浙AD52871", kChen.level, 0.0, 3480.0, 348, 12, kChen.phone}}},
        {L::ThyxfhzreportForm,
         {"会员卡号", "会员姓名", "会员卡等级", "消费日期", "消费金额", "消费次数", "所得积分", "储值卡", "现金",
          "信用卡"},
         {{kWang.card, kWang.name, kWang.level, "2024-03-05 10:21:33", 150.0, 1, 15, 150.0, 0.0, 0.0},
          {kLi.card, kLi.name, kLi.level, "2024-03-12 16:02:10", 680.0, 0, 68, 200.0, 480.0, 0.0},
          {kLi.card, kLi.name, kLi.level, "2024-03-13 09:30:00", -24.0, 0, -2, 0.0, -24.0, 0.0},
          {kChen.card, kChen.name, kChen.level, "2024-03-20 14:45:08", 300.0, 2, 30, 0.0, 0.0, 300.0}}},
        {L::ThyxfmxreportForm,
         {"会员卡号", "会员姓名", "消费日期", "商品编号", "商品名称", "单价", "数量", "折扣率", "折后金额"},
         {{kWang.card, kWang.name, "2024-03-05 10:21:33", "001", "精致洗车", 30.0, 1.0, 1.0, 30.0},
          {kWang.card, kWang.name, "2024-03-05 10:21:33", "005", "全车打蜡", 120.0, 1.0, 1.0, 120.0},
          {kLi.card, kLi.name, "2024-03-12 16:02:10", "012", "汽车镀晶套装", 800.0, 1.0, 0.85, 680.0},
          {kLi.card, kLi.name, "2024-03-13 09:30:00", "021", "玻璃水", 12.0, -2.0, 1.0, -24.0}}},
        {L::ThyxfphreportForm,
         {"会员卡号", "会员姓名", "加入日期", "优惠方式", "会员卡等级", "会员积分", "消费次数", "消费总额"},
         {{kWang.card, kWang.name, kWang.joined, "会员折扣", kWang.level, 862, 41, 8620.0},
          {kChen.card, kChen.name, kChen.joined, "会员折扣", kChen.level, 348, 18, 3480.0},
          {kLi.card, kLi.name, kLi.joined, "不优惠", kLi.level, 126, 9, 1260.0}}},
        {L::ThygzcxreportForm,
         {"挂帐单号", "挂帐时间", "挂帐金额", "会员卡号", "会员姓名", "联系电话", "联系地址"},
         {{"GZ20240308001", "2024-03-08 11:20:00", 260.0, kWang.card, kWang.name, kWang.phone, kWang.address},
          {"GZ20240319002", "2024-03-19 17:45:12", 88.0, kChen.card, kChen.name, kChen.phone, kChen.address}}},
        {L::ThycztjreportForm,
         {"会员卡号", "会员姓名", "会员卡等级", "交费日期", "交费金额", "优惠金额", "操作员"},
         {{kWang.card, kWang.name, kWang.level, "2024-03-01 09:05:00", 1000.0, 100.0, "超级用户"},
          {kLi.card, kLi.name, kLi.level, "2024-03-12 15:55:40", 200.0, 0.0, "小王"}}},
        {L::TdhsptjreportForm,
         {"会员卡号", "会员姓名", "兑换日期", "商品编号", "商品名称", "兑换数量", "兑换分数"},
         {{kWang.card, kWang.name, "2024-03-10 10:00:00", "L01", "车载香薰", 1, 300},
          {kChen.card, kChen.name, "2024-03-22 16:30:00", "L03", "洗车毛巾", 2, 200}}},
        {L::TspkcreportForm,
         {"商品编号", "商品名称", "预售单价", "进货单价", "数量", "库存总价", "最低折扣", "所属类别"},
         {{"012", "汽车镀晶套装", 800.0, 520.0, 6.0, 3120.0, 0.8, "美容类"},
          {"021", "玻璃水", 12.0, 6.5, 48.0, 312.0, 0.9, "用品类"},
          {"033", "车载香薰", 68.0, 35.0, 15.0, 525.0, 0.85, "用品类"}}},
        {L::TspjthreportForm,
         {"商品编号", "商品名称", "进价", "售价", "进货数量", "进货总价", "所属类别", "操作员"},
         {{"021", "玻璃水", 6.5, 12.0, 60.0, 390.0, "用品类", "小王"},
          {"033", "车载香薰", 35.0, 68.0, 20.0, 700.0, "用品类", "小王"},
          {"021", "玻璃水", 6.5, 12.0, -12.0, -78.0, "用品类", "小王"}}}, // a return to the supplier
        {L::TspxfhzreportForm,
         {"商品编号", "商品名称", "所属类别", "消费数量", "合计金额"},
         {{"001", "精致洗车", "服务类", 86.0, 2580.0},
          {"005", "全车打蜡", "服务类", 14.0, 1680.0},
          {"021", "玻璃水", "用品类", 10.0, 120.0}}},
        {L::TspxfmxreportForm,
         {"消费日期", "商品编号", "商品名称", "单价", "数量", "折扣率", "折后金额", "操作员"},
         {{"2024-03-05 10:21:33", "001", "精致洗车", 30.0, 1.0, 1.0, 30.0, "小王"},
          {"2024-03-12 16:02:10", "012", "汽车镀晶套装", 800.0, 1.0, 0.85, 680.0, "小李"},
          {"2024-03-13 09:30:00", "021", "玻璃水", 12.0, -2.0, 1.0, -24.0, "小王"}}},
        {L::TygtctjreportForm,
         {"员工姓名", "服务总额", "提成金额"},
         {{"王师傅", 4260.0, 426.0}, {"刘师傅", 2150.0, 215.0}, {"小李", 680.0, 34.0}}},
        {L::TdqtxreportForm,
         {"会员卡号", "会员姓名", "提醒名称", "提醒时间", "联系电话", "联系地址", "提醒备注"},
         {{kWang.card, kWang.name, "保险到期", "2024-04-02 00:00:00", kWang.phone, kWang.address, "提前一周电话联系"},
          {kChen.card, kChen.name, "年检到期", "2024-04-15 00:00:00", kChen.phone, kChen.address, "提醒带齐行驶证"}}},
    };
}

QList<ReportRecord> Records(const StatisticsSample& sample)
{
    QList<ReportRecord> records;
    for (const QVariantList& row : sample.rows) {
        ReportRecord record;
        // The loop follows the fields, not the row: a row that is too short would be read past its
        // end, and surplus values would be dropped. In the member list, field 0 is the card number
        // and takes "0086" from the first row.
        for (qsizetype i = 0; i < sample.fields.size(); ++i)
            record.insert(sample.fields.at(i), row.at(i));
        records << record;
    }
    return records;
}

} // namespace

ReportDocument SampleStatisticsReport(StatisticsLayout layout)
{
    // The period and the time of printing are constants, not taken from the clock, so the headings
    // are the same on every run. The period does not filter the rows; the reminder sample has
    // dates in April.
    const StatisticsHeadings headings{QStringLiteral("所有类型"), DayRangeText("2024-03-01", "2024-03-31"),
                                      At("2024-03-31 18:00:00")};
    // The temporary list lives until the loop is left, and the report is built before that, so
    // sample stays valid while it is used.
    for (const StatisticsSample& sample : StatisticsSamples())
        if (sample.layout == layout)
            return StatisticsReport(layout, headings, Records(sample));
    // Reached only for a layout that has no sample, which is undefined behaviour in a release
    // build.
    Q_UNREACHABLE();
}

QList<ReportDocument> SampleReports()
{
    // The receipts take positions 0 to 2, so the statistics reports begin at 3.
    QList<ReportDocument> reports{ConsumptionSample(), RechargeSample(), CountedRechargeSample()};
    for (StatisticsLayout layout : AllStatisticsLayouts())
        reports << SampleStatisticsReport(layout);
    return reports;
}
