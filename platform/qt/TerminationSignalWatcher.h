// Turns SIGTERM and SIGINT into a Qt signal on the GUI thread, so the program can end as by Quit.
#pragma once

#include <QObject>
#include <QSocketNotifier>

class TerminationSignalWatcher : public QObject {
    Q_OBJECT

public:
    /// One per process: installs the handlers until it is destroyed.
    explicit TerminationSignalWatcher(QObject* parent = nullptr);
    ~TerminationSignalWatcher() override;

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};
