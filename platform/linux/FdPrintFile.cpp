// Reads and seeks through the descriptor the completeness test opened, so a renamed path cannot swap the file.
#include "platform/linux/FdPrintFile.h"

#include <cerrno>
#include <unistd.h>

FdPrintFile::FdPrintFile(int fd) : m_fd(fd) {}

FdPrintFile::~FdPrintFile()
{
    ::close(m_fd);
}

qint64 FdPrintFile::read(char* data, qint64 size)
{
    // Only the end of the file may give a short chunk, so reads are repeated until it is full.
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::read(m_fd, data + done, static_cast<size_t>(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

bool FdPrintFile::seekToStart()
{
    return ::lseek(m_fd, 0, SEEK_SET) == 0;
}
