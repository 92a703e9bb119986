// Port: starts a program of the operator's choice and does not wait for it.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;

    /// argv[0] is the program, the rest its arguments, passed as they are (no shell). The program sees
    /// our environment plus these variables. False when it could not be started.
    virtual bool start(const QStringList& argv, const QMap<QString, QString>& environment) = 0;
};
