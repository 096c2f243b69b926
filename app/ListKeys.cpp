/*
 * Looks up a Qt key code in a small constant table and yields nothing for a key that is not in it.
 */
#include "ListKeys.h"

#include <Qt>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The table holds bare key codes without modifiers, so a caller that must tell Ctrl+Left from Left
// has to check the modifiers itself, as RadioGroupKeys does.
constexpr std::array kListKeys{
    std::pair{Qt::Key_Up, lumidrom::ListKey::Up},         std::pair{Qt::Key_Down, lumidrom::ListKey::Down},
    std::pair{Qt::Key_Left, lumidrom::ListKey::Left},     std::pair{Qt::Key_Right, lumidrom::ListKey::Right},
    std::pair{Qt::Key_PageUp, lumidrom::ListKey::PageUp}, std::pair{Qt::Key_PageDown, lumidrom::ListKey::PageDown},
    std::pair{Qt::Key_Home, lumidrom::ListKey::Home},     std::pair{Qt::Key_End, lumidrom::ListKey::End},
    std::pair{Qt::Key_Backspace, lumidrom::ListKey::Backspace},
};

}  // namespace

std::optional<lumidrom::ListKey> listKeyOf(int qtKey)
{
    const auto *found = std::find_if(kListKeys.begin(), kListKeys.end(),
                                     [qtKey](const auto &entry) { return entry.first == qtKey; });
    if (found == kListKeys.end())
        return std::nullopt;
    return found->second;
}
