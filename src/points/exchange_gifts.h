#pragma once

#include "store/outcome.h"

#include <QString>

#include <optional>

class TglossdeskDMForm;

// The fields of the gift window, as typed.
struct GiftEntry {
    QString code;
    QString name;
    QString stock;
    QString points;
};

// Names of the gift window's fields that a refusal focuses.
namespace GiftField {
inline const QString code = QStringLiteral("code");
inline const QString name = QStringLiteral("name");
inline const QString stock = QStringLiteral("stock");
inline const QString points = QStringLiteral("points");
} // namespace GiftField

// Adds a gift (no key; its code must be new) or changes the gift with this
// key, then re-opens the gift catalogue. Empty stock or points count as 0.
Outcome SaveGift(TglossdeskDMForm& dm, std::optional<qint64> key, const GiftEntry& entry);

// Deletes the gift with this key and re-opens the catalogue; the exchange
// records of the gift stay.
void DeleteGift(TglossdeskDMForm& dm, qint64 key);
