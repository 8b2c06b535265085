#include "report_samples/report_samples_window.h"
#include "ui/message_box_prompter.h"
#include "ui/qt_translation.h"
#include "ui/window_registry.h"

#include <QApplication>

// Opens every report layout, filled with its sample, in the program's own
// print preview; it needs no database.
int main(int argc, char** argv)
{
    ChineseLocale locale;
    QApplication app(argc, argv);
    locale.install();
    MessageBoxPrompter prompter;
    Prompter::install(&prompter);

    ReportSamplesWindow window;
    window.show();
    const int status = app.exec();
    WindowRegistry::instance().destroyAll();
    Prompter::install(nullptr);
    return status;
}
