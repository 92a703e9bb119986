// Whether the print server's printers changed: a subscription to the scheduler's printer events, read by pulling.
#pragma once

/// Subscribes on the configured server (cupsServer()) to printers and classes being added, deleted or
/// modified and to the scheduler restarting, and asks for new events one request at a time.
class CupsPrinterChanges {
public:
    CupsPrinterChanges() = default;
    /// Cancels the subscription.
    ~CupsPrinterChanges();
    CupsPrinterChanges(const CupsPrinterChanges&) = delete;
    CupsPrinterChanges& operator=(const CupsPrinterChanges&) = delete;

    /// Starts watching unless it already does; call before reading the printers, so no change between
    /// the two goes unseen. Without a subscription (the server refused one) every check reports a change.
    void watch();
    /// True when the server reported a change since watch() or the previous check, or cannot say.
    /// One request (Get-Notifications); none without a subscription.
    bool changedSinceLastCheck();

private:
    void cancel();

    int m_subscriptionId = 0;
    int m_nextSequence = 1;
};
