// Told of every step of one copy's hand-over to the spooler, so that each step can be journalled.
#pragma once

class CopyHandOver {
public:
    virtual ~CopyHandOver() = default;

    /// Before anything of a copy is sent; false when that cannot be recorded: nothing is sent then.
    virtual bool beginCopy() = 0;
    /// The spooler named the copy's job; its document is still arriving.
    virtual void jobNamed(int jobId) = 0;
    /// The spooler has the whole document: it prints without us.
    virtual void copyAccepted(int jobId) = 0;
    /// The copy did not reach the spooler whole; what arrived was cancelled.
    virtual void copyFailed() = 0;
};
