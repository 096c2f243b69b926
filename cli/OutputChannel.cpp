#include "OutputChannel.h"

#include "SceneFile.h"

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
    return SceneFile::writeAll(m_fd, bytes, m_error);
}

bool OutputChannel::isTerminal() const
{
    return m_fd >= 0 && ::isatty(m_fd) == 1;
}
