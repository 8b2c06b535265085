/*
 * Turns the text of entry fields into optional numbers, amounts and dates, and a stored number
 * back into field text. The readers trim the text, hold it against a pattern and only then
 * convert, and a conversion that fails on range gives nothing too. The amount readers build on one
 * another: TypedAmount settles the form, TypedCents narrows it to whole cents, and ReadCents turns
 * the answer into an Outcome for the field.
 */
#include "store/typed_numbers.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

bool IsUnsignedDecimal(const QString& text)
{
    // Each branch needs a digit, so "1." and ".5" pass while "." and an empty text do not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    return pattern.match(text).hasMatch();
}

} // namespace

std::optional<double> TypedDecimal(const QString& text)
{
    // The same numbers as an amount, kept with all their decimals.
    if (!TypedAmount(text))
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<Money> TypedAmount(const QString& text)
{
    const QString trimmed = text.trimmed();
    return IsUnsignedDecimal(trimmed) ? Money::fromText(trimmed) : std::nullopt;
}

std::optional<int> TypedWholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern sets no length, so the range is checked here: "2147483648" is all digits but
    // does not fit an int.
    const int value = trimmed.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> TypedCount(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('-')))
        return TypedWholeNumber(trimmed);
    // The sign is put back after the digits are read, so "-5" gives 5 and then -5; "--5" leaves
    // "-5", which is not digits only. The lowest count is -2147483647, as its magnitude must fit
    // an int.
    const std::optional<int> magnitude = TypedWholeNumber(trimmed.mid(1));
    return magnitude ? std::optional<int>(-*magnitude) : std::nullopt;
}

QString NotANumberMessage(const QString& text)
{
    return QStringLiteral("“%1”不是有效的数值！").arg(text.trimmed());
}

std::optional<Money> TypedCents(const QString& text)
{
    const std::optional<Money> amount = TypedAmount(text);
    // A cent is kScale / 100 units, so a remainder is a fraction of a cent: "12.5" passes,
    // "12.505" does not.
    if (!amount || amount->units() % (Money::kScale / 100) != 0)
        return std::nullopt;
    return amount;
}

Outcome ReadCents(const QString& text, const QString& field, Money& amount, const QString& belowZero)
{
    const QString trimmed = text.trimmed();
    // The caller's amount is written only on success; after a refusal it keeps its former value.
    const std::optional<Money> typed = trimmed.isEmpty() ? Money() : TypedCents(trimmed);
    if (typed) {
        amount = *typed;
        return Outcome::done();
    }
    // TypedCents takes no sign, so the rest is read alone: "-500" gets belowZero, while "-0" and
    // "-abc" fall through to the general message.
    if (!belowZero.isEmpty() && trimmed.startsWith(QLatin1Char('-'))) {
        const std::optional<Money> magnitude = TypedCents(trimmed.mid(1));
        if (magnitude && *magnitude > Money())
            return Outcome::refused(belowZero, MessageIcon::Error, field);
    }
    return Outcome::refused(NotANumberMessage(text), MessageIcon::Error, field);
}

std::optional<QDate> TypedDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern lets month 13 or 30 February through; QDate makes an invalid date of them.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString NotADateMessage(const QString& text)
{
    return QStringLiteral("“%1”不是有效的日期！").arg(text.trimmed());
}

QString DecimalFieldText(const QVariant& stored)
{
    const double value = stored.toDouble() + 0.0; // + 0.0: no "-0"
    if (!Money::holds(value))
        return kOutOfRangeText;
    // The shortest form that reads back as the same double: 1 gives "1" and then "1.00", 0.5 gives
    // "0.5" and then "0.50", and 0.875 stays as it is.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return text + QStringLiteral(".00");
    return text.size() - point - 1 < 2 ? text + QLatin1Char('0') : text;
}
