/*
 * Writes bytes to a descriptor or appends them to a caller's string, which must outlive the
 * channel; a string channel keeps m_fd at -1, so both file queries answer false.
 */
#include "OutputChannel.h"

#include "SystemIo.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

OutputChannel::OutputChannel(int fd) : m_fd(fd) {}

OutputChannel::OutputChannel(std::string *buffer) : m_buffer(buffer) {}

OutputChannel OutputChannel::closed()
{
    OutputChannel channel(-1);
    channel.m_error = EBADF;
    return channel;
}

bool OutputChannel::write(std::string_view bytes)
{
    if (m_error != 0)
        return false;
    if (m_buffer) {
        m_buffer->append(bytes);
        return true;
    }
    m_error = lumidrom::io::writeAll(m_fd, bytes);
    return m_error == 0;
}

bool OutputChannel::isTerminal() const
{
    return m_fd >= 0 && ::isatty(m_fd) == 1;
}

bool OutputChannel::isSameFileAs(const std::string &path) const
{
    struct stat channel
    {
    }, named{};
    // Device and inode together identify a file, so links match too; a path stat cannot examine
    // counts as different.
    return m_fd >= 0 && ::fstat(m_fd, &channel) == 0 && ::stat(path.c_str(), &named) == 0
           && channel.st_dev == named.st_dev && channel.st_ino == named.st_ino;
}
