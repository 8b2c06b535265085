/*
 * Turns text and floating-point numbers into whole ten-thousandths of a yuan and prints them back.
 * Doubles go through fromScaled, which throws beyond the range, while fromText adds up the digits
 * themselves and gives nothing instead. The Stored functions ask holds first, so an unusable
 * column value becomes a fixed text and not an exception.
 */
#include "store/money.h"

#include <QRegularExpression>

#include <cmath>

MoneyRangeError::MoneyRangeError() : std::range_error(message().toStdString()) {}

QString MoneyRangeError::message()
{
    return QStringLiteral("数值超出范围：金额和数量的绝对值不能大于99999999999.99！");
}

bool Money::holds(double yuan)
{
    // Written so that NaN fails as well.
    return std::fabs(yuan * kScale) <= double(kMaxUnits);
}

Money Money::fromScaled(double units)
{
    // The negated test also catches NaN, for which llround has no defined result.
    if (!(std::fabs(units) <= double(kMaxUnits)))
        throw MoneyRangeError();
    return fromUnits(std::llround(units));
}

Money Money::fromDouble(double yuan)
{
    return fromScaled(yuan * kScale);
}

std::optional<Money> Money::fromText(const QString& text)
{
    // Digits may be missing on one side of the point, so "5." and ".5" pass; a text without any,
    // such as "-" or ".", matches too and is refused below.
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    QString whole = match.captured(2);
    // Leading zeros must not count against the eleven digits allowed.
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // More whole digits than the range has are refused before they are added up.
    if (whole.size() > 11)
        return std::nullopt;
    QString fraction = match.captured(3);
    // Digits past the fourth decimal round half away from zero.
    bool roundUp = fraction.size() > 4 && fraction.at(4) >= QLatin1Char('5');
    // "1.23456" keeps "2345" and rounds up: 10000 + 2345 + 1 = 12346 units. "1.5" is padded to
    // "5000".
    fraction = fraction.left(4).leftJustified(4, QLatin1Char('0'));
    const std::int64_t units = whole.toLongLong() * kScale + fraction.toLongLong() + (roundUp ? 1 : 0);
    // Checked after rounding and before fromUnits, which would throw.
    if (units > kMaxUnits)
        return std::nullopt;
    return fromUnits(match.captured(1) == QStringLiteral("-") ? -units : units);
}

Money Money::roundedToCents() const
{
    constexpr std::int64_t step = kScale / 100;
    std::int64_t quotient = units_ / step;
    std::int64_t remainder = units_ % step;
    // Division truncates toward zero; this turns it into a floor. -250 units become quotient -3
    // and remainder 50, and the tie below then goes to the even -2, which is -0.02.
    if (remainder < 0) {
        remainder += step;
        quotient -= 1;
    }
    if (remainder * 2 > step || (remainder * 2 == step && quotient % 2 != 0))
        quotient += 1;
    return fromUnits(quotient * step);
}

QString Money::toFixed2() const
{
    // The sign is taken after rounding, so -0.004 gives "0.00" without a minus.
    const Money cents = roundedToCents();
    const std::int64_t absolute = cents.units_ < 0 ? -cents.units_ : cents.units_;
    return QStringLiteral("%1%2.%3")
        .arg(cents.units_ < 0 ? QStringLiteral("-") : QString())
        .arg(absolute / kScale)
        .arg((absolute % kScale) / 100, 2, 10, QLatin1Char('0'));
}

QString Money::toGeneral() const
{
    const std::int64_t absolute = units_ < 0 ? -units_ : units_;
    QString text = QString::number(absolute / kScale);
    if (std::int64_t fraction = absolute % kScale) {
        // Padding keeps the digits in place: 5 units give "0005" and so "0.0005".
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return units_ < 0 ? QLatin1Char('-') + text : text;
}

Money Money::times(double factor) const
{
    return fromScaled(double(units_) * factor);
}

QString StoredFixed2(double yuan)
{
    return Money::holds(yuan) ? Money::fromDouble(yuan).toFixed2() : kOutOfRangeText;
}

QString StoredGeneral(double yuan)
{
    return Money::holds(yuan) ? Money::fromDouble(yuan).toGeneral() : kOutOfRangeText;
}
