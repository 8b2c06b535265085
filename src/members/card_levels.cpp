#include "members/card_levels.h"

#include "store/database.h"
#include "store/key_text.h"
#include "store/typed_numbers.h"

#include <algorithm>

namespace {

const QString kDefaultLevelText = QStringLiteral("该级别是系统默认方式，不能修改！");

// Gives an empty name when the row does not exist, which matches neither of the protected levels.
QString LevelName(Database& db, qint64 row)
{
    const RowSet rows = db.QueryRows(QStringLiteral("select [会员卡等级] from [储值卡等级] where [编号]=:bh"),
                                     {{QStringLiteral("bh"), row}});
    return rows.isEmpty() ? QString() : rows.first(QStringLiteral("会员卡等级")).toString();
}

// A discount rate: a number above 0; above 1 it is full price.
Outcome ReadRate(const QString& text, const QString& field, double& rate)
{
    // Built up front because an empty text and a typed zero get the same refusal.
    const Outcome emptyOrZero = Outcome::refused(QStringLiteral("折扣率不能为空或零！"), MessageIcon::Error, field);
    if (text.trimmed().isEmpty())
        return emptyOrZero;
    const std::optional<double> value = TypedDecimal(text);
    if (!value)
        return Outcome::refused(NotANumberMessage(text), MessageIcon::Error, field);
    if (*value == 0)
        return emptyOrZero;
    // Caps the rate at full price: 1.2 is stored as 1, while 0.85 stays 0.85.
    rate = std::min(*value, 1.0);
    return Outcome::done();
}

// A points range end of the integer column: empty is 0.
Outcome ReadRangeEnd(const QString& text, const QString& field, int& end)
{
    if (text.trimmed().isEmpty()) {
        // Written explicitly, so the result does not depend on what the caller had in the
        // variable.
        end = 0;
        return Outcome::done();
    }
    const std::optional<int> value = TypedWholeNumber(text);
    if (!value)
        return Outcome::refused(NotANumberMessage(text), MessageIcon::Error, field);
    end = *value;
    return Outcome::done();
}

} // namespace

Outcome CardLevelModification(const QString& levelName)
{
    if (levelName == kWalkInLevel)
        return Outcome::refused(kDefaultLevelText, MessageIcon::Warning);
    return Outcome::done();
}

Outcome SaveCardLevel(Database& db, const CardLevelFields& fields, std::optional<qint64> row)
{
    const QString code = fields.code.trimmed();
    const QString name = fields.name.trimmed();
    if (code.isEmpty())
        return Outcome::refused(QStringLiteral("会员卡编号不能为空！"), MessageIcon::Error, kLevelCodeField);
    if (name.isEmpty())
        return Outcome::refused(QStringLiteral("会员卡等级不能为空！"), MessageIcon::Error, kLevelNameField);
    if (Outcome o = KeyTextRefusal(name, QStringLiteral("会员卡等级"), kLevelNameField); !o)
        return o;
    double serviceRate = 1;
    double productRate = 1;
    int rangeStart = 0;
    int rangeEnd = 0;
    if (Outcome o = ReadRate(fields.serviceRate, kServiceRateField, serviceRate); !o)
        return o;
    if (Outcome o = ReadRate(fields.productRate, kProductRateField, productRate); !o)
        return o;
    if (Outcome o = ReadRangeEnd(fields.rangeStart, kRangeStartField, rangeStart); !o)
        return o;
    if (Outcome o = ReadRangeEnd(fields.rangeEnd, kRangeEndField, rangeEnd); !o)
        return o;
    if (rangeEnd < rangeStart)
        return Outcome::refused(QStringLiteral("积分下区间值不能小于上区间值！"), MessageIcon::Warning, kRangeEndField);
    // The window never opens the walk-in level for a change; the row itself is checked as well.
    if (row && LevelName(db, *row) == kWalkInLevel)
        return CardLevelModification(kWalkInLevel);

    Params params{{QStringLiteral("hykbh"), code},
                  {QStringLiteral("hykjb"), name},
                  {QStringLiteral("fwzk"), serviceRate},
                  {QStringLiteral("cpzk"), productRate},
                  {QStringLiteral("jfqjs"), rangeStart},
                  {QStringLiteral("jfqjx"), rangeEnd}};
    if (!row) {
        db.ExecStatement(QStringLiteral("insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],"
                                        "[积分区间（上）],[积分区间（下）]) values(:hykbh,:hykjb,:fwzk,:cpzk,:jfqjs,:jfqjx)"),
                         params);
        return Outcome::done();
    }
    params.insert(QStringLiteral("bh"), *row);
    db.ExecUpdateOne(QStringLiteral("update [储值卡等级] set [会员卡编号]=:hykbh,[会员卡等级]=:hykjb,[服务折扣]=:fwzk,"
                                    "[产品折扣]=:cpzk,[积分区间（上）]=:jfqjs,[积分区间（下）]=:jfqjx where [编号]=:bh"),
                     params);
    return Outcome::done();
}

Outcome DeleteCardLevel(Database& db, qint64 row, const std::function<bool()>& confirmDeletion)
{
    const QString name = LevelName(db, row);
    // Refused before the confirmation is asked for, so the user is not questioned about a deletion
    // that cannot happen.
    if (name == kWalkInLevel || name == kStandardLevel)
        return Outcome::refused(QStringLiteral("该级别是系统默认方式，不能删除！"), MessageIcon::Warning);
    // Declining also ends as done: the caller cannot tell from the outcome whether the row was
    // deleted.
    if (confirmDeletion())
        db.ExecStatement(QStringLiteral("delete from [储值卡等级] where [编号]=:bh"), {{QStringLiteral("bh"), row}});
    return Outcome::done();
}
