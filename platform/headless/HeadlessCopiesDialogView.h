// The copies dialog without a window: never shown, it only keeps what the settings store for it
// (its place and its countdown box), so a run without a display saves them unchanged.
#pragma once

#include "platform/CopiesDialogView.h"

#include <QtGlobal>

class HeadlessCopiesDialogView : public CopiesDialogView {
public:
    void show() override {}
    void hide() override {}
    bool isVisible() const override { return false; }
    QRect geometry() const override { return m_geometry; }
    void setGeometry(const QRect& geometry) override { m_geometry = geometry; }
    void setFile(const QString&, const QString&) override {}
    void setCountdownText(const QString& text) override { m_countdownText = text; }
    QString countdownText() const override { return m_countdownText; }
    bool isCountdownEnabled() const override { return m_countdownEnabled; }
    void setCountdownEnabled(bool enabled) override { m_countdownEnabled = enabled; }
    int copies() const override { return m_copies; }
    void setCopies(int copies) override { m_copies = qBound(1, copies, 99); }
    void setTimerRunning(bool) override {}
    bool isTimerRunning() const override { return false; }
    bool loadPreview(const QString&) override { return false; }
    void clearPreview() override {}
    void setAbortButtonTop(int) override {}
    void setWarningTop(int) override {}

private:
    QRect m_geometry;
    QString m_countdownText;
    bool m_countdownEnabled = true;
    int m_copies = 1;
};
