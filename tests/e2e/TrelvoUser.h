// A user of their own for the real program: home, configuration, runtime directory and start directory.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

class QProcess;

/// Everything lives under one temporary directory: "home", "config", "runtime" (private, as a login
/// session's is) and "start", the directory the program starts in.
class TrelvoUser {
public:
    /// moreDirectories: further directories to create below the root, such as a print folder.
    explicit TrelvoUser(std::initializer_list<const char*> moreDirectories = {});

    bool isValid() const { return m_root.isValid(); }
    QString path(const QString& sub) const;
    QString settingsFile() const;
    /// The start directory with its trailing separator, as the program names it.
    QString startDirectory() const;

    /// The environment of a start; display as given (empty: none at all).
    QProcessEnvironment environment(const QString& display = {}) const;

    /// Starts the program in the start directory.
    void start(QProcess& process, const QString& display = {}) const;
    void start(QProcess& process, const QProcessEnvironment& environment) const;

private:
    QTemporaryDir m_root;
};
