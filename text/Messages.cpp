/*
 * Looks up messages by an id known at run time and fills the numbered places of their texts.
 * counted() picks one of two messages and passes it to format(), which fetches the text in the
 * language and leaves the filling to fillPlaces(). No state is kept between calls.
 */
#include "Messages.h"

namespace lumidrom {

std::optional<MessageId> messageFromId(std::string_view id)
{
    if (const std::optional<std::size_t> index = detail::messageIndex(id))
        return MessageId(*index);
    return std::nullopt;
}

std::string format(MessageId message, Language language, std::initializer_list<std::string_view> arguments)
{
    return fillPlaces(text(message, language), {arguments.begin(), arguments.size()});
}

std::string fillPlaces(std::string_view pattern, std::span<const std::string_view> arguments)
{
    std::string result;
    result.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A place is exactly three characters, so i + 2 must still lie inside the pattern; "{0}",
        // "{12}" or a lone brace is copied unchanged.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9'
            && pattern[i + 2] == '}') {
            const auto place = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (place < arguments.size())
                result += arguments[place];
            // Together with the loop's ++i this passes all three characters.
            i += 2;
            continue;
        }
        result += pattern[i];
    }
    return result;
}

std::string counted(MessageId one, MessageId other, Language language, long long count,
                    std::initializer_list<std::string_view> arguments)
{
    return format(pluralForm(language, count) == PluralForm::One ? one : other, language, arguments);
}

}  // namespace lumidrom
