// The journal, claims and ledger of one instance, named once and kept in its data directory.
#include "app/start/ExactlyOnceParts.h"

#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <QUuid>

namespace {

/// This instance's name among those sharing a base directory: kept in the data directory, so a
/// restart finds its own claims again.
QString instanceName(const QString& dataDirectory)
{
    QFile file(dataDirectory + QStringLiteral("Trelvo.instance"));
    if (file.open(QIODevice::ReadOnly)) {
        const QString name = QString::fromUtf8(file.readAll()).trimmed();
        if (!name.isEmpty())
            return name;
    }
    const QString name = QSysInfo::machineHostName() + QLatin1Char('-') +
                         QUuid::createUuid().toString(QUuid::Id128).left(12);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(name.toUtf8());
    return name;
}

/// How long another instance's heartbeat must stand still before its claims are taken over.
qint64 claimTakeOverMs()
{
    constexpr int defaultSeconds = 120;
    const int seconds = QSettings().value(QStringLiteral("ClaimTakeOverSeconds"), defaultSeconds).toInt();
    return qint64(seconds > 0 ? seconds : defaultSeconds) * 1000;
}

} // namespace

ExactlyOnceParts::ExactlyOnceParts(const QString& dataDirectory, Clock& clock, Spooler& spooler)
    : journal(dataDirectory + QStringLiteral("Trelvo.journal")),
      claims(claimFiles, clock, instanceName(dataDirectory), claimTakeOverMs()),
      ledger(journal, claims, identities, spooler, clock)
{
}
