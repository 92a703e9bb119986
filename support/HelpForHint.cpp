// ShowHelpForHint: the long part of a hint is the text after "|", or the whole hint.
#include "support/HelpForHint.h"

#include "platform/MainView.h"
#include "support/HelpReader.h"

HelpForHint::HelpForHint(MainView& view, HelpReader& reader) : m_view(view), m_reader(reader) {}

void HelpForHint::ShowHelpForHint(const QString& hint)
{
    if (!m_view.isWindowVisible(Window::Help))
        m_view.showWindow(Window::Help);
    const qsizetype bar = hint.indexOf(u'|');
    m_reader.GetParagraph(bar < 0 ? hint : hint.mid(bar + 1));
}
