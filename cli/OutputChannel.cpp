#include "OutputChannel.h"

#include "SystemIo.h"

#include <cerrno>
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
