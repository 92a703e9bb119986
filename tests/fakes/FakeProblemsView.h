// Problems view that keeps the lines it was last given, and how often it was given any.
#pragma once

#include "platform/ProblemsView.h"

class FakeProblemsView : public ProblemsView {
public:
    void showProblems(const QStringList& lines) override
    {
        m_lines = lines;
        ++m_updates;
    }
    const QStringList& lines() const { return m_lines; }
    int updates() const { return m_updates; }

private:
    QStringList m_lines;
    int m_updates = 0;
};
