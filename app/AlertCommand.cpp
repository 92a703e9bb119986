// Alert command: the setting split into program and arguments (double quotes keep spaces), never
// run through a shell; the program is started and not waited for.
#include "app/AlertCommand.h"

#include "config/HealthSettings.h"
#include "engine/HealthConditionText.h"
#include "platform/ProgramStarter.h"

#include <QProcess>

AlertCommand::AlertCommand(const HealthSettings& settings, ProgramStarter& starter,
                           std::function<void(const QString&)> report)
    : m_settings(settings), m_starter(starter), m_report(std::move(report))
{
}

void AlertCommand::run(const ActiveCondition& active, bool began)
{
    const QString command = m_settings.alertCommand();
    // An empty setting means no alert, so nothing is started and nothing is reported.
    if (command.isEmpty())
        return;
    // splitCommand splits at whitespace but keeps double-quoted spaces, so `notify "disk full"`
    // gives two words. A setting of only spaces gives an empty list, and the method returns
    // silently.
    const QStringList argv = QProcess::splitCommand(command);
    if (argv.isEmpty())
        return;
    const Condition& condition = active.condition;
    // The condition reaches the program through environment variables, not arguments, so the
    // argument words stay exactly as configured. TRELVO_TEXT takes the began or ended wording
    // according to began.
    const QMap<QString, QString> environment{
        {QStringLiteral("TRELVO_EVENT"), began ? QStringLiteral("began") : QStringLiteral("ended")},
        {QStringLiteral("TRELVO_CONDITION"), conditionKindName(condition.kind)},
        {QStringLiteral("TRELVO_SUBJECT"), condition.subject},
        {QStringLiteral("TRELVO_REASON"), condition.reason},
        {QStringLiteral("TRELVO_DETAIL"), condition.detail},
        {QStringLiteral("TRELVO_TEXT"), began ? conditionBeganText(condition) : conditionEndedText(condition)},
        {QStringLiteral("TRELVO_SINCE"), active.since.toString(Qt::ISODate)},
    };
    // Only a failed start is reported, naming the first word. The program is not waited for, so
    // its exit status is never seen here.
    if (!m_starter.start(argv, environment))
        m_report(QStringLiteral("Alert command could not be started: ") + argv.first());
}
