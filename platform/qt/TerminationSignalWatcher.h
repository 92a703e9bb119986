// Turns SIGTERM and SIGINT into a Qt signal on the GUI thread, so the program can end as by Quit,
// and SIGHUP into a request to read the settings again.
#pragma once

#include <QObject>
#include <QSocketNotifier>

class TerminationSignalWatcher : public QObject {
    Q_OBJECT

public:
    enum class HangUp { Default, Reload };

    /// One per process: installs the handlers until it is destroyed. SIGHUP keeps its default action
    /// (the end of the process) unless hangUp asks for reloads.
    explicit TerminationSignalWatcher(HangUp hangUp = HangUp::Default, QObject* parent = nullptr);
    ~TerminationSignalWatcher() override;

    /// A SIGTERM or SIGINT arrived at this process, whether or not its Qt signal has been delivered yet:
    /// waits look at this so they end at once, also where no events are dispatched.
    static bool terminationSignalled();

Q_SIGNALS:
    void terminationRequested(int signalNumber);
    /// SIGHUP: read the settings and folder records again.
    void reloadRequested();

private:
    void readSignal();

    HangUp m_hangUp;

    QSocketNotifier* m_notifier = nullptr;
};
