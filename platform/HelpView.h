// Port: the help window's text viewer, which shows one paragraph of the help file.
#pragma once

#include <QStringList>

class HelpView {
public:
    virtual ~HelpView() = default;

    /// Replaces the shown text by these lines.
    virtual void setLines(const QStringList& lines) = 0;
    virtual QStringList lines() const = 0;
};
