// Port: where the window shows the conditions that need a person (a list, the tray's tip and colour).
#pragma once

#include <QStringList>

class ProblemsView {
public:
    virtual ~ProblemsView() = default;

    /// One line per condition that holds now, oldest first; empty when all is well.
    virtual void showProblems(const QStringList& lines) = 0;
};
