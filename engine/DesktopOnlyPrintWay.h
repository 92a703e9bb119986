// A way of printing that works only with a desktop session (an application's window and keystrokes):
// without one the file fails with a clear reason and stays in its folder.
#pragma once

#include "core/PrintWay.h"

#include <QSet>

class DesktopOnlyPrintWay : public PrintWay {
public:
    /// application says what the file would be handed to, e.g. "the word-processing application".
    explicit DesktopOnlyPrintWay(QString application) : m_application(std::move(application)) {}

    /// The reason is given once per file: it stays the same every cycle the file waits.
    bool print(const PrintWayJob& job, QString& message) override;

private:
    QString m_application;
    QSet<QString> m_reported;
};
