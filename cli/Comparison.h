#pragma once

#include "render/Picture.h"
#include "spectrometer/SpectrometerPicture.h"
#include "text/Language.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Spectra compared for a worksheet as the spectrometer shows them: one to
// four strips on one axis, drawn by the spectrometer's core into a picture
// of a fixed size, without cursor and without a hidden name.
//
// A strip is written "kind:substance" ("absorption:natrium") or as the
// substance alone, which means Absorption for the Fraunhofer lines and
// Emission for every other substance; kinds and substances go by their ids
// or their names in any language, as with --kind and --substance. The range
// is "from-to" in nanometres ("580-600", "588,5-590.5"), within what the
// spectrometer's axis reaches and at least its narrowest range wide.
class Comparison
{
public:
    // The size of the picture, in pixels.
    static constexpr int kWidth = 1200;
    static constexpr int kHeight = 600;

    struct Parsed;
    // The strips given as a list joined by commas, and the range where one
    // is given (else the visible light); or the reason why they are wrong,
    // in the language.
    [[nodiscard]] static Parsed parse(std::string_view strips, const std::optional<std::string> &range,
                                      lumidrom::Language language);

    [[nodiscard]] const std::vector<lumidrom::Strip> &strips() const { return m_strips; }
    [[nodiscard]] lumidrom::WavelengthRange range() const { return m_range; }

    // The spectrometer's view of the strips, its texts and numbers in the
    // language (decimal comma in German, decimal point in English, whatever
    // the machine's region), so that a picture is the same on every machine.
    [[nodiscard]] lumidrom::SpectrometerView view(lumidrom::Language language) const;
    [[nodiscard]] lumidrom::Picture picture(lumidrom::Language language) const;

    // The decimal separator the tool writes the view's numbers with.
    [[nodiscard]] static std::string_view decimalSeparator(lumidrom::Language language);

private:
    std::vector<lumidrom::Strip> m_strips;
    lumidrom::WavelengthRange m_range;
};

struct [[nodiscard]] Comparison::Parsed
{
    std::optional<Comparison> comparison;
    std::string mistake;  // when comparison is empty
};
