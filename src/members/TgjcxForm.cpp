/*
 * Offers one line per member criterion, each a tick box with the inputs its kind of test needs,
 * and runs the ticked ones as a query on a given view. The lines are made once from
 * MemberCriterionKinds and afterwards matched to it by index, so rows_ must keep that order. Each
 * opening resets the inputs, notes the target view and blocks in exec; RunQuery then collects the
 * criteria and closes the window only if the query was accepted.
 */
#include "members/TgjcxForm.h"

#include "store/data_module.h"
#include "store/session.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Criteria per column of the window.
constexpr int kRowsPerColumn = 9;

// The accessible name also serves fieldNamed, which finds the field a refusal points at by it.
QLineEdit* NamedLineEdit(const QString& accessibleName)
{
    auto* field = new QLineEdit;
    field->setAccessibleName(accessibleName);
    return field;
}

QComboBox* NamedList(const QString& accessibleName)
{
    auto* list = new QComboBox;
    list->setAccessibleName(accessibleName);
    return list;
}

} // namespace

TgjcxForm::TgjcxForm() : FormDialog(QStringLiteral("TgjcxForm"), QStringLiteral("高级查询"))
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    const QList<MemberCriterionKind>& kinds = MemberCriterionKinds();
    for (int i = 0; i < kinds.size(); ++i) {
        const MemberCriterionKind& kind = kinds[i];
        Row row;
        row.box = new QCheckBox(kind.box);
        row.box->setAccessibleName(kind.box);
        auto* inputs = new QHBoxLayout;
        // Each kind sets only the pointers it uses; inputs(), reset and criteria later go by which
        // of them are set.
        switch (kind.test) {
        case MemberTest::Contains:
            row.text = NamedLineEdit(kind.box);
            MarkFreeText(row.text);
            inputs->addWidget(row.text);
            break;
        case MemberTest::Equals:
            row.choice = NamedList(kind.box);
            inputs->addWidget(row.choice, 1);
            break;
        case MemberTest::WholeNumber:
        case MemberTest::Amount:
            // The suffix keeps this list's name apart from that of the number field beside it, so
            // fieldNamed finds the number field under the plain name.
            row.comparison = NamedList(kind.box + QStringLiteral("比较"));
            row.comparison->addItems(MemberComparisons());
            row.text = NamedLineEdit(kind.box);
            if (kind.test == MemberTest::WholeNumber)
                DigitsField(row.text);
            else
                DecimalField(row.text);
            inputs->addWidget(row.comparison);
            inputs->addWidget(row.text, 1);
            break;
        case MemberTest::DateRange:
            row.text = NamedLineEdit(RangeStartField(kind.box));
            row.to = NamedLineEdit(RangeEndField(kind.box));
            inputs->addWidget(row.text, 1);
            inputs->addWidget(new QLabel(QStringLiteral("至")));
            inputs->addWidget(row.to, 1);
            break;
        }
        // Comes after the switch, when the inputs exist: ticking the box enables them and
        // unticking disables them.
        for (QWidget* input : row.inputs())
            connect(row.box, &QCheckBox::toggled, input, &QWidget::setEnabled);
        const int line = i % kRowsPerColumn;
        const int column = (i / kRowsPerColumn) * 2;
        grid->addWidget(row.box, line, column);
        grid->addLayout(inputs, line, column + 1);
        rows_.append(row);
    }
    grid->setColumnMinimumWidth(1, 260);
    grid->setColumnMinimumWidth(3, 260);
    // Index 11 must be a criterion of the Equals kind, as others have no choice list. Inserting a
    // criterion before it means moving this index, and those in reset if they shift too.
    rows_[11].choice->addItems({QStringLiteral("可用"), QStringLiteral("不可用")});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(addConfirmButtons([this] { RunQuery(); }, QStringLiteral("查询")));
    // Needs the complete rows_, so it comes last.
    reset();
}

// Gives the inputs that this row has, in a fixed order, so that callers need not know its kind.
QList<QWidget*> TgjcxForm::Row::inputs() const
{
    QList<QWidget*> inputs;
    for (QWidget* input : {static_cast<QWidget*>(comparison), static_cast<QWidget*>(text),
                           static_cast<QWidget*>(choice), static_cast<QWidget*>(to)})
        if (input)
            inputs.append(input);
    return inputs;
}

void TgjcxForm::reset()
{
    Database& db = DM().mainADOC;
    const QString today = CurrentSession().today().toString(QStringLiteral("yyyy-MM-dd"));
    const QList<MemberCriterionKind>& kinds = MemberCriterionKinds();
    for (int i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        row.box->setChecked(false);
        // Unticking a box that is already unticked emits no signal, so the inputs of a new window
        // would stay enabled without this.
        for (QWidget* input : row.inputs())
            input->setEnabled(false);
        if (row.comparison)
            row.comparison->setCurrentIndex(0);
        // The choice lists are left to the loops below, because two of them are refilled first.
        switch (kinds[i].test) {
        case MemberTest::Contains: row.text->clear(); break;
        case MemberTest::WholeNumber:
        case MemberTest::Amount: row.text->setText(QStringLiteral("0")); break;
        case MemberTest::DateRange:
            row.text->setText(today);
            row.to->setText(today);
            break;
        case MemberTest::Equals: break;
        }
    }
    // Levels and schemes are read again at each opening, so changes made since the last one
    // appear. Indexes 3 and 4 must be Equals criteria.
    for (auto [row, choices] : {std::pair{3, QueryLevelChoices(db)}, std::pair{4, QuerySchemeChoices(db)}}) {
        rows_[row].choice->clear();
        rows_[row].choice->addItems(choices);
    }
    // Needed for the list with fixed entries as well, which would otherwise keep its last choice.
    for (const Row& row : std::as_const(rows_))
        if (row.choice)
            row.choice->setCurrentIndex(0);
}

void TgjcxForm::OpenAdvancedQuery(View& target)
{
    reset();
    // Set before exec, since RunQuery uses it while the window is open. Only the pointer is kept,
    // so the view must outlive the window's use of it.
    target_ = &target;
    exec();
}

MemberCriteria TgjcxForm::criteria() const
{
    MemberCriteria criteria;
    // Unticked rows are included too, so that a criterion's position still tells its kind.
    for (const Row& row : rows_) {
        MemberCriterion criterion;
        criterion.ticked = row.box->isChecked();
        // In a date range this is the first day; the last day goes into "to" below.
        criterion.value = row.choice ? row.choice->currentText() : row.text->text();
        if (row.comparison)
            criterion.comparison = row.comparison->currentText();
        if (row.to)
            criterion.to = row.to->text();
        criteria.append(criterion);
    }
    return criteria;
}

QWidget* TgjcxForm::fieldNamed(const QString& accessibleName) const
{
    for (const Row& row : rows_)
        for (QWidget* input : row.inputs())
            if (input->accessibleName() == accessibleName)
                return input;
    return nullptr;
}

void TgjcxForm::RunQuery()
{
    // There is no target until OpenAdvancedQuery has been called.
    if (!target_)
        return;
    const Outcome outcome = RunAdvancedQuery(DM().mainADOC, *target_, criteria());
    // A refusal keeps the window open with the criteria as typed, ready to be corrected.
    if (!outcome) {
        refuse(outcome, fieldNamed(outcome.focus));
        return;
    }
    accept();
}

// Lets a page such as MemberPage open the query with just its view, without knowing the form's
// class.
void OpenAdvancedQuery(View& target)
{
    Window<TgjcxForm>().OpenAdvancedQuery(target);
}
