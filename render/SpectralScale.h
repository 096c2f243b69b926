#pragma once

#include "Picture.h"

#include <cstdint>

namespace lumidrom {

// A colour packed as the window system packs it: red in bits 0-7, green in
// bits 8-15, blue in bits 16-23, bits 24-31 zero.
using ColourWord = std::uint32_t;

constexpr ColourWord colourWord(int red, int green, int blue)
{
    return static_cast<ColourWord>(red) | static_cast<ColourWord>(green) << 8
           | static_cast<ColourWord>(blue) << 16;
}

constexpr int redOf(ColourWord w)
{
    return static_cast<int>(w & 0xFFu);
}
constexpr int greenOf(ColourWord w)
{
    return static_cast<int>((w >> 8) & 0xFFu);
}
constexpr int blueOf(ColourWord w)
{
    return static_cast<int>((w >> 16) & 0xFFu);
}

// The same colour as a pixel (0xFFRRGGBB, or in the page's order: Pixel).
constexpr Pixel toRgb(ColourWord w)
{
    return pixelOf(w & 0xFFu, w >> 8 & 0xFFu, w >> 16 & 0xFFu);
}

inline constexpr ColourWord kBlack = colourWord(0, 0, 0);
inline constexpr ColourWord kWhite = colourWord(255, 255, 255);
inline constexpr ColourWord kPrismFill = 0xFFC0FFu;   // red 255, green 192, blue 255
inline constexpr ColourWord kWindowGrey = 0xF0F0F0u;  // 15790320

// The spectrum is divided into 196 steps, 0 (deep red) to 195 (violet).
inline constexpr int kSpectralSteps = 196;

// Spectral colour of step 0..195: six linear ramps laid end to end.
// Steps outside the range give black.
ColourWord spectralColour(int step);

}  // namespace lumidrom
