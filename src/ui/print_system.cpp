/*
 * Asks CUPS about a printer and its jobs and turns the answers into a message for the operator.
 * The queries each open a connection of their own through Connect() and report failure by
 * returning default values, not by an error. PrintProblem() asks nothing itself: it compares the
 * job number noted before a job was handed over with what was read afterwards. LatestPrintJob()
 * therefore has to run once before the handover and once after.
 */
#include "ui/print_system.h"

#include <cups/cups.h>

#include <memory>

namespace {

constexpr int kConnectMs = 3000;
constexpr double kAnswerSeconds = 5;

struct CloseHttp {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, CloseHttp>;

struct DeleteIpp {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Answer = std::unique_ptr<ipp_t, DeleteIpp>;

// A connection of its own, so that a print system that does not answer costs
// seconds at most and the default connection Qt uses is left alone.
Connection Connect()
{
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMs,
                                 nullptr));
    // With no callback to extend the wait, a request that gets no data within this time fails.
    if (http)
        httpSetTimeout(http.get(), kAnswerSeconds, nullptr, nullptr);
    return http;
}

QByteArray QueueName(const QString& printer)
{
    // "Office/draft" gives "Office"; a name without a slash is kept whole.
    return printer.section(QLatin1Char('/'), 0, 0).toUtf8();
}

PrintJobState JobState(ipp_jstate_t state)
{
    switch (state) {
    case IPP_JSTATE_PENDING:
        break;
    case IPP_JSTATE_HELD:
        return PrintJobState::Held;
    case IPP_JSTATE_PROCESSING:
        return PrintJobState::Printing;
    case IPP_JSTATE_STOPPED:
        return PrintJobState::Stopped;
    case IPP_JSTATE_CANCELED:
        return PrintJobState::Cancelled;
    case IPP_JSTATE_ABORTED:
        return PrintJobState::Aborted;
    case IPP_JSTATE_COMPLETED:
        return PrintJobState::Completed;
    }
    // Pending jobs end here, and so does a state number outside the listed ones.
    return PrintJobState::Waiting;
}

} // namespace

bool PrintServiceAnswers()
{
    return Connect() != nullptr;
}

PrinterState ReadPrinterState(const QString& printer)
{
    PrinterState state;
    const Connection http = Connect();
    if (!http)
        return state;
    char uri[HTTP_MAX_URI];
    // The URI coding escapes characters in the queue name that may not stand in a URI.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     QueueName(printer).constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    // cupsDoRequest frees the request, so just the answer needs an owner here.
    const Answer answer(cupsDoRequest(http.get(), request, "/"));
    if (!answer)
        return state;
    state.serviceAnswers = true;
    // Successful IPP status codes are the lowest ones. "Not found", 0x0406, lies above this limit
    // and leaves known false while serviceAnswers is already true.
    if (ippGetStatusCode(answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return state;
    state.known = true;
    if (ipp_attribute_t* printerState = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM))
        state.stopped = ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* accepting = ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.acceptingJobs = ippGetBoolean(accepting, 0);
    return state;
}

PrintJob LatestPrintJob(const QString& printer)
{
    PrintJob latest;
    const Connection http = Connect();
    if (!http)
        return latest;
    cups_job_t* jobs = nullptr;
    // The 1 limits the list to the user's own jobs. On failure the count is -1, so the loop is
    // skipped and id 0 is returned.
    const int count = cupsGetJobs2(http.get(), &jobs, QueueName(printer).constData(), 1, CUPS_WHICHJOBS_ALL);
    // CUPS numbers its jobs upwards, so the highest id is the newest job, whatever order the list
    // has.
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > latest.id)
            latest = PrintJob{jobs[i].id, JobState(jobs[i].state)};
    cupsFreeJobs(count, jobs);
    return latest;
}

std::optional<QString> PrintProblem(const QString& printer, int jobBefore, const PrinterState& after,
                                    const PrintJob& jobAfter)
{
    if (!after.serviceAnswers)
        return kPrintServiceSilentMessage;
    if (!after.known)
        return kPrinterGoneMessage.arg(printer);
    // With 41 before, a newest job 42 is the one just handed over; 41 again means that no new job
    // is visible.
    const bool handedOver = jobAfter.id > jobBefore;
    if (!handedOver) {
        // A print system that keeps no finished jobs can have printed it already:
        // only a printer that refuses jobs tells that it was not taken.
        return after.acceptingJobs ? std::nullopt : std::optional(kPrinterRejectsJobsMessage.arg(printer));
    }
    switch (jobAfter.state) {
    case PrintJobState::Cancelled:
    case PrintJobState::Aborted:
        return kPrintJobCancelledMessage.arg(printer);
    case PrintJobState::Held:
        return kPrintJobHeldMessage.arg(printer);
    case PrintJobState::Stopped:
        return kPrinterStoppedMessage.arg(printer);
    case PrintJobState::Waiting:
    case PrintJobState::Printing:
    case PrintJobState::Completed:
        break;
    }
    // A job can still read as waiting while its printer is stopped, so the printer's own state is
    // looked at too.
    if (after.stopped)
        return kPrinterStoppedMessage.arg(printer);
    return std::nullopt;
}
