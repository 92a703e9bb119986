// A print file held through a file descriptor; closed when destroyed.
#pragma once

#include "platform/FileSystem.h"

class FdPrintFile : public OpenPrintFile {
public:
    /// Takes over fd.
    explicit FdPrintFile(int fd);
    ~FdPrintFile() override;
    FdPrintFile(const FdPrintFile&) = delete;
    FdPrintFile& operator=(const FdPrintFile&) = delete;

    qint64 read(char* data, qint64 size) override;
    bool seekToStart() override;

private:
    int m_fd;
};
