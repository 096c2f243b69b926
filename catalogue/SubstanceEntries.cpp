/*
 * Holds the fixed table of substances and answers lookups by id, by section text and by language.
 * A substance is known elsewhere by its place in this table, so lookups return that index and the
 * name and order functions take or give it. Names come from the message table under a key built
 * from the id, and compile-time checks tie the two tables together.
 */
#include "SubstanceEntries.h"

#include "text/Messages.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

namespace lumidrom {

namespace {

// The one table of the substances: id and catalogue section, in the order of
// the German list.
// clang-format off
constexpr auto kEntries = std::to_array<SubstanceEntry>({
    {"festkoerper", " Festkörper"},
    {"aluminium", "Aluminium"},
    {"argon", "Argon"},
    {"barium", "Barium"},
    {"cadmium", "Cadmium"},
    {"calzium", "Calzium"},
    {"chlor", "Chlor"},
    {"chrom", "Chrom"},
    {"cobalt", "Cobalt"},
    {"eisen", "Eisen"},
    {"fraunhofer", "Fraunhofer-Linien"},
    {"h-he", "H+He"},
    {"helium-i", "Helium I"},
    {"helium-ii", "Helium II"},
    {"indium", "Indium"},
    {"kalium", "Kalium"},
    {"krypton", "Krypton"},
    {"kupfer", "Kupfer"},
    {"lithium", "Lithium"},
    {"magnesium", "Magnesium"},
    {"magnesium-i", "Magnesium I"},
    {"magnesium-iii", "Magnesium III"},
    {"mangan", "Mangan"},
    {"molybdaen-vi", "Molybdän VI"},
    {"natrium", "Natrium"},
    {"neon", "Neon"},
    {"nickel", "Nickel"},
    {"quecksilber", "Quecksilber"},
    {"sauerstoff", "Sauerstoff"},
    {"sauerstoff-ii", "Sauerstoff II"},
    {"scandium-ii", "Scandium II"},
    {"scandium-iii", "Scandium III"},
    {"schwefel", "Schwefel"},
    {"schwefel-ii", "Schwefel II"},
    {"schwefel-iii", "Schwefel III"},
    {"silber", "Silber"},
    {"stickstoff", "Stickstoff"},
    {"strontium", "Strontium"},
    {"thallium", "Thallium"},
    {"wasserstoff", "Wasserstoff"},
    {"zink", "Zink"},
});
// clang-format on

static_assert(kEntries.size() == kSubstanceEntryCount, "the substance list holds 41 entries");
// substanceOrder leaves the first place out of its sort, so it relies on the solid standing here.
static_assert(kEntries.front().section == " Festkörper", "the glowing solid comes first");

// Built at compile time from kEntries, so place i means the same substance in both arrays and the
// spans handed out stay valid for the whole run.
constexpr auto kEntryTexts = [] {
    std::array<std::string_view, kEntries.size()> texts{};
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        texts[i] = kEntries[i].section;
    return texts;
}();

// Every substance has its name in the message table.
constexpr bool everySubstanceNamed()
{
    // Compares lengths first: "substance." has 10 characters, so "argon" needs an id of 15 whose
    // rest after the prefix is "argon".
    for (const SubstanceEntry& entry : kEntries) {
        bool found = false;
        for (const Message& message : allMessages())
            found = found
                    || (message.id.size() == entry.id.size() + 10 && message.id.starts_with("substance.")
                        && message.id.substr(10) == entry.id);
        if (!found)
            return false;
    }
    return true;
}
// Adding an entry to kEntries without its message stops the build here, instead of leaving an
// empty name in the lists.
static_assert(everySubstanceNamed(), "a substance lacks its name (\"substance.<id>\") in the message table");

}  // namespace

std::span<const SubstanceEntry> substances()
{
    return kEntries;
}

std::span<const std::string_view> substanceEntryTexts()
{
    return kEntryTexts;
}

// Compares exactly, byte for byte; forgiving matches are left to substanceFromName.
std::optional<std::size_t> substanceFromId(std::string_view id)
{
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (kEntries[i].id == id)
            return i;
    return std::nullopt;
}

// The solid's section is found only with its leading space.
std::optional<std::size_t> substanceFromSection(std::string_view section)
{
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (kEntries[i].section == section)
            return i;
    return std::nullopt;
}

std::string_view substanceName(std::size_t substance, Language language)
{
    // A place beyond the table gives an empty name rather than reading past the end.
    if (substance >= kEntries.size())
        return {};
    const std::optional<MessageId> message = messageFromId("substance." + std::string(kEntries[substance].id));
    return message ? text(*message, language) : std::string_view{};
}

std::vector<std::size_t> substanceOrder(Language language)
{
    std::vector<std::size_t> order(kEntries.size());
    // Starts from the table order 0, 1, 2, ...; the stable sort keeps that order for equal names.
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Lower-case ASCII letters compare as their capitals do; the bytes of
    // other letters keep their order.
    const auto folded = [language](std::size_t substance) {
        // Works on a copy, made anew for each comparison. Bytes above ASCII sort after all ASCII
        // letters, so "ä" comes behind "z".
        std::string name(substanceName(substance, language));
        for (char &c : name)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return name;
    };
    // The solid stays first in every language; the rest by their names.
    std::stable_sort(order.begin() + 1, order.end(),
                     [&](std::size_t a, std::size_t b) { return folded(a) < folded(b); });
    return order;
}

}  // namespace lumidrom
