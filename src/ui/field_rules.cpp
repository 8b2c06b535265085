/*
 * Gives a line edit two guards: a validator that rejects unsuitable characters during typing, and
 * an event filter that tidies the text when the focus leaves. The public functions differ only in
 * the pattern, default and cap they hand to Apply.
 */
#include "ui/field_rules.h"

#include "store/typed_numbers.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Puts the default back, and caps a rate, when the field loses the focus.
class LeaveRule final : public QObject {
public:
    LeaveRule(QLineEdit* field, QString defaultText, bool capAtOne)
        : QObject(field), default_(std::move(defaultText)), capAtOne_(capAtOne)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            auto* field = static_cast<QLineEdit*>(watched);
            const QString text = field->text().trimmed();
            // A number beyond what the program holds stays as typed: the save refuses it.
            const std::optional<double> value = TypedDecimal(text);
            // In a rate field a value of 1.5 becomes 1 and 0.8 stays; text that yields no value
            // stays too.
            if (text.isEmpty())
                field->setText(default_);
            else if (capAtOne_ && value && *value > 1)
                field->setText(QStringLiteral("1"));
        }
        // False passes the event on, because the field must still handle losing the focus itself.
        return false;
    }

private:
    QString default_;
    bool capAtOne_;
};

void Apply(QLineEdit* field, const char* keys, const QString& defaultText, bool capAtOne)
{
    // The validator matches the whole text, so the patterns need no anchors; the star lets the
    // field be empty while it is edited.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(keys)), field));
    field->installEventFilter(new LeaveRule(field, defaultText, capAtOne));
}

} // namespace

void DigitsField(QLineEdit* field, const QString& defaultText)
{
    Apply(field, "[0-9]*", defaultText, false);
}

void CountField(QLineEdit* field, const QString& defaultText)
{
    Apply(field, "-?[0-9]*", defaultText, false);
}

void DecimalField(QLineEdit* field, const QString& defaultText)
{
    Apply(field, "[0-9.]*", defaultText, false);
}

void SignedDecimalField(QLineEdit* field, const QString& defaultText)
{
    Apply(field, "[-0-9.]*", defaultText, false);
}

void RateField(QLineEdit* field)
{
    Apply(field, "[0-9.]*", QStringLiteral("1"), true);
}
