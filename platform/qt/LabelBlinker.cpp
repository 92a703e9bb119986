// A timer flips between the text and blank while the label is shown; hidden, it shows the text again.
#include "platform/qt/LabelBlinker.h"

#include <QEvent>
#include <QLabel>

LabelBlinker::LabelBlinker(QLabel& label, int onMs, int offMs)
    : QObject(&label), m_label(label), m_baseStyle(label.styleSheet()), m_onMs(onMs), m_offMs(offMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LabelBlinker::toggle);
    m_label.installEventFilter(this);
    if (!m_label.isHidden())
        m_timer.start(m_onMs);
}

bool LabelBlinker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_label) {
        if (event->type() == QEvent::ShowToParent) {
            showText(true);
            m_timer.start(m_onMs);
        } else if (event->type() == QEvent::HideToParent) {
            m_timer.stop();
            showText(true);
        }
    }
    return QObject::eventFilter(watched, event);
}

void LabelBlinker::showText(bool shown)
{
    m_textShown = shown;
    // Transparent text keeps the label's size and visibility: only the drawing blinks.
    m_label.setStyleSheet(shown ? m_baseStyle : m_baseStyle + QStringLiteral(" color: transparent;"));
}

void LabelBlinker::toggle()
{
    showText(!m_textShown);
    m_timer.start(m_textShown ? m_onMs : m_offMs);
}
