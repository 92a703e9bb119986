// An application-wide event filter on mouse moves; only a change of hint is reported.
#include "platform/qt/HintTracker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

HintTracker::HintTracker(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

HintTracker::~HintTracker()
{
    qApp->removeEventFilter(this);
}

QString HintTracker::longHintOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QString hint = widget->property(hintProperty).toString();
        if (!hint.isEmpty())
            return hint.section(QLatin1Char('|'), -1);
        if (widget->isWindow())
            break;
    }
    return {};
}

bool HintTracker::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a widget puts its hint in place; leaving one hands back to its parent. Leaving a
    // window leaves no hint.
    if (watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Enter)
            setHint(longHintOf(widget));
        else if (event->type() == QEvent::Leave)
            setHint(widget->isWindow() ? QString() : longHintOf(widget->parentWidget()));
    }
    return QObject::eventFilter(watched, event);
}

void HintTracker::setHint(const QString& hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    Q_EMIT hintChanged(m_hint);
}
