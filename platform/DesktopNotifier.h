// Port: a notification on the desktop, where the session runs a notification service.
#pragma once

#include <QString>

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;

    /// Shows summary and body; without a notification service nothing happens, and nothing waits.
    virtual void notify(const QString& summary, const QString& body) = 0;
};
