// CUPS queue states: printer-state, printer-is-accepting-jobs, printer-state-reasons and -message.
#include "platform/linux/CupsQueueStates.h"

#include <cups/cups.h>

#include <memory>

namespace {
struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPointer = std::unique_ptr<ipp_t, IppDeleter>;
} // namespace

std::optional<QueueState> CupsQueueStates::stateOf(const QString& queue) const
{
    // Limits the response to the four attributes read below.
    static const char* const requested[] = {"printer-state", "printer-is-accepting-jobs", "printer-state-reasons",
                                            "printer-state-message"};
    char uri[HTTP_MAX_URI];
    const QByteArray name = queue.toUtf8();
    // A URI that cannot be assembled, such as a name too long for HTTP_MAX_URI, gives none without
    // sending anything.
    if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                         "/printers/%s", name.constData()) != HTTP_URI_STATUS_OK)
        return std::nullopt;
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(requested)), nullptr, requested);
    // cupsDoRequest frees the request, so only the response is owned here.
    const IppPointer response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    // The status is read from the response itself rather than from cupsLastError; values above
    // IPP_STATUS_OK_CONFLICTING are errors.
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING)
        return std::nullopt;

    // An attribute missing from the response, or sent with another value tag, leaves the matching
    // field at QueueState's default.
    QueueState state;
    if (ipp_attribute_t* attribute = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        state.stopped = ippGetInteger(attribute, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* attribute = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.acceptingJobs = ippGetBoolean(attribute, 0) != 0;
    if (ipp_attribute_t* attribute = ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD)) {
        for (int i = 0; i < ippGetCount(attribute); ++i) {
            const QString reason = QString::fromUtf8(ippGetString(attribute, i, nullptr));
            // The keyword "none" means there are no reasons, so a queue reporting only it ends
            // with an empty list.
            if (reason != QLatin1StringView("none"))
                state.reasons << reason;
        }
    }
    if (ipp_attribute_t* attribute = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT))
        state.message = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
    return state;
}
