#pragma once

#include "members/card_operations.h"

#include <QList>

class QFormLayout;
class QLabel;

// The member data the card windows show read-only, as caption and value rows.
enum class CardField { Number, Name, Scheme, Level, Balance, Accumulated, OtherInfo };

// How the card windows write amounts: "0.00" or the general decimal form, each + "元".
enum class AmountForm { Fixed2, General };

class CardSummaryFields {
public:
    // The value labels are named prefix + the field's name ("targetBalance").
    CardSummaryFields(const QList<CardField>& fields, AmountForm form, const QString& prefix = {});

    QFormLayout* layout() const { return layout_; }
    void show(const CardSummary& member);
    void clear();

private:
    QFormLayout* layout_;
    QList<std::pair<CardField, QLabel*>> values_;
    AmountForm form_;
};
