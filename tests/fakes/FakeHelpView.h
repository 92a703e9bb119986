// Help text viewer that keeps its lines and counts how often they were replaced.
#pragma once

#include "platform/HelpView.h"

class FakeHelpView : public HelpView {
public:
    void setLines(const QStringList& lines) override
    {
        m_lines = lines;
        ++m_updates;
    }
    QStringList lines() const override { return m_lines; }

    int updates() const { return m_updates; }

private:
    QStringList m_lines{QStringLiteral("Help text")};
    int m_updates = 0;
};
