// Records every event the main window raises, as readable lines ("clicked CB3").
#pragma once

#include "platform/MainViewEvents.h"

#include <QStringList>

#include <functional>

class RecordingEvents : public MainViewEvents {
public:
    void timerTick() override { record(QStringLiteral("timerTick")); }
    void clicked(Control control) override { record(QStringLiteral("clicked ") + controlName(control)); }
    void mouseUp(Control control) override { record(QStringLiteral("mouseUp ") + controlName(control)); }
    void changed(Control control) override { record(QStringLiteral("changed ") + controlName(control)); }
    void keyReleased(Control control) override { record(QStringLiteral("keyReleased ") + controlName(control)); }
    void itemPicked(Control list) override { record(QStringLiteral("itemPicked ") + controlName(list)); }
    void tabChanged() override { record(QStringLiteral("tabChanged")); }
    void trayLeftClick() override { record(QStringLiteral("trayLeftClick")); }
    void hintChanged(const QString& hint) override { record(QStringLiteral("hintChanged ") + hint); }

    /// Runs after each event is recorded, to look at the window as the handler would.
    std::function<void(const QString&)> onEvent;
    QStringList events;

private:
    void record(const QString& line)
    {
        events.append(line);
        if (onEvent)
            onEvent(line);
    }
};
