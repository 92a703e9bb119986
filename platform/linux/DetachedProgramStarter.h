// Starts a program detached from Trelvo (it outlives nothing of ours and leaves no zombie).
#pragma once

#include "platform/ProgramStarter.h"

class DetachedProgramStarter : public ProgramStarter {
public:
    bool start(const QStringList& argv, const QMap<QString, QString>& environment) override;
};
