// A display counts only when it can really be opened: a stale DISPLAY of a closed session does not.
#include "app/start/RunMode.h"

#include "platform/linux/X11Connection.h"

namespace {
bool displayCanBeOpened()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    const X11Connection connection;
    return connection.display() != nullptr;
}
} // namespace

bool runsHeadless(const QStringList& arguments)
{
    if (arguments.contains(QStringLiteral("--headless")))
        return true;
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !displayCanBeOpened();
}
