// D-Bus notifications: the Notify call sent as a message whose reply nobody waits for.
#include "platform/qt/DBusDesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
// Milliseconds a notification stays; -1 lets the server decide.
constexpr int serverDecidesTimeout = -1;
} // namespace

void DBusDesktopNotifier::notify(const QString& summary, const QString& body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return;
    // An activatable but not running service counts as absent: starting one could take seconds.
    if (!bus.interface()->isServiceRegistered(service).value())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/Notifications"), service,
                                                       QStringLiteral("Notify"));
    call << QStringLiteral("Trelvo") << 0u << QStringLiteral("printer") << summary << body << QStringList() << QVariantMap()
         << serverDecidesTimeout;
    call.setAutoStartService(false);
    bus.send(call);
}
