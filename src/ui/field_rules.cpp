#include "ui/field_rules.h"

#include "store/typed_numbers.h"

#include <QEvent>
#include <QLineEdit>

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

// No validator: it would drop a key it does not take without a word. The
// input method is told what the field takes (a touch keyboard shows its
// digits).
void Apply(QLineEdit* field, Qt::InputMethodHints hints, const QString& defaultText, bool capAtOne)
{
    field->setInputMethodHints(hints);
    field->installEventFilter(new LeaveRule(field, defaultText, capAtOne));
}

} // namespace

void DigitsField(QLineEdit* field, const QString& defaultText)
{
    Apply(field, Qt::ImhDigitsOnly, defaultText, false);
}

void CountField(QLineEdit* field, const QString& defaultText)
{
    Apply(field, Qt::ImhFormattedNumbersOnly, defaultText, false);
}

void DecimalField(QLineEdit* field, const QString& defaultText)
{
    Apply(field, Qt::ImhFormattedNumbersOnly, defaultText, false);
}

void SignedDecimalField(QLineEdit* field, const QString& defaultText)
{
    Apply(field, Qt::ImhFormattedNumbersOnly, defaultText, false);
}

void RateField(QLineEdit* field)
{
    Apply(field, Qt::ImhFormattedNumbersOnly, QStringLiteral("1"), true);
}
