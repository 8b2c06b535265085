/*
 * Runs a CUPS scheduler for one test out of a temporary folder. The constructor writes the
 * configuration, starts cupsd, points CUPS clients at its socket and polls until it answers; a
 * step that fails leaves its reason in failure_ and ends the constructor early. Queues are then
 * set up and changed by CUPS's own command line programs through run(), which find the scheduler
 * by the CUPS_SERVER they inherit, while waitUntilIdle asks through the client library. The
 * destructor stops the scheduler first and then puts the caller's CUPS_SERVER back.
 */
#include "private_cups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>

#include <signal.h>
#include <sys/prctl.h>

namespace {

// Bounds each wait on cupsd by itself: for its process to start, for its first answer, and for its
// exit after each signal in stop().
constexpr int kStartMs = 5000;
constexpr int kCommandMs = 5000;
// The PDF printer driver's description of its printer, served by a filter
// that passes the PDF through: its own backend refuses to run without root.
const QString kPdfDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");
// A PPD filter line gives the type taken in, a cost and the program; this one takes PDF as it
// comes.
const QByteArray kPassThroughFilter = "*cupsFilter: \"application/pdf 0 gziptoany\"\n";

// CUPS's programs live in sbin, which a normal user's PATH may leave out.
QString CupsProgram(const QString& name)
{
    // The user's PATH wins over the sbin folders. The result is empty when neither has the
    // program, which is what installed() tests.
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                           : found;
}

bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // Comparing the count makes a short write a failure as well as a refused open.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

bool PrivateCups::installed()
{
    return !CupsProgram(QStringLiteral("cupsd")).isEmpty();
}

PrivateCups::PrivateCups()
{
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
    // whether it was set is kept apart for the destructor.
    hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    previousServer_ = qgetenv("CUPS_SERVER");
    const QString root = dir_.path();
    const QString socket = root + QStringLiteral("/cups.sock");
    // Filters of a scheduler started by root run as the lp user, who must reach the spool.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                    | QFileDevice::ExeOther);
    // The folders that cups-files.conf names below.
    for (const char* sub : {"spool", "cache", "state", "log", "tmp"})
        QDir(root).mkdir(QString::fromLatin1(sub));
    const QByteArray r = root.toUtf8();
    const bool written
        = WriteFile(root + QStringLiteral("/cupsd.conf"),
                    "Listen " + socket.toUtf8() + "\n"
                    "LogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
       && WriteFile(root + QStringLiteral("/cups-files.conf"),
                    "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nCacheDir " + r + "/cache\nStateDir " + r
                        + "/state\nTempDir " + r + "/tmp\nAccessLog " + r + "/log/access_log\nErrorLog " + r
                        + "/log/error_log\nPageLog " + r + "/log/page_log\nPrintcap " + r
                        + "/printcap\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nFileDevice Yes\n");
    // A Unix socket's path must fit a field of about 108 bytes, so its UTF-8 length is checked
    // here. "/cups.sock" takes 10 bytes, so a root of 90 bytes still passes and one of 91 fails.
    if (!written || socket.toUtf8().size() > 100) {
        failure_ = QStringLiteral("cannot prepare the scheduler's folder ") + root;
        return;
    }

    cupsd_.setProgram(CupsProgram(QStringLiteral("cupsd")));
    // With -f cupsd stays in the foreground, so cupsd_ is the scheduler itself and its state and
    // signals are the real ones.
    cupsd_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                         QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    cupsd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Should the test process die, the scheduler goes with it.
    cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    cupsd_.start();
    if (!cupsd_.waitForStarted(kStartMs)) {
        failure_ = QStringLiteral("cupsd does not start: ") + cupsd_.errorString();
        return;
    }
    // Must come before the polling below: lpstat inherits CUPS_SERVER and would otherwise ask
    // another scheduler.
    pointClientsAt(socket.toUtf8());
    QElapsedTimer clock;
    clock.start();
    // The socket is looked for first, so lpstat runs only once there is something to connect to.
    // The time limit is checked between tries, so a slow lpstat can stretch the wait past
    // kStartMs.
    while (!QFileInfo::exists(socket) || !run(CupsProgram(QStringLiteral("lpstat")), {QStringLiteral("-r")})) {
        if (cupsd_.state() != QProcess::Running || clock.elapsed() > kStartMs) {
            failure_ = QStringLiteral("cupsd does not answer on ") + socket + QStringLiteral("; see ") + root
                     + QStringLiteral("/log/error_log");
            // Keeps the folder after the object is gone, so the error_log named in the message can
            // still be read.
            dir_.setAutoRemove(false);
            return;
        }
        QThread::msleep(20);
    }
    // Tries of lpstat that failed along the way left their text here, and an empty failure_ means
    // success.
    failure_.clear();
}

PrivateCups::~PrivateCups()
{
    // Comes before dir_ is destroyed with the other members, so cupsd is not writing into a folder
    // being removed.
    stop();
    if (hadServer_)
        qputenv("CUPS_SERVER", previousServer_);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

void PrivateCups::pointClientsAt(const QByteArray& server)
{
    qputenv("CUPS_SERVER", server);
    // The client library keeps the server it first used; this makes it read CUPS_SERVER again.
    cupsSetServer(nullptr);
}

void PrivateCups::stop()
{
    // Lets a test call stop() itself and the destructor call it again.
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    cupsd_.terminate();
    // A scheduler that ignores SIGTERM for kStartMs is killed; the second wait collects the ended
    // process.
    if (!cupsd_.waitForFinished(kStartMs)) {
        cupsd_.kill();
        cupsd_.waitForFinished(kStartMs);
    }
}

bool PrivateCups::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // waitForFinished is also false when the program could not start, as with the empty name
    // CupsProgram gives for a missing one. The exit status is checked before the code because a
    // crashed process has no meaningful exit code. A program still running after kCommandMs is
    // killed when process is destroyed.
    const bool done = process.waitForFinished(kCommandMs) && process.exitStatus() == QProcess::NormalExit
                   && process.exitCode() == 0;
    if (!done) {
        // cupsd answers lpadmin's deprecation notice on stdout too; only a failure keeps what was said.
        failure_ = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                 + QString::fromLocal8Bit(process.readAll()).trimmed();
    }
    return done;
}

QString PrivateCups::outputPath(const QString& name) const
{
    return dir_.filePath(name + QStringLiteral(".pdf"));
}

bool PrivateCups::addPdfQueue(const QString& name, Papers papers)
{
    QFile driver(kPdfDriver);
    if (!driver.open(QIODevice::ReadOnly)) {
        failure_ = QStringLiteral("no PDF printer driver at ") + kPdfDriver;
        return false;
    }
    QByteArray ppd = driver.readAll();
    if (papers == Papers::ListedOnly) {
        // The paragraph that lets the printer take sizes of any measure.
        const qsizetype from = ppd.indexOf("*VariablePaperSize");
        // The cut runs to the blank line after the last *ParamCustomPageSize and leaves that blank
        // line in place. With from at 1200 and to at 1650, 450 bytes go.
        const qsizetype to = ppd.indexOf("\n\n", ppd.lastIndexOf("*ParamCustomPageSize"));
        // to is -1 when no blank line is found, so the second test covers that case too.
        if (from < 0 || to < from) {
            failure_ = QStringLiteral("the PDF printer driver has no custom sizes to take out");
            return false;
        }
        ppd.remove(from, to - from);
    }
    // Changes only the copy in memory; the installed driver file is opened for reading alone.
    ppd.insert(ppd.indexOf("*LanguageLevel"), kPassThroughFilter);
    const QString ppdPath = dir_.filePath(name + QStringLiteral(".ppd"));
    if (!WriteFile(ppdPath, ppd)) {
        failure_ = QStringLiteral("cannot write ") + ppdPath;
        return false;
    }
    return run(CupsProgram(QStringLiteral("lpadmin")),
               {QStringLiteral("-p"), name, QStringLiteral("-v"), QStringLiteral("file://") + outputPath(name),
                QStringLiteral("-P"), ppdPath, QStringLiteral("-E")});
}

bool PrivateCups::waitUntilIdle(const QString& name) const
{
    QElapsedTimer clock;
    clock.start();
    const QByteArray queue = name.toUtf8();
    while (clock.elapsed() < kCommandMs) {
        cups_job_t* jobs = nullptr;
        // The 0 asks for the jobs of all users, not just this one's. An error gives -1, which is
        // not taken for idle: the loop tries again until the time is up.
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active == 0)
            return true;
        QThread::msleep(20);
    }
    return false;
}

bool PrivateCups::rejectJobs(const QString& name)
{
    // The queue refuses new jobs from here on, while those it already holds still print.
    return run(CupsProgram(QStringLiteral("cupsreject")), {name});
}

bool PrivateCups::stopPrinter(const QString& name)
{
    // The queue still accepts jobs but holds them, so waitUntilIdle runs out of time once one is
    // waiting.
    return run(CupsProgram(QStringLiteral("cupsdisable")), {name});
}
