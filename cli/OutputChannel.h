#pragma once

#include <string>
#include <string_view>

// Where lumidrom-render's output and messages go: a file descriptor (standard
// output, standard error) or, for tests, a string. Every write is checked;
// after a failure the channel stays failed and keeps the error number.
class OutputChannel
{
public:
    explicit OutputChannel(int fd);
    explicit OutputChannel(std::string *buffer);
    // A standard descriptor that was closed when the tool started: every
    // write fails with EBADF.
    static OutputChannel closed();

    [[nodiscard]] bool write(std::string_view bytes);
    bool failed() const { return m_error != 0; }
    int error() const { return m_error; }
    // Whether the channel is a terminal (no picture is written to one).
    bool isTerminal() const;
    // Whether the path names the very file the channel writes to, as
    // /dev/stdout or /proc/self/fd/1 name standard output.
    bool isSameFileAs(const std::string &path) const;

private:
    int m_fd = -1;
    std::string *m_buffer = nullptr;
    int m_error = 0;
};
