// ShowHelpForHint: the help window follows the hint of the control under the mouse.
#pragma once

#include <QString>

class HelpReader;
class MainView;

class HelpForHint {
public:
    HelpForHint(MainView& view, HelpReader& reader);

    /// Runs on every change of the application's hint, an empty one included: shows the help window
    /// when it is hidden and asks for the paragraph named by the hint's long part.
    void ShowHelpForHint(const QString& hint);

private:
    MainView& m_view;
    HelpReader& m_reader;
};
