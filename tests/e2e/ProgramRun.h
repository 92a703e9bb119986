// Waiting on the real program, which runs in real time, and reading what it leaves behind.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QProcess;

/// Polls condition until it holds; false once timeoutMs have passed. The bound only decides how long
/// a broken build takes to fail.
bool waitFor(const std::function<bool()>& condition, int timeoutMs);

/// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

/// Sends the program SIGTERM; true when it ended within ten seconds.
bool terminateProgram(QProcess& process);
