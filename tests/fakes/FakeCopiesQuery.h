// The copies dialog in virtual time: shown, it answers after a set delay with the copies and abort choice.
#pragma once

#include "engine/CopiesQuery.h"

#include <QStringList>

#include <functional>

class FakeClock;

class FakeCopiesQuery : public CopiesQuery {
public:
    explicit FakeCopiesQuery(FakeClock& clock) : m_clock(clock) {}

    void show(int seconds, int copies) override;
    void setFile(const QString& path) override { shownFile = path; }
    void loadPreview(const QString& path) override;
    bool isVisible() const override { return m_visible; }
    bool abortJob() const override { return m_abortJob; }
    void clearAbortJob() override { m_abortJob = false; }
    int copies() const override { return m_copies; }

    /// How the operator answers the next showings: after answerAfterMs, with these copies (0 keeps
    /// the shown number) or the abort button.
    qint64 answerAfterMs = 0;
    int answerCopies = 0;
    bool answerAbort = false;

    int shownSeconds = -1;
    QString shownFile;
    int shownCopies = -1;
    int showings = 0;
    /// Virtual time at which the dialog closed.
    qint64 closedAtMs = -1;
    QStringList previews;
    /// Runs while a preview loads (e.g. another program starts writing the file).
    std::function<void()> onLoadPreview;

private:
    FakeClock& m_clock;
    bool m_visible = false;
    bool m_abortJob = false;
    int m_copies = 1;
};
