#pragma once

#include <cstdint>
#include <span>

// The files of assets/ that the program carries inside itself, as the build
// compiles them in.
namespace lumidrom::data {

std::span<const std::uint8_t> bulbBitmap();     // assets/bulb.bmp
std::span<const std::uint8_t> tubeBitmap();     // assets/tube.bmp
std::span<const std::uint8_t> cloudBitmap();    // assets/cloud.bmp
std::span<const std::uint8_t> iconBitmap();     // assets/lumidrom.bmp
std::span<const std::uint8_t> sceneTextRuns();  // assets/scene-text-runs.txt

}  // namespace lumidrom::data
