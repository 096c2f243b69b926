/*
 * Sends bytes to a file descriptor or appends them to a string; after the first error every later
 * write fails at once.
 */
#include "OutputChannel.h"

#include <cerrno>
#include <unistd.h>

OutputChannel::OutputChannel(int fd) : m_fd(fd) {}

OutputChannel::OutputChannel(std::string *buffer) : m_buffer(buffer) {}

bool OutputChannel::write(std::string_view bytes)
{
    if (m_error != 0)
        return false;
    if (m_buffer) {
        m_buffer->append(bytes);
        return true;
    }
    // A call may take only part of the bytes: if 4 of 10 are written, the other 6 go into the next
    // round.
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OutputChannel::isTerminal() const
{
    return m_fd >= 0 && ::isatty(m_fd) == 1;
}
