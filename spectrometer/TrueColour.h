#pragma once

#include "render/SpectralScale.h"

namespace lumidrom {

// CIE 1931 tristimulus values.
struct Tristimulus
{
    double x = 0;
    double y = 0;
    double z = 0;
};

// The colour matching functions of the CIE 1931 2° standard observer at the
// wavelength (nanometres): the CIE's table at every 5 nm from 380 to 780 nm,
// linearly between its rows; zero outside it. (The analytic fits of the
// functions, such as Wyman, Sloan and Shirley's of 2013, drift in the deep
// red where the functions are small: there the fit's 700 nm comes out
// orange.)
[[nodiscard]] Tristimulus colourMatching(double wavelength);

// The sRGB colour (IEC 61966-2-1) of light with the tristimulus values, at
// full brightness:
//  1. to linear sRGB with the standard's matrix (D65 white);
//  2. a colour outside the gamut has a negative channel: white is added
//     (the same amount to every channel, the smallest that leaves none
//     negative), so that it keeps its hue and loses saturation;
//  3. scaled so that its largest channel is 1 (a spectral line is shown at
//     full brightness whatever the eye's sensitivity there);
//  4. sRGB's transfer curve, each channel rounded to 0..255.
// Black for zero light.
[[nodiscard]] ColourWord srgbColour(Tristimulus light);

// The grey of the lines outside the visible light, which have no colour.
inline constexpr ColourWord kInvisibleGrey = colourWord(128, 128, 128);

// The colour of light of the wavelength: srgbColour of colourMatching at
// 380 to 780 nm, kInvisibleGrey outside.
[[nodiscard]] ColourWord trueColour(double wavelength);

}  // namespace lumidrom
