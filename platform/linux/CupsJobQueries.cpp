// IPP requests on the default connection (cupsServer()): Get-Job-Attributes, Get-Jobs, Cancel-Job.
#include "platform/linux/CupsJobQueries.h"

#include <cups/cups.h>

#include <memory>

namespace {

// Deleter for IppPtr, so a request or response is freed with ippDelete on every return path,
// including the early failure returns.
struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, IppDelete>;

// Sent as requested-attributes so the scheduler returns only the fields readJob stores; an
// attribute added here also needs a matching branch in readJob.
const char* const jobAttributes[] = {"job-id", "job-name", "job-originating-user-name", "time-at-creation",
                                     "job-state", "number-of-documents"};

QByteArray printerUri(const QString& printer)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.toUtf8().constData());
    return QByteArray(uri);
}

IppPtr newRequest(ipp_op_t operation, const QString& printer)
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(printer).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // Ownership passes to the IppPtr; callers release() it into cupsDoRequest, which frees the
    // request itself.
    return IppPtr(request);
}

SpoolLookup failedLookup()
{
    // cupsLastError holds the status of the last request made on this thread, so this must run
    // right after the failed cupsDoRequest.
    const ipp_status_t status = cupsLastError();
    // Only a not-found status counts as an answer; every other error, including no connection at
    // all, is reported as Unreachable.
    return status == IPP_STATUS_ERROR_NOT_FOUND ? SpoolLookup::NotFound : SpoolLookup::Unreachable;
}

SpoolJobState stateOf(int ippState)
{
    // IPP_JSTATE_PENDING and any value outside the known states fall through to Pending.
    switch (ippState) {
    case IPP_JSTATE_HELD:
        return SpoolJobState::Held;
    case IPP_JSTATE_PROCESSING:
        return SpoolJobState::Processing;
    case IPP_JSTATE_STOPPED:
        return SpoolJobState::Stopped;
    case IPP_JSTATE_CANCELED:
        return SpoolJobState::Cancelled;
    case IPP_JSTATE_ABORTED:
        return SpoolJobState::Aborted;
    case IPP_JSTATE_COMPLETED:
        return SpoolJobState::Completed;
    default:
        return SpoolJobState::Pending;
    }
}

QString textOf(ipp_attribute_t* attribute)
{
    // A missing attribute, or one without a string value, yields an empty QString rather than
    // passing a null pointer to fromUtf8.
    const char* text = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return QString::fromUtf8(text ? text : "");
}

/// The job whose attributes start at attribute (a job group of a response), up to the next group.
SpoolJob readJob(ipp_t* response, ipp_attribute_t*& attribute)
{
    // Fields whose attribute is absent keep SpoolJob's defaults. On return attribute points at the
    // first attribute after the job group, or is null, which is where the loop in jobsTitled picks
    // up the next job.
    SpoolJob job;
    for (; attribute && ippGetGroupTag(attribute) == IPP_TAG_JOB; attribute = ippNextAttribute(response)) {
        const char* name = ippGetName(attribute);
        if (!name)
            break;
        const QByteArray key(name);
        if (key == "job-id")
            job.id = ippGetInteger(attribute, 0);
        else if (key == "job-name")
            job.title = textOf(attribute);
        else if (key == "job-originating-user-name")
            job.user = textOf(attribute);
        else if (key == "time-at-creation")
            job.createdAt = QDateTime::fromSecsSinceEpoch(ippGetInteger(attribute, 0), Qt::UTC);
        else if (key == "job-state")
            job.state = stateOf(ippGetInteger(attribute, 0));
        else if (key == "number-of-documents")
            job.documents = ippGetInteger(attribute, 0);
    }
    return job;
}

} // namespace

namespace CupsJobQueries {

SpoolLookup job(const QString& printer, int id, SpoolJob& found)
{
    IppPtr request = newRequest(IPP_OP_GET_JOB_ATTRIBUTES, printer);
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(jobAttributes)), nullptr, jobAttributes);
    // cupsDoRequest frees the request, hence release(); status codes above
    // IPP_STATUS_OK_CONFLICTING are errors.
    const IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request.release(), "/"));
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return failedLookup();
    // Skips the operation group so readJob starts at the job's own attributes.
    ipp_attribute_t* attribute = ippFirstAttribute(response.get());
    while (attribute && ippGetGroupTag(attribute) != IPP_TAG_JOB)
        attribute = ippNextAttribute(response.get());
    found = readJob(response.get(), attribute);
    // A successful response without a matching job-id, for example one with no job group at all,
    // is reported as NotFound.
    return found.id == id ? SpoolLookup::Found : SpoolLookup::NotFound;
}

SpoolLookup jobsTitled(const QString& printer, const QString& title, const QDateTime& since,
                       QList<SpoolJob>& found)
{
    found.clear();
    IppPtr request = newRequest(IPP_OP_GET_JOBS, printer);
    // which-jobs "all" includes completed and cancelled jobs still in the scheduler's history, and
    // my-jobs limits the list to jobs of requesting-user-name, the cupsUser() that newRequest set.
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddBoolean(request.get(), IPP_TAG_OPERATION, "my-jobs", 1);
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(jobAttributes)), nullptr, jobAttributes);
    const IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request.release(), "/"));
    // A not-found status becomes Found with found left empty; any other failure is Unreachable.
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return failedLookup() == SpoolLookup::NotFound ? SpoolLookup::Found : SpoolLookup::Unreachable;
    ipp_attribute_t* attribute = ippFirstAttribute(response.get());
    // readJob advances attribute past each job group while other attributes are stepped over here,
    // so each attribute is visited once.
    while (attribute) {
        if (ippGetGroupTag(attribute) != IPP_TAG_JOB) {
            attribute = ippNextAttribute(response.get());
            continue;
        }
        const SpoolJob job = readJob(response.get(), attribute);
        // time-at-creation holds whole seconds while since may carry milliseconds: with since at
        // 12:00:00.700, a job created at 12:00:00 is compared with 11:59:59.700 and kept. Jobs
        // without a positive id are dropped.
        if (job.id > 0 && job.title == title && job.createdAt >= since.addSecs(-1))
            found.append(job);
    }
    // Sorted by ascending job id, whatever order the scheduler listed them in.
    std::sort(found.begin(), found.end(), [](const SpoolJob& a, const SpoolJob& b) { return a.id < b.id; });
    return SpoolLookup::Found;
}

bool cancel(const QString& printer, int id)
{
    IppPtr request = newRequest(IPP_OP_CANCEL_JOB, printer);
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    // Cancel-Job is posted to the "/jobs/" resource; true only when a response came back with a
    // success status.
    const IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request.release(), "/jobs/"));
    return response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

} // namespace CupsJobQueries
