// Detached start: fork and exec of the argv list as given; only the start is waited for.
#include "platform/linux/DetachedProgramStarter.h"

#include <QProcess>
#include <QProcessEnvironment>

bool DetachedProgramStarter::start(const QStringList& argv, const QMap<QString, QString>& environment)
{
    if (argv.isEmpty())
        return false;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (auto variable = environment.cbegin(); variable != environment.cend(); ++variable)
        variables.insert(variable.key(), variable.value());
    QProcess process;
    process.setProgram(argv.first());
    process.setArguments(argv.mid(1));
    process.setProcessEnvironment(variables);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}
