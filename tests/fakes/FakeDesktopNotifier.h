// Desktop notifier that keeps every notification as "summary: body".
#pragma once

#include "platform/DesktopNotifier.h"

#include <QStringList>

class FakeDesktopNotifier : public DesktopNotifier {
public:
    void notify(const QString& summary, const QString& body) override
    {
        m_notifications << summary + QStringLiteral(": ") + body;
    }
    const QStringList& notifications() const { return m_notifications; }

private:
    QStringList m_notifications;
};
