/*
 * Builds a picture's file name from a kind and a substance, either from their names in a language
 * or from the kind's fixed id.
 */
#include "SceneFileName.h"

#include "catalogue/EntryNames.h"
#include "catalogue/SubstanceEntries.h"

namespace lumidrom {

std::string sceneFileName(SpectrumKind kind, std::size_t substance, Language language)
{
    // Checked before substanceName is asked for that place.
    if (substance >= substances().size())
        return {};
    return plainName(kindName(kind, language)) + "-" + plainName(substanceName(substance, language)) + ".png";
}

std::string sceneFileName(SpectrumKind kind, std::string_view entry)
{
    return std::string(kindId(kind)) + "-" + plainName(entry) + ".png";
}

}  // namespace lumidrom
