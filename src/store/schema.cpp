#include "store/schema.h"

#include "store/bill_number_order.h"
#include "store/database.h"
#include "store/permission_catalogue.h"

#include <QStringList>

namespace {

// A table written compactly: "name kind" pairs separated by "|"; kinds are
// T text, I integer, R real, M money, D date-time, B yes/no, A autonumber;
// a trailing "!" marks a unique column, "~" a unique column whose lists
// select it alone (see UniqueValueIndex).
SchemaTable Table(const char* name, const char* columns)
{
    SchemaTable table { QString::fromUtf8(name), {} };
    for (const QString& entry : QString::fromUtf8(columns).split(QLatin1Char('|'))) {
        const QString column = entry.section(QLatin1Char(' '), 0, 0);
        QString kind = entry.section(QLatin1Char(' '), 1, 1);
        SchemaColumn c { column, ColumnKind::Text };
        c.unique = kind.endsWith(QLatin1Char('!')) || kind.endsWith(QLatin1Char('~'));
        c.uniqueByValue = kind.endsWith(QLatin1Char('~'));
        switch (kind.at(0).toLatin1()) {
        case 'I':
            c.kind = ColumnKind::Integer;
            break;
        case 'A':
            c.kind = ColumnKind::Integer;
            c.autoNumber = true;
            break;
        case 'R':
            c.kind = ColumnKind::Real;
            break;
        case 'M':
            c.kind = ColumnKind::Money;
            break;
        case 'D':
            c.kind = ColumnKind::DateTime;
            break;
        case 'B':
            c.kind = ColumnKind::Boolean;
            break;
        default:
            c.kind = ColumnKind::Text;
        }
        table.columns.append(c);
    }
    return table;
}

QString DeclaredType(const SchemaColumn& c)
{
    if (c.autoNumber)
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    QString type;
    switch (c.kind) {
    case ColumnKind::Text:
        type = QStringLiteral("TEXT NOT NULL DEFAULT ''");
        break;
    case ColumnKind::Integer:
        type = QStringLiteral("INTEGER NOT NULL DEFAULT 0");
        break;
    case ColumnKind::Real:
        type = QStringLiteral("REAL NOT NULL DEFAULT 0");
        break;
    case ColumnKind::Money:
        type = QStringLiteral("MONEY NOT NULL DEFAULT 0");
        break;
    case ColumnKind::Boolean:
        type = QStringLiteral("BOOLEAN NOT NULL DEFAULT 0");
        break;
    case ColumnKind::DateTime:
        type = QStringLiteral("DATETIME");
        break;
    }
    return c.unique && !c.uniqueByValue ? type + QStringLiteral(" UNIQUE") : type;
}

// Lookup keys that are not unique: table, then the indexed columns. Lists
// without an order show rows in stored order, which a one-column index keeps
// among the rows of one key. An index is named by its place in this list:
// new ones go at the end, so a database of an earlier version gets exactly
// the ones it lacks.
const char* const kIndexes[][2] = {
    { "工作人员操作权限", "操作人员" },
    { "储值卡等级", "会员卡等级" },
    { "会员充值", "会员卡号" },
    { "会员计次充值", "会员卡号,服务编号" },
    { "会员消费", "会员卡号" },
    { "会员消费", "消费日期" },
    { "消费商品", "消费编号" },
    { "消费商品", "商品编号" },
    { "挂帐单", "会员卡号" },
    { "员工提成", "消费编号" },
    { "员工提成", "员工姓名" },
    { "商品信息", "商品条码" },
    { "商品进退单", "商品编号" },
    { "积分商品", "商品编号" },
    { "兑换商品", "商品编号" },
    { "兑换商品记录", "会员卡号" },
    { "事件提醒", "会员卡号" },
    { "到期提醒", "会员卡号" },
    { "到期提醒", "到期时间" },
    // Since version 2: what the statistics of a period filter on, the goods
    // of a bill line by its number, and a card's bills newest first, page by
    // page, without sorting all of them.
    { "消费商品", "消费日期" },
    { "消费商品", "标记编号" },
    { "消费商品", "会员卡号" },
    { "会员消费", "会员卡号,消费编号" },
    { "会员充值", "交费日期" },
    { "商品信息", "所属类别" },
    { "员工提成", "日期" },
    { "挂帐单", "挂帐时间" },
    { "兑换商品记录", "兑换日期" },
    { "商品进退单", "日期" },
    // Since version 3: the members a card recommended, for the referral tree,
    // and the commissions of one card, which move with a card change.
    { "会员信息", "介绍人" },
    { "员工提成", "会员卡号" },
};

// Indexes on expressions: name, table, the indexed terms. New ones go at the end.
struct ExpressionIndex {
    const char* name;
    const char* table;
    QString terms;
};
const QList<ExpressionIndex>& ExpressionIndexes()
{
    static const QList<ExpressionIndex> indexes = {
        // Since version 4: the members by their licence plate, whole and without province.
        { "ix_plate", "会员信息", QStringLiteral("(%1)").arg(kPlateKeySql) },
        { "ix_plate_tail", "会员信息", QStringLiteral("(%1)").arg(kPlateTailSql) },
        // Since version 5: a card's bills newest first, page by page, without sorting all of them.
        { "ix_bill_order", "会员消费", QStringLiteral("[会员卡号],") + BillNumberKey(QStringLiteral("[消费编号]")) },
    };
    return indexes;
}

} // namespace

const QList<SchemaTable>& DatabaseSchema()
{
    static const QList<SchemaTable> schema = {
        Table("操作人员", "操作人员 T~|操作密码 T"),
        Table("工作人员操作权限", "操作人员 T|系统功能类别 T|系统功能名称 T|操作权限 B"),
        Table("操作权限集合表", "系统功能类别 T|系统功能名称 T"),
        Table("用户信息", "用户名称 T|联系电话 T|电子邮箱 T|公司网址 T|联系地址 T"),
        Table("提醒项目", "生日提醒 B|生日提醒天数 I|余额提醒 B|余额提醒金额 M|每日提醒 B"),
        Table("积分设置", "启用积分 B|消费积分 R|推荐奖励 B|推荐分数 I|累计积分 R|积分规则 I|余额累计 B"),
        Table("短信设置", "消费短信 B|充值短信 B"),
        Table("会员信息",
            "会员卡号 T!|加入日期 D|会员姓名 T|车牌号码 T|优惠方式 T|会员卡等级 T|联系地址 T|其它信息 T|"
            "会员积分 I|累计消费 M|卡内余额 M|剩余次数 I|联系电话 T|行驶里程 T|品牌型号 T|车辆颜色 T|"
            "发动机号 T|车架号 T|出生日期 D|单位职业 T|备注 T|会员密码 T|会员折扣 R|当前状态 T|是否永久 B|"
            "有效日期 D|自动升级 B|生日格式 T|会员照片 T|介绍人 T|备注信息 T|积分余额 M"),
        Table("储值卡等级", "编号 A|会员卡编号 T|会员卡等级 T|服务折扣 R|产品折扣 R|积分区间（上） I|积分区间（下） I"),
        Table("优惠方式", "编号 T!|优惠名称 T!|优惠种类 T|优惠量 R|累计消费 M|转换现金 M|优惠说明 T|优惠编号 I"),
        Table("会员充值", "会员卡号 T|会员姓名 T|会员卡等级 T|交费日期 D|交费金额 M|优惠金额 M|操作员 T|备注 T"),
        Table("会员计次充值", "会员卡号 T|服务编号 T|服务名称 T|交费金额 M|可用次数 I|交费日期 D"),
        Table("会员消费",
            "消费编号 T!|会员卡号 T|会员姓名 T|会员卡等级 T|消费日期 D|消费金额 M|所得积分 I|操作员 T|消费备注 T|"
            "收款方式 T|结帐状态 T|储值卡 M|现金 M|信用卡 M|消费次数 I"),
        // Since version 5: what the scheme rebate of a consumption moved the
        // card's balance by when it was booked (a return's kept back is
        // negative), which its deletion reverses; none for no rebate.
        Table("消费返利", "消费编号 T!|返利金额 M"),
        Table("消费商品",
            "消费编号 T|会员卡号 T|会员姓名 T|优惠方式 T|会员卡等级 T|消费日期 D|商品编号 T|商品名称 T|单价 M|"
            "数量 R|合计金额 M|折扣率 R|折后金额 M|所得积分 I|操作员 T|标记编号 I|所属类别 T"),
        Table(
            "挂帐单", "编号 A|挂帐单号 T|挂帐时间 D|挂帐金额 M|会员卡号 T|会员姓名 T|联系电话 T|联系地址 T|备注信息 T"),
        Table("员工提成",
            "员工姓名 T|提成比例 R|日期 D|消费编号 T|会员卡号 T|会员姓名 T|数量 R|消费金额 M|提成类别 I|标记编号 I"),
        Table("商品类别", "编号 A|类别编号 T|类别名称 T"),
        Table("商品信息",
            "编号 A|商品编号 T!|商品名称 T|商品条码 T|规格型号 T|预售单价 M|进货单价 M|单位 T|数量 R|最低折扣 R|"
            "提成比例/金额 R|所属类别 T|提成类别 I"),
        Table("商品进退单", "日期 D|商品编号 T|数量 R|操作员 T|备注 T"),
        Table("积分商品", "编号 A|商品编号 T|商品名称 T|所得积分 I"),
        Table("兑换商品", "编号 A|商品编号 T|商品名称 T|库存数量 I|兑换积分 I"),
        Table(
            "兑换商品记录", "会员卡号 T|会员姓名 T|兑换日期 D|商品编号 T|商品名称 T|兑换数量 I|兑换分数 I|剩余积分 I"),
        Table("员工信息", "编号 A|员工姓名 T~|职务 T|联系电话 T|联系地址 T|备注 T"),
        Table("事件提醒",
            "编号 A|会员卡号 T|会员姓名 T|提醒状态 T|提醒方式 T|提醒格式 T|提醒时间 T|提醒内容 T|联系结果 T"),
        Table("到期提醒", "编号 A|会员卡号 T|事件名称 T|到期时间 D|备注 T"),
        Table("事件名称", "编号 A|事件名称 T"),
        Table("每日提醒", "会员卡号 T|会员姓名 T|联系电话 T|提醒方式 T|提醒内容 T"),
        // Work tables: each holds the rows of one operation in progress.
        Table("临时消费商品", "编号 A|商品编号 T|商品名称 T|单价 M|打折率 R|数量 R|折后单价 M|合计金额 M"),
        Table("临时员工提成", "员工姓名 T|提成比例 R|数量 R|消费金额 M|提成类别 I|标记编号 I"),
        Table("临时提成", "员工姓名 T|提成金额 R"),
        Table("所有员工", "员工姓名 T"),
        Table("临时消费次数", "选中 B|服务编号 T|服务项目 T|剩余次数 I|消费次数 I|提成员工 T|标记编号 I"),
        Table("临时计次充值", "服务编号 T|服务名称 T|交费金额 M|可用次数 I|交费日期 D"),
        Table("临时兑换商品", "商品编号 T|商品名称 T|数量 I|兑换积分 I"),
        Table("临时事件提醒",
            "编号 I|会员卡号 T|会员姓名 T|提醒状态 T|提醒方式 T|提醒格式 T|提醒时间 T|提醒内容 T|联系结果 T"),
        Table("临时个人提醒", "编号 I|提醒时间 T|会员姓名 T|提醒状态 T|提醒方式 T|提醒格式 T|提醒内容 T|联系结果 T"),
        Table("员工提成明细", "日期 D|会员卡号 T|会员姓名 T|消费项目 T|提成类型 T|消费总额 M|提成比例 R|提成金额 M"),
        Table("员工提成汇总", "员工姓名 T|服务总额 M|提成金额 M"),
        Table("出生日期统计", "出生日期 T|人数 I"),
        Table("数据库版本", "版本 I"),
    };
    return schema;
}

namespace {

// A plain unique index would serve "select [列] from [表]" in the order of
// its values; the lists of operators and employees show stored order. A
// unique index on the value as an expression keeps both.
QString UniqueValueIndex(const SchemaTable& table, const SchemaColumn& column)
{
    return QStringLiteral("create unique index [ux_%1_%2] on [%1] (([%2]||''))").arg(table.name, column.name);
}

void CreateTable(Database& db, const SchemaTable& table)
{
    db.ExecScript(CreateTableStatement(table));
    for (const SchemaColumn& c : table.columns)
        if (c.uniqueByValue)
            db.ExecScript(UniqueValueIndex(table, c));
}

void InsertInitialRows(Database& db, const QString& superUserPasswordHash)
{
    db.ExecStatement(
        QStringLiteral("insert into [数据库版本] ([版本]) values(:bb)"), { { QStringLiteral("bb"), kSchemaVersion } });
    db.ExecStatement(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:czry,:czmm)"),
        { { QStringLiteral("czry"), QStringLiteral("超级用户") }, { QStringLiteral("czmm"), superUserPasswordHash } });
    for (const GuardedFunction& f : PermissionCatalogue())
        db.ExecStatement(
            QStringLiteral("insert into [操作权限集合表] ([系统功能类别],[系统功能名称]) values(:gnlb,:gnmc)"),
            { { QStringLiteral("gnlb"), f.category }, { QStringLiteral("gnmc"), f.name } });
    db.ExecScript(QStringLiteral(
        "insert into [用户信息] ([用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址]) "
        "values('晴岚汽车俱乐部','','','','');"
        "insert into [提醒项目] ([生日提醒],[生日提醒天数],[余额提醒],[余额提醒金额],[每日提醒]) values(1,3,1,50,1);"
        "insert into [积分设置] ([启用积分],[消费积分],[推荐奖励],[推荐分数],[累计积分],[积分规则],[余额累计])"
        " values(1,10,0,0,0,1,0);"
        "insert into [短信设置] ([消费短信],[充值短信]) values(0,0);"
        // The walk-in level lies outside every points range, so no card ever follows the points into it.
        "insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],[积分区间（下）])"
        " values('00','无卡客户',1,1,-1,-1);"
        "insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],[积分区间（下）])"
        " values('01','普通会员',1,1,0,999);"
        "insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[累计消费],[转换现金],[优惠说明],[优惠编号])"
        " values('01','不优惠','存款优惠',1,0,0,'不优惠',1);"
        "insert into [商品类别] ([类别编号],[类别名称]) values('01','服务类');"
        "insert into [会员信息] ([会员卡号],[会员姓名],[优惠方式],[会员卡等级],[会员积分],[累计消费],[卡内余额],"
        "[剩余次数],[单位职业],[会员折扣],[当前状态],[生日格式],[其它信息])"
        " values('0000','无卡客户','不优惠','无卡客户',0,0,0,0,'未填',1,'可用','00-00','所有的散客都用该卡号消费')"));
}

} // namespace

QString CreateTableStatement(const SchemaTable& table, bool temporary)
{
    QStringList columns;
    for (const SchemaColumn& c : table.columns)
        columns << QStringLiteral("[%1] %2").arg(c.name, DeclaredType(c));
    return QStringLiteral("create %1table [%2] (%3)")
        .arg(temporary ? QStringLiteral("temp ") : QString(), table.name, columns.join(QStringLiteral(", ")));
}

bool IsWorkTable(const QString& name)
{
    static const QStringList kScratchTables { QStringLiteral("所有员工"), QStringLiteral("员工提成明细"),
        QStringLiteral("员工提成汇总"), QStringLiteral("出生日期统计") };
    return name.startsWith(QStringLiteral("临时")) || kScratchTables.contains(name);
}

void CreateIndexes(Database& db)
{
    int n = 0;
    for (const auto& index : kIndexes) {
        QStringList columns;
        for (const QString& c : QString::fromUtf8(index[1]).split(QLatin1Char(',')))
            columns << QStringLiteral("[%1]").arg(c);
        db.ExecScript(QStringLiteral("create index if not exists [ix%1] on [%2] (%3)")
                          .arg(++n)
                          .arg(QString::fromUtf8(index[0]), columns.join(QLatin1Char(','))));
    }
    for (const ExpressionIndex& index : ExpressionIndexes())
        db.ExecScript(QStringLiteral("create index if not exists [%1] on [%2] (%3)")
                          .arg(QString::fromUtf8(index.name), QString::fromUtf8(index.table), index.terms));
}

void CreateMissingTables(Database& db)
{
    for (const SchemaTable& table : DatabaseSchema())
        if (!db.HasTable(table.name))
            CreateTable(db, table);
}

void CreateTables(Database& db)
{
    for (const SchemaTable& table : DatabaseSchema())
        CreateTable(db, table);
}

void CreateSchema(Database& db, const QString& superUserPasswordHash)
{
    Transaction transaction(db);
    CreateTables(db);
    CreateIndexes(db);
    InsertInitialRows(db, superUserPasswordHash);
    transaction.Commit();
}
