// Printer events through an "ippget" subscription on the whole server: nothing is pushed to us, we ask.
#include "platform/linux/CupsPrinterChanges.h"

#include <cups/cups.h>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// A subscription left behind by a process that died ends by itself; a lapsed one only costs one
// extra reading of the printers.
constexpr int leaseSeconds = 3600;
constexpr const char* serverUri = "ipp://localhost/";

// Job progress changes the printer's state, never the list: those events are not asked for.
constexpr const char* events[] = {"printer-added", "printer-deleted", "printer-modified", "server-started",
                                  "server-restarted"};

ipp_t* newRequest(ipp_op_t operation)
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, serverUri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

} // namespace

CupsPrinterChanges::~CupsPrinterChanges()
{
    cancel();
}

void CupsPrinterChanges::watch()
{
    if (m_subscriptionId > 0)
        return;
    ipp_t* request = newRequest(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
    ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
    ippAddStrings(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", int(std::size(events)), nullptr,
                  events);
    ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", leaseSeconds);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING) {
        if (ipp_attribute_t* id = ippFindAttribute(response, "notify-subscription-id", IPP_TAG_INTEGER))
            m_subscriptionId = ippGetInteger(id, 0);
    }
    ippDelete(response);
    m_nextSequence = 1;
}

bool CupsPrinterChanges::changedSinceLastCheck()
{
    if (m_subscriptionId <= 0)
        return true;
    ipp_t* request = newRequest(IPP_OP_GET_NOTIFICATIONS);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", m_subscriptionId);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", m_nextSequence);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    bool changed = false;
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        // The subscription lapsed or the server forgot it: nothing can be said about the printers.
        m_subscriptionId = 0;
        changed = true;
    } else {
        for (ipp_attribute_t* attr = ippFirstAttribute(response); attr; attr = ippNextAttribute(response)) {
            if (ippGetGroupTag(attr) != IPP_TAG_EVENT_NOTIFICATION || ippGetValueTag(attr) != IPP_TAG_INTEGER)
                continue;
            const char* name = ippGetName(attr);
            if (name && std::string_view(name) == "notify-sequence-number") {
                m_nextSequence = std::max(m_nextSequence, ippGetInteger(attr, 0) + 1);
                changed = true;
            }
        }
    }
    ippDelete(response);
    return changed;
}

void CupsPrinterChanges::cancel()
{
    if (m_subscriptionId <= 0)
        return;
    ipp_t* request = newRequest(IPP_OP_CANCEL_SUBSCRIPTION);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", m_subscriptionId);
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    m_subscriptionId = 0;
}
