/*
 * Formats messages in a chosen language; MessageError keeps the id and arguments, so text() can
 * format them anew in another.
 */
#include "MessageError.h"

namespace lumidrom {

std::string formatArguments(MessageId message, Language language, std::span<const MessageArgument> arguments)
{
    // Views only; the strings stay in arguments.
    std::vector<std::string_view> texts;
    texts.reserve(arguments.size());
    for (const MessageArgument &argument : arguments) {
        if (const auto *reason = std::get_if<MessageId>(&argument))
            texts.push_back(lumidrom::text(*reason, language));
        else
            texts.push_back(std::get<std::string>(argument));
    }
    return fillPlaces(lumidrom::text(message, language), texts);
}

// The base is initialised first, so arguments are read for what() before the last initialiser
// moves them.
MessageError::MessageError(MessageId message, std::vector<MessageArgument> arguments)
    : std::runtime_error(formatArguments(message, Language::German, arguments))
    , m_message(message)
    , m_arguments(std::move(arguments))
{
}

std::string MessageError::text(Language language) const
{
    return formatArguments(m_message, language, m_arguments);
}

}  // namespace lumidrom
