// Desktop notifications through the session bus service org.freedesktop.Notifications.
#pragma once

#include "platform/DesktopNotifier.h"

class DBusDesktopNotifier : public DesktopNotifier {
public:
    /// Sends without waiting for an answer; without a session bus or a notification service it does nothing.
    void notify(const QString& summary, const QString& body) override;
};
