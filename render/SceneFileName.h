#pragma once

#include "SpectrumKind.h"
#include "text/Language.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lumidrom {

// The file name of a scene's picture, the same in every front end that saves
// one: the kind's and the substance's names in the language, each in its
// plain form (plainName), joined by "-". German: "emission-natrium.png",
// "absorption-fraunhofer-linien.png", "kontinuum-festkoerper.png"; English:
// "emission-sodium.png". Empty for a substance outside the list.
[[nodiscard]] std::string sceneFileName(SpectrumKind kind, std::size_t substance,
                                        Language language = Language::German);

// The German file name for a list entry's German text (or any other name):
// "emission-natrium.png", "absorption-molybdaen-vi.png".
[[nodiscard]] std::string sceneFileName(SpectrumKind kind, std::string_view entry);

}  // namespace lumidrom
