// The PDF goes to CUPS unrasterised; page selection, fitting and turning are job options for its filters.
#include "platform/pdfhandler/CupsPdfJob.h"

#include "platform/network/IppJobName.h"

#include <QFile>

#include <cups/cups.h>

#include <array>
#include <memory>

namespace {

struct DestDeleter {
    // cupsGetNamedDest yields a single destination, so it is freed as a list of one.
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

// Owns the array that cupsAddOption grows. Copying is deleted so the array is freed exactly once.
class JobOptions {
public:
    JobOptions() = default;
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    ~JobOptions() { cupsFreeOptions(m_count, m_options); }

    void add(const char* name, const QByteArray& value)
    {
        // cupsAddOption may reallocate the array and returns the new count, so both members are
        // updated together.
        m_count = cupsAddOption(name, value.constData(), m_count, &m_options);
    }
    int count() const { return m_count; }
    cups_option_t* options() const { return m_options; }

private:
    int m_count = 0;
    cups_option_t* m_options = nullptr;
};

bool isSuccess(ipp_status_t status)
{
    // IPP success codes all lie at or below successful-ok-events-complete, so every successful-ok
    // variant counts as success.
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

bool sendDocument(cups_dest_t* dest, cups_dinfo_t* info, int jobId, const QByteArray& name, QFile& file)
{
    // The final argument 1 marks this document as the job's last one. HTTP_STATUS_CONTINUE means
    // CUPS is ready for the data.
    if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, jobId, name.constData(), CUPS_FORMAT_PDF, 0, nullptr,
                              1) != HTTP_STATUS_CONTINUE)
        return false;
    // The file stays open between jobs, and an earlier print left its position at the end, so
    // reading starts again from the beginning.
    bool complete = file.seek(0);
    std::array<char, 65536> buffer{};
    while (complete) {
        const qint64 read = file.read(buffer.data(), buffer.size());
        // A read of 0 is end of file. A read of -1 (an error) ends the loop with complete false.
        if (read == 0)
            break;
        complete = read > 0 && cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.data(), static_cast<size_t>(read)) ==
                                   HTTP_STATUS_CONTINUE;
    }
    // The request is always finished, so the connection stays usable for the cancel and later jobs.
    const ipp_status_t status = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info);
    // A read error, a write error or a failed IPP status all make the job fail, and the caller
    // then cancels it.
    return complete && isSuccess(status);
}

} // namespace

bool CupsPdfJob::send(const QString& printerName, QFile& file, int firstPage, int lastPage,
                      const PdfPrintOptions& options)
{
    const QByteArray printer = printerName.toUtf8();
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.constData(), nullptr));
    if (!dest)
        return false;
    const std::unique_ptr<cups_dinfo_t, DestInfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return false;

    JobOptions jobOptions;
    // For example, firstPage 2 and lastPage 5 give "2-5".
    jobOptions.add("page-ranges", QByteArray::number(firstPage) + '-' + QByteArray::number(lastPage));
    if (options.fitToPaper) {
        // Both the standard IPP attribute and the CUPS filter option are set.
        jobOptions.add("print-scaling", "fit");
        jobOptions.add("fit-to-page", "true");
    }
    // The option is sent only to turn rotation off; otherwise the filter's own default applies.
    if (!options.autoRotateCentre)
        jobOptions.add("pdftopdfAutoRotate", "false");

    const QByteArray name = ippJobName(options.title);
    int jobId = 0;
    const ipp_status_t created = cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &jobId,
                                                   name.constData(), jobOptions.count(), jobOptions.options());
    // Without a positive id there is no job to send the document to or to cancel.
    if (!isSuccess(created) || jobId <= 0)
        return false;
    if (sendDocument(dest.get(), info.get(), jobId, name, file))
        return true;
    // Cancelling keeps a job with an incomplete document from staying in the queue.
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), jobId);
    return false;
}
