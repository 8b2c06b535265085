/*
 * Brings the program up, runs the event loop and takes everything down again. The prompter is
 * installed before the database is opened, so that a failure there can be shown. The database
 * comes before the windows, and the windows are destroyed while the application and the data
 * module still exist. Errors in event handlers end in WashbayApplication, those of the start in
 * the two try blocks here; a DatabaseError in the start gives exit status 1.
 */
#include "app/startup.h"

#include "app/TLoginForm.h"
#include "app/all_windows.h"
#include "app/input_method_switch.h"
#include "app/splash.h"
#include "sms/gateway_worker.h"
#include "sms/sms_notice_connection.h"
#include "store/data_module.h"
#include "store/environment_secrets.h"
#include "store/program_settings.h"
#include "store/session.h"
#include "ui/message_box_prompter.h"
#include "ui/program_style.h"
#include "ui/qt_translation.h"
#include "ui/window_registry.h"

#include <QApplication>

namespace {

// Engine errors are not caught by the operations: they end here, the
// operation stops where it was, and the message is shown.
class WashbayApplication final : public QApplication {
public:
    using QApplication::QApplication;

    // Qt does not support exceptions passing through its event loop, so they are stopped here,
    // around the delivery of each event. After an error the event counts as not handled and the
    // loop goes on.
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const DatabaseError& error) {
            Prompter::current().tell(error.message(), MessageIcon::Error);
        } catch (const std::exception& error) {
            Prompter::current().tell(QString::fromUtf8(error.what()), MessageIcon::Error);
        }
        return false;
    }
};

} // namespace

int StartProgram(int argc, char** argv)
{
    TakeSecretsFromEnvironment();
    ChineseLocale locale;
    WashbayApplication app(argc, argv);
    locale.install();
    // A moment without any open window must not end the program, so the loop runs until it is told
    // to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallProgramStyle();
    MessageBoxPrompter prompter;
    Prompter::install(&prompter);
    ConnectSmsNotices();

    ShowSplash();
    // Declared outside the try block so that it lives until after the windows are destroyed at the
    // end.
    TglossdeskDMForm dataModule;
    try {
        dataModule.OpenDatabase(QCoreApplication::applicationDirPath());
    } catch (const DatabaseError& error) {
        CloseSplash();
        Prompter::current().tell(error.message(), MessageIcon::Error);
        return 1;
    }

    int status = 0;
    try {
        CreateAllWindows();
        Session& session = CurrentSession();
        session.InputMethodName = ProgramSettings::forProgram().ReadSetting(QStringLiteral("Input"), QString());
        ApplyInputMethod(session.InputMethodName);
        Window<TLoginForm>().show();
        status = app.exec();
    } catch (const DatabaseError& error) {
        // The login window may not have appeared yet, so the splash is closed before the message
        // is shown.
        CloseSplash();
        Prompter::current().tell(error.message(), MessageIcon::Error);
        status = 1;
    }
    // A notice still on its way is broken off: its outcome has no window left to be told in.
    BreakOffGatewayRequests();
    WindowRegistry::instance().destroyAll();
    Prompter::install(nullptr);
    return status;
}
