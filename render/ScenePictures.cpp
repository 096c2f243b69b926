/*
 * Decodes the compiled-in palette bitmaps into pictures and can fill the black word in the cloud
 * from its surroundings. The light source's pictures are decoded once and handed out by reference,
 * the icon anew at each call.
 */
#include "ScenePictures.h"

#include "BuiltInData.h"
#include "PaletteBitmap.h"
#include "SpectralScale.h"

namespace lumidrom {

const ScenePictures &builtInScenePictures()
{
    // If a bitmap cannot be read, the exception leaves the static uninitialised, and the next call
    // tries again.
    static const ScenePictures pictures{readPaletteBitmap(data::bulbBitmap(), "bulb.bmp"),
                                        readPaletteBitmap(data::tubeBitmap(), "tube.bmp"),
                                        readPaletteBitmap(data::cloudBitmap(), "cloud.bmp")};
    return pictures;
}

Picture cloudWithoutWord(const Picture &cloud)
{
    constexpr Pixel kBlackPixel = toRgb(kBlack);
    constexpr Pixel kWhitePixel = toRgb(kWhite);
    Picture plain = cloud;
    const int width = cloud.width();
    for (int y = 0; y < cloud.height(); ++y) {
        // Each row is read and written whole, without a check for each pixel.
        const std::span<const Pixel> from = cloud.row(y);
        // Colours are read from the original and written to the copy, so a filled pixel is never a
        // source for its neighbours.
        const std::span<Pixel> to = plain.row(y);
        const auto at = [&](int x) { return from[static_cast<std::size_t>(x)]; };
        for (int x = 0; x < width; ++x) {
            if (at(x) != kBlackPixel)
                continue;
            Pixel colour = kWhitePixel;
            // At equal distance the left pixel wins. With black at 10 to 13, pixel 11 takes the
            // colour of 9, pixel 12 that of 14.
            for (int distance = 2; distance < width; distance += 2) {
                if (x - distance >= 0 && at(x - distance) != kBlackPixel) {
                    colour = at(x - distance);
                    break;
                }
                if (x + distance < width && at(x + distance) != kBlackPixel) {
                    colour = at(x + distance);
                    break;
                }
            }
            to[static_cast<std::size_t>(x)] = colour;
        }
    }
    return plain;
}

Picture applicationIconPicture()
{
    return readPaletteBitmap(data::iconBitmap(), "lumidrom.bmp");
}

}  // namespace lumidrom
