// Program starter that records every start instead of running anything.
#pragma once

#include "platform/ProgramStarter.h"

#include <vector>

class FakeProgramStarter : public ProgramStarter {
public:
    struct Start {
        QStringList argv;
        QMap<QString, QString> environment;
    };

    // Every start is recorded, failing ones too; failStart only changes the returned result.
    bool start(const QStringList& argv, const QMap<QString, QString>& environment) override
    {
        m_starts.push_back({argv, environment});
        return !failStart;
    }

    const std::vector<Start>& starts() const { return m_starts; }
    // Set by a test to make each following start report failure.
    bool failStart = false;

private:
    std::vector<Start> m_starts;
};
