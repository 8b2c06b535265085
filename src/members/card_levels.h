#pragma once

#include "store/outcome.h"

#include <QString>

#include <functional>
#include <optional>

class Database;

// Levels every database holds and the program refers to by name.
inline const QString kWalkInLevel = QStringLiteral("无卡客户");   // fixed: neither changed nor deleted
inline const QString kStandardLevel = QStringLiteral("普通会员"); // may be changed, not deleted

// The level window's fields as typed.
struct CardLevelFields {
    QString code;
    QString name;
    QString serviceRate;
    QString productRate;
    QString rangeStart;
    QString rangeEnd;
};

// The fields a refusal puts the focus on.
inline const QString kLevelCodeField = QStringLiteral("levelCode");
inline const QString kLevelNameField = QStringLiteral("levelName");
inline const QString kServiceRateField = QStringLiteral("serviceRate");
inline const QString kProductRateField = QStringLiteral("productRate");
inline const QString kRangeStartField = QStringLiteral("rangeStart");
inline const QString kRangeEndField = QStringLiteral("rangeEnd");

// Whether the level of that name may be opened for a change.
Outcome CardLevelModification(const QString& levelName);

// Adds a level (no row) or changes the row of that 编号. Codes and names are
// trimmed; a rate above 1 counts as 1 and an empty range end as 0, as the
// fields make them on leaving.
Outcome SaveCardLevel(Database& db, const CardLevelFields& fields, std::optional<qint64> row);

// Deletes the row of that 编号 once confirmDeletion agrees; the two levels
// of every database are refused. Members keep the name they carry.
Outcome DeleteCardLevel(Database& db, qint64 row, const std::function<bool()>& confirmDeletion);
