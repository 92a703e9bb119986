// Port: the desktop shell: which application is registered for a file, and starting it with a verb.
#pragma once

#include <QString>

class Shell {
public:
    /// How the started application's window should appear.
    enum class Show { Hidden, MinimizedNoActivate };

    /// Results above this value mean the shell started what was asked.
    static constexpr int failureLimit = 32;
    /// Typical results: started, no application registered, not found, verb not supported.
    static constexpr int started = 42;
    static constexpr int noAssociation = 31;
    static constexpr int fileNotFound = 2;

    virtual ~Shell() = default;

    /// Full path of the executable registered to open the file; empty when there is none.
    virtual QString findExecutable(const QString& file) const = 0;
    /// "open" starts an executable, or the registered application with a document; "print" asks the
    /// registered application to print the document. Greater than failureLimit on success.
    virtual int execute(const QString& verb, const QString& file, Show show) = 0;
    /// The application registered for the file can be told on which printer to print it.
    virtual bool canPrintTo(const QString& file) const = 0;
    /// Asks the registered application to print the document on that printer, leaving the default
    /// printer alone. Greater than failureLimit on success; noAssociation where canPrintTo is false.
    virtual int printTo(const QString& file, const QString& printer, Show show) = 0;
};
