// Copies dialog as plain state; its countdown timer ticks in the virtual time of a FakeClock.
#pragma once

#include "platform/CopiesDialogView.h"

class CopiesDialogEvents;
class FakeClock;

class FakeCopiesDialogView : public CopiesDialogView {
public:
    // Ticks are scheduled on this clock and capture this view, so both must outlive any pending
    // tick.
    explicit FakeCopiesDialogView(FakeClock& clock) : m_clock(clock) {}

    // May stay null. Every action then changes only the fake's own state.
    void setEvents(CopiesDialogEvents* events) { m_events = events; }

    void show() override { m_visible = true; }
    void hide() override { m_visible = false; }
    bool isVisible() const override { return m_visible; }
    QRect geometry() const override { return m_geometry; }
    void setGeometry(const QRect& geometry) override { m_geometry = geometry; }
    void setFile(const QString& name, const QString& folder) override
    {
        m_fileName = name;
        m_folder = folder;
    }
    void setCountdownText(const QString& text) override { m_countdownText = text; }
    QString countdownText() const override { return m_countdownText; }
    bool isCountdownEnabled() const override { return m_countdownEnabled; }
    void setCountdownEnabled(bool enabled) override { m_countdownEnabled = enabled; }
    int copies() const override { return m_copies; }
    void setCopies(int copies) override;
    void setTimerRunning(bool running) override;
    bool isTimerRunning() const override { return m_timerRunning; }
    bool loadPreview(const QString& path) override;
    void clearPreview() override { m_preview.clear(); }
    void setAbortButtonTop(int top) override { m_abortButtonTop = top; }
    void setWarningTop(int top) override { m_warningTop = top; }

    // The operator's actions, raising the events a real dialog raises.
    void clickCountdown();
    // The dialog is hidden before the events are told, so a handler already sees it as not
    // visible.
    void clickCloseBox();
    // Changes no state of its own; only the events hear of it.
    void clickAbort();
    // Keeps the position, changes only the size, and lets the events place the bottom controls.
    void resize(int width, int height);

    QString preview() const { return m_preview; }
    QString fileName() const { return m_fileName; }
    QString folder() const { return m_folder; }
    int abortButtonTop() const { return m_abortButtonTop; }
    int warningTop() const { return m_warningTop; }
    int ticks() const { return m_ticks; }

private:
    void scheduleTick();

    FakeClock& m_clock;
    CopiesDialogEvents* m_events = nullptr;
    bool m_visible = false;
    // The starting geometry, kept until setGeometry or resize changes it.
    QRect m_geometry{284, 507, 570, 317};
    QString m_countdownText;
    QString m_fileName;
    QString m_folder;
    // The countdown starts enabled. clickCountdown flips it before telling the events.
    bool m_countdownEnabled = true;
    int m_copies = 1;
    bool m_timerRunning = false;
    /// A restarted timer forgets the ticks it had scheduled.
    int m_timerGeneration = 0;
    // Counts the ticks that fired, across every run of the timer.
    int m_ticks = 0;
    QString m_preview;
    int m_abortButtonTop = 0;
    int m_warningTop = 0;
};
