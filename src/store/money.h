#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

// An amount in yuan held exactly in ten-thousandths, like a currency type, so
// that rules add and round without float noise. Columns store it as REAL,
// rounded to 1/10000.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { Money m; m.units_ = units; return m; }
    static Money fromDouble(double yuan);
    // Exact decimal text such as "12.5" or "-0.0001"; nothing for anything else.
    static std::optional<Money> fromText(const QString& text);

    std::int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / kScale; }

    // To the cent, an exact half cent to the even cent.
    Money roundedToCents() const;

    // "0.00": two decimals.
    QString toFixed2() const;
    // The general decimal form: no trailing zeros, no decimal point for whole yuan.
    QString toGeneral() const;

    Money operator+(Money o) const { return fromUnits(units_ + o.units_); }
    Money operator-(Money o) const { return fromUnits(units_ - o.units_); }
    Money operator-() const { return fromUnits(-units_); }
    Money& operator+=(Money o) { units_ += o.units_; return *this; }
    Money& operator-=(Money o) { units_ -= o.units_; return *this; }
    // Times a quantity or rate, rounded to 1/10000.
    Money times(double factor) const;

    auto operator<=>(const Money&) const = default;

private:
    std::int64_t units_ = 0;
};

Q_DECLARE_METATYPE(Money)

inline Money RoundToCents(Money m) { return m.roundedToCents(); }
