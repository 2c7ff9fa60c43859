/*
 * Writes whole buffers to the standard descriptors with the system call itself, so each error is
 * seen at once. WriteOutput can return BrokenPipe only if IgnoreBrokenPipeSignal ran earlier; by
 * default the signal would end the process first.
 */
#include "cli/output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace cli {

namespace {

// -1 and errno, or 0.
int writeAll(int fd, const char *data, std::size_t size)
{
    // A write may take only part of the bytes, so the rest is sent again from where it stopped; an
    // interrupted call is repeated.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        data += n;
        size -= std::size_t(n);
    }
    return 0;
}

} // namespace

void IgnoreBrokenPipeSignal() { std::signal(SIGPIPE, SIG_IGN); }

WriteResult WriteOutput(const char *data, std::size_t size)
{
    if (writeAll(STDOUT_FILENO, data, size) == 0)
        return WriteResult::Written;
    if (errno == EPIPE)
        return WriteResult::BrokenPipe;
    const std::string message =
        std::string("cuadrix: no se pudo escribir la salida: ") + std::strerror(errno) + "\n";
    WriteError(message.data(), message.size());
    return WriteResult::Failed;
}

void WriteError(const char *data, std::size_t size) { (void)writeAll(STDERR_FILENO, data, size); }

} // namespace cli
