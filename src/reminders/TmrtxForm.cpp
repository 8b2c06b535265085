/*
 * Makes the day's reminder rows and shows them in a modal window with two list pages, whose phone
 * numbers can be handed to an SMS sender and whose rows can be exported. GenerateDailyReminders
 * drives it: rows first, then both views opened, then the window, unless both are empty. The views
 * belong to the shared data module, not to the window, so they must be open before it is shown,
 * and done() closes them again.
 */
#include "reminders/TmrtxForm.h"

#include "reminders/daily_reminders.h"
#include "reminders/event_rows.h"
#include "reminders/list_export.h"
#include "reminders/reminder_settings.h"
#include "store/data_module.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/values.h"
#include "ui/captioned_widgets.h"
#include "ui/data_grid.h"
#include "ui/save_file_dialog.h"
#include "ui/tile_icon.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kBlinkMs = 600;

// The grid is made without a parent; addTab takes ownership of it.
DataGrid* ListOf(View* view, const QString& objectName)
{
    const std::pair<const char*, int> widths[] = {{"联系电话", 120}, {"提醒事件", 160}, {"提醒时间", 100}, {"提醒方式", 100},
                                                  {"提醒内容", 240}};
    for (auto [column, width] : widths)
        view->setColumnWidth(QString::fromUtf8(column), width);
    auto* grid = new DataGrid;
    grid->setObjectName(objectName);
    grid->setView(view);
    return grid;
}

View& ExpiryList()
{
    return DM().ADOQ_mrdqtx;
}

View& DailyList()
{
    return DM().ADODS_mrtx;
}

} // namespace

TmrtxForm::TmrtxForm() : FormDialog(QStringLiteral("TmrtxForm"), QStringLiteral("每日提醒"))
{
    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("blinkingPicture"));
    picture_->setPixmap(TileIcon(QStringLiteral("醒"), QColor(0xe08a1e)).pixmap(48, 48));
    auto* strip = new QVBoxLayout;
    strip->addWidget(picture_);
    strip->addStretch(1);
    blink_ = new QTimer(this);
    blink_->setInterval(kBlinkMs);
    // Each tick flips the picture, so a full blink takes 2 x 600 = 1200 ms.
    connect(blink_, &QTimer::timeout, picture_, [this] { picture_->setVisible(!picture_->isVisible()); });

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("dailyPages"));
    // The order of the tabs matters: index 0 is read as the expiry list and 1 as the event list
    // wherever the current page is asked for.
    pages_->addTab(ListOf(&ExpiryList(), QStringLiteral("expiryGrid")), QStringLiteral("到期提醒"));
    pages_->addTab(ListOf(&DailyList(), QStringLiteral("eventGrid")), QStringLiteral("事件提醒"));

    showAtStart_ = CaptionedBox(QStringLiteral("每次软件启动显示本窗口"));
    QPushButton* sms = addButton(QStringLiteral("短信"));
    QPushButton* exportList = addButton(QStringLiteral("导出"));
    QPushButton* close = addButton(QStringLiteral("关闭"));
    connect(exportList, &QPushButton::clicked, this, &TmrtxForm::exportShownList);
    connect(sms, &QPushButton::clicked, this, [this] {
        // The sender is looked up at the click, so it may be set after construction; without one
        // the button does nothing.
        if (smsSender_)
            smsSender_(phoneNumbersShown());
    });
    connect(close, &QPushButton::clicked, this, &TmrtxForm::closeSavingSwitch);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showAtStart_);
    buttons->addStretch(1);
    buttons->addWidget(sms);
    buttons->addWidget(exportList);
    buttons->addWidget(close);

    auto* right = new QVBoxLayout;
    right->addWidget(pages_, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(strip);
    layout->addLayout(right, 1);
    resize(760, 420);
}

void TmrtxForm::ShowDailyReminderWindow()
{
    showAtStart_->setChecked(true);
    // With no expiry rows and three event rows, for example, this opens page 1.
    pages_->setCurrentIndex(ExpiryList().hasRows() ? 0 : 1);
    // The last blink of an earlier showing may have left the picture hidden, so it is shown before
    // the timer starts.
    picture_->show();
    blink_->start();
    exec();
}

QStringList TmrtxForm::phoneNumbersShown() const
{
    const View& list = pages_->currentIndex() == 0 ? ExpiryList() : DailyList();
    QStringList numbers;
    if (!list.isOpen())
        return numbers;
    // Each row adds its own number, so a member with two reminders on the page appears twice.
    for (int row = 0; row < list.rowCount(); ++row)
        if (const QString phone = TextOf(list.value(row, QStringLiteral("联系电话"))); !phone.isEmpty())
            numbers << phone;
    return numbers;
}

void TmrtxForm::exportShownList()
{
    const bool expiryPage = pages_->currentIndex() == 0;
    const QString path = ChooseSaveFile(this, QStringLiteral("导出"),
                                        expiryPage ? QStringLiteral("到期提醒.csv") : QStringLiteral("每日提醒.csv"),
                                        QStringLiteral("CSV (*.csv)"));
    // An empty path means no file was chosen, which is not reported as a failure.
    if (path.isEmpty())
        return;
    if (!ExportListCsv(expiryPage ? ExpiryList() : DailyList(), path))
        Prompter::current().tell(QStringLiteral("文件保存失败！"), MessageIcon::Error);
}

void TmrtxForm::closeSavingSwitch()
{
    // Stored before accept() ends the window; done() itself does not store the switch.
    SaveDailyReminderSwitch(DM().mainADOC, showAtStart_->isChecked());
    accept();
}

// Both accept() and reject() of a QDialog end here, so the timer and the shared views are released
// whichever one closes the window.
void TmrtxForm::done(int result)
{
    blink_->stop();
    ExpiryList().Close();
    DailyList().Close();
    FormDialog::done(result);
}

void GenerateDailyReminders()
{
    TglossdeskDMForm& dm = DM();
    // The day is read now, never kept: a program left running overnight reminds of the new day.
    const QDate today = CurrentSession().today();
    const DailyReminderRun run = MakeDailyReminderRows(dm.mainADOC, today);
    if (!run.made)
        return;
    // Told before the lists are looked at, so unreadable rows are reported even when no window
    // follows.
    if (!run.skipped.isEmpty())
        Prompter::current().tell(SkippedRowsMessage(run.skipped), MessageIcon::Warning);
    // Opened only after the rows are made, so that the list reads today's rows.
    DailyList().Open();
    ExpiryList().Open({{QStringLiteral("txsj"), today}});
    // One list with rows is enough to show the window. When both are empty done() never runs, so
    // the views are closed here instead.
    if (!DailyList().hasRows() && !ExpiryList().hasRows()) {
        DailyList().Close();
        ExpiryList().Close();
        return;
    }
    Window<TmrtxForm>().ShowDailyReminderWindow();
}
