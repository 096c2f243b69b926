#pragma once

#include "text/Language.h"

#include <string>
#include <string_view>
#include <utility>

// What the tool's output channels, scene files and messages share: the
// checked write loop, one owner for a descriptor, the texts of the
// system's error numbers, and what the user gave quoted as the messages
// quote it.
namespace lumidrom::io {

// Writes all the bytes to the descriptor, going on after interruptions and
// partial writes. Gives 0, or the error number of the failed write (a write
// that takes nothing counts as a full disk).
[[nodiscard]] int writeAll(int fd, std::string_view bytes);

// An open descriptor and its one owner: closed when the owner goes.
class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(UniqueFd &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;
    ~UniqueFd() { reset(); }

    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }
    // Closes the descriptor; gives 0 or the error number of close().
    int reset();

private:
    int m_fd = -1;
};

// The text for a system error number in the language, as a whole phrase
// ("Verzeichnis existiert nicht").
std::string errorText(int error, Language language = Language::German);

// What the user gave (a name, a path, an argument) in the language's
// quotation marks, as the messages quote it: „a.png“, “a.png”. As GNU tools quote, nothing in
// it can break the message: control characters are written as escapes
// (\n, \t, \033), bytes that are not UTF-8 as \377, a backslash as \\; a text
// of more than kQuotedLength characters keeps its beginning and its end with
// "…" between them.
inline constexpr std::size_t kQuotedLength = 120;
std::string quotedName(std::string_view name, Language language = Language::German);

}  // namespace lumidrom::io
