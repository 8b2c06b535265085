#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

// An amount would leave the range Money holds: a sum, a product or a value
// read from the database beyond it. The computation stops instead of
// wrapping; an operation that was given the amount turns it into a refusal,
// anything else ends in the general error box.
class MoneyRangeError : public std::range_error {
public:
    MoneyRangeError();
    static QString message();
};

// An amount in yuan held exactly in ten-thousandths, like a currency type, so
// that rules add and round without float noise. Columns store it as REAL,
// rounded to 1/10000.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;
    // 99999999999.99 yuan either way: fifteen significant digits, the most a
    // REAL column gives back exactly, and a whole cent, so that rounding to
    // cents stays inside. Within it no sum of two amounts overflows 64 bits.
    static constexpr std::int64_t kMaxUnits = 999'999'999'999'900;

    constexpr Money() = default;
    // Throws MoneyRangeError beyond the range.
    static constexpr Money fromUnits(std::int64_t units)
    {
        if (units > kMaxUnits || units < -kMaxUnits)
            throw MoneyRangeError();
        Money m;
        m.units_ = units;
        return m;
    }
    // Whether a stored or computed number is one Money holds.
    static bool holds(double yuan);
    // Rounded to 1/10000; throws MoneyRangeError for a number it does not hold.
    static Money fromDouble(double yuan);
    // Exact decimal text such as "12.5" or "-0.0001" within the range;
    // nothing for anything else.
    static std::optional<Money> fromText(const QString& text);

    std::int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / kScale; }

    // To the cent, an exact half cent to the even cent.
    Money roundedToCents() const;

    // "0.00": two decimals.
    QString toFixed2() const;
    // The general decimal form: no trailing zeros, no decimal point for whole yuan.
    QString toGeneral() const;

    // Each throws MoneyRangeError when the result is beyond the range.
    Money operator+(Money o) const { return fromUnits(units_ + o.units_); }
    Money operator-(Money o) const { return fromUnits(units_ - o.units_); }
    Money operator-() const { return fromUnits(-units_); }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    // Times a quantity or rate, rounded to 1/10000.
    Money times(double factor) const;

    auto operator<=>(const Money&) const = default;

private:
    // From ten-thousandths computed in floating point, rounded half away from zero.
    static Money fromScaled(double units);

    std::int64_t units_ = 0;
};

Q_DECLARE_METATYPE(Money)

inline Money RoundToCents(Money m) { return m.roundedToCents(); }

// What shows in place of a stored number that Money does not hold (a
// database changed by hand), so that it never shows as a wrong number.
inline const QString kOutOfRangeText = QStringLiteral("数值超出范围");
// A stored amount in the "0.00" form and in the general form, or kOutOfRangeText.
QString StoredFixed2(double yuan);
QString StoredGeneral(double yuan);
