#pragma once

#include "Messages.h"

#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace lumidrom {

// What fills a place of a failure's message: a text as it is (a number, a
// file's name), or another message, put into the same language (a reason).
using MessageArgument = std::variant<std::string, MessageId>;

// A failure the core reports to the user: the message and what fills its
// places, so that a front end shows it in the user's language
// (text(language)). what() is the German text, for those that show what()
// as it is.
class MessageError : public std::runtime_error
{
public:
    MessageError(MessageId message, std::vector<MessageArgument> arguments);

    [[nodiscard]] MessageId message() const { return m_message; }
    [[nodiscard]] std::span<const MessageArgument> arguments() const { return m_arguments; }

    // The message in the language with its places filled.
    [[nodiscard]] std::string text(Language language) const;

private:
    MessageId m_message;
    std::vector<MessageArgument> m_arguments;
};

// The message with its places filled by the arguments, a message among them
// put into the same language.
[[nodiscard]] std::string formatArguments(MessageId message, Language language,
                                          std::span<const MessageArgument> arguments);

}  // namespace lumidrom
