#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A CUPS scheduler of the test's own, serving as a real printer: its
// configuration, spool, logs and socket lie in a temporary folder, it runs as
// the current user (root or not), and while it lives CUPS_SERVER points this
// process at its socket. It is stopped when the object goes, and it ends with
// the test process should that die first, so no scheduler outlives a test run.
class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // False when this machine has no CUPS scheduler to run.
    static bool installed();
    // Empty when the scheduler answers; else what went wrong.
    const QString& failure() const { return failure_; }

    // Which papers a printer takes: those it lists, or any size besides.
    enum class Papers { AnySize, ListedOnly };

    // Adds a PDF printer (the PDF printer driver's page sizes, A4 the default)
    // whose jobs are written, as the PDF the program sent, to outputPath(name).
    // Returns false, with the failure, when CUPS refuses.
    bool addPdfQueue(const QString& name, Papers papers = Papers::AnySize);
    QString outputPath(const QString& name) const;
    // Waits until the queue has no job left to do; false after a few seconds.
    bool waitUntilIdle(const QString& name) const;

    // What an operator or a fault does to a queue: cupsreject, cupsdisable.
    bool rejectJobs(const QString& name);
    bool stopPrinter(const QString& name);

    // Stops the scheduler while CUPS_SERVER still names its socket: the print
    // service no longer answers.
    void stop();

private:
    bool run(const QString& program, const QStringList& arguments);
    void pointClientsAt(const QByteArray& server);

    QTemporaryDir dir_;
    QProcess cupsd_;
    QString failure_;
    QByteArray previousServer_;
    bool hadServer_ = false;
};
