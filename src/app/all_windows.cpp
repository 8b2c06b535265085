/*
 * Creates the program's windows at start-up and makes the links between windows that work
 * together. Each Window<T>() call is made for its effect of creating the window; where a result is
 * used, it is to load settings, connect a signal or hand over a callback. The main window loads
 * its settings and lists before the remaining lines run. The callbacks capture nothing and look up
 * windows, session and data module when they are called.
 */
#include "app/all_windows.h"

#include "app/TLoginForm.h"
#include "app/TchangemmForm.h"
#include "app/TczszForm.h"
#include "app/TgzrysingleForm.h"
#include "app/TmainForm.h"
#include "app/TreloginForm.h"
#include "app/TsrfForm.h"
#include "app/TuserinfoForm.h"
#include "app/sms_startup.h"
#include "goods/TspjthForm.h"
#include "goods/TsplbForm.h"
#include "goods/TspszForm.h"
#include "maintenance/TbackupForm.h"
#include "maintenance/TrestoreForm.h"
#include "maintenance/TselctdirectoryForm.h"
#include "maintenance/TsjqlForm.h"
#include "maintenance/TsjysForm.h"
#include "maintenance/TysgcForm.h"
#include "members/TczkdjForm.h"
#include "members/TgjcxForm.h"
#include "members/ThyhkForm.h"
#include "members/ThyjcczForm.h"
#include "members/ThykxxForm.h"
#include "members/ThykzzForm.h"
#include "members/ThymmForm.h"
#include "members/ThyxfForm.h"
#include "members/ThyxxForm.h"
#include "members/TjcxfForm.h"
#include "members/TyhfsForm.h"
#include "members/member_photo.h"
#include "points/TdhspForm.h"
#include "points/TxzdhspForm.h"
#include "reminders/TdqtxForm.h"
#include "reminders/TdqtxszForm.h"
#include "reminders/TmrtxForm.h"
#include "reminders/TtxnrForm.h"
#include "reminders/TtxnrglForm.h"
#include "sales/TgzdForm.h"
#include "sales/ThythForm.h"
#include "sales/TlhjzForm.h"
#include "sales/TtcszForm.h"
#include "sales/TxfcsForm.h"
#include "sales/TxgdjForm.h"
#include "sales/TxjjzForm.h"
#include "sales/TxztkfsForm.h"
#include "sales/TxzxfspForm.h"
#include "sales/TygtcForm.h"
#include "sales/TzdydjForm.h"
#include "sales/TzjhyxfForm.h"
#include "sms/TfsdxForm.h"
#include "staff/TygszForm.h"
#include "statistics/CardRangeStatisticsForm.h"
#include "statistics/ThyqktjForm.h"
#include "statistics/ThyxftjForm.h"
#include "statistics/TkcsptjForm.h"
#include "statistics/TspxftjForm.h"
#include "statistics/TtjbbForm.h"
#include "statistics/TygtctjForm.h"
#include "statistics/TzhtjForm.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/program_settings.h"
#include "store/session.h"
#include "ui/TVelaPreview.h"
#include "ui/window_registry.h"

void CreateAllWindows()
{
    // Stays first: this is the principal window, the one TmainForm::ExitProgram closes to end the
    // program.
    Window<TLoginForm>();
    // Constructing the main window already asks for the restore, compaction and clearing windows,
    // because its menus connect to their signals. LoadStartupSettings then fills the session's SMS
    // state, before the signature handler below can use it.
    Window<TmainForm>().LoadStartupSettings();
    Window<TtjbbForm>();
    Window<TuserinfoForm>();
    Window<TchangemmForm>();
    Window<TreloginForm>();
    Window<TczszForm>();
    Window<TgzrysingleForm>();
    Window<TczkdjForm>();
    Window<TyhfsForm>();
    Window<ThyxxForm>();
    Window<TjcxfForm>();
    Window<ThyjcczForm>();
    Window<MemberPhotoForm>();
    Window<TgjcxForm>();
    Window<TsplbForm>();
    Window<TdhspForm>();
    Window<TspszForm>();
    Window<TspjthForm>();
    Window<TygszForm>();
    Window<ThymmForm>();
    Window<ThyxfForm>();
    Window<ThykxxForm>();
    Window<ThykzzForm>();
    Window<ThyhkForm>();
    Window<TsrfForm>();
    // No context object is given, so the connection lasts as long as the SMS window. Running this
    // function twice would connect the handler twice.
    QObject::connect(&Window<TfsdxForm>(), &TfsdxForm::signatureEntered, [](const QString& signature) {
        KeepSmsSignature(CurrentSession().Sms, ProgramSettings::forProgram(), signature);
    });
    Window<TxfcsForm>();
    // Some windows have no header named after them: TxfcssForm, TdhslForm, ThycztjForm and
    // TdhsptjForm come in through other headers included above.
    Window<TxfcssForm>();
    Window<TxzdhspForm>();
    Window<TdhslForm>();
    // The counter: the bill and the windows it opens.
    Window<TzjhyxfForm>();
    Window<TxzxfspForm>();
    Window<TzdydjForm>();
    Window<TxgdjForm>();
    Window<TygtcForm>();
    Window<TtcszForm>();
    Window<TxjjzForm>();
    Window<TlhjzForm>();
    Window<TgzdForm>();
    // Taking sales back: the return and the refund method.
    Window<ThythForm>();
    Window<TxztkfsForm>();
    Window<TVelaPreview>();
    Window<ThyqktjForm>();
    Window<ThyxftjForm>();
    Window<ThycztjForm>();
    Window<TdhsptjForm>();
    Window<TkcsptjForm>();
    Window<TspxftjForm>();
    Window<TzhtjForm>();
    Window<TygtctjForm>();
    Window<TbackupForm>();
    Window<TselctdirectoryForm>();
    // This window and the next two were already requested by the main window's constructor; their
    // lines here keep the list complete.
    Window<TrestoreForm>();
    Window<TsjysForm>();
    Window<TsjqlForm>();
    Window<TysgcForm>();
    // "短信" of the daily reminders: the SMS window with the members' numbers.
    Window<TmrtxForm>().setSmsSender([](const QStringList& numbers) { Window<TfsdxForm>().OpenSmsWindow(numbers); });
    Window<TdqtxszForm>();
    Window<TdqtxForm>();
    Window<TtxnrForm>();
    Window<TtxnrglForm>();
    // The member window's expiry page keeps its reminders through the reminder editor.
    Window<ThyxxForm>().setExpiryReminderEditor([](const QString& card, std::optional<qint64> reminder) {
        // The optional reminder id is passed through unchanged, also when it is empty. The last
        // argument lets the editor have the expiry list reopened, so that the member window can
        // show what was changed.
        Window<TdqtxszForm>().Open(card, reminder, [] { DM().ADOQ_hydqtx.Reopen(); });
    });
}
