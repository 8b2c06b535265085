/*
 * Offers the installed input methods and writes the chosen one to the program settings under
 * "Input". The running program is not switched over here.
 */
#include "app/TsrfForm.h"

#include "app/input_methods.h"
#include "store/program_settings.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TsrfForm::TsrfForm()
    : FormDialog(QStringLiteral("TsrfForm"), QStringLiteral("设置输入法"))
{
    methods_ = new QComboBox;
    methods_->addItems(InstalledInputMethods());
    // Filling an empty combo box selects its first entry; -1 undoes that, so nothing looks chosen
    // beforehand.
    methods_->setCurrentIndex(-1);
    auto* fields = new QFormLayout;
    AddLabeledField(fields, QStringLiteral("输入法："), methods_);
    auto* note = new QLabel(QStringLiteral("注：软件重启后输入法设置生效！"));

    layOut(
        { fields, note }, [this] { Save(); }, 360);
    EnterMovesFocus(this);
}

void TsrfForm::Open()
{
    methods_->setCurrentIndex(-1);
    exec();
}

void TsrfForm::Save()
{
    // With nothing chosen the text is empty and is passed on as such. A failed write is reported,
    // and the window closes either way.
    if (!ProgramSettings::forProgram().WriteSetting(QStringLiteral("Input"), methods_->currentText().trimmed()))
        Prompter::current().tell(QStringLiteral("无法写入设置文件！"), MessageIcon::Error);
    accept();
}
