#include "ScenePictures.h"

#include "BuiltInData.h"
#include "PaletteBitmap.h"
#include "SpectralScale.h"

namespace lumidrom {

const ScenePictures &builtInScenePictures()
{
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
    for (int y = 0; y < cloud.height(); ++y) {
        for (int x = 0; x < cloud.width(); ++x) {
            if (cloud.pixel(x, y) != kBlackPixel)
                continue;
            Pixel colour = kWhitePixel;
            for (int distance = 2; distance < cloud.width(); distance += 2) {
                if (x - distance >= 0 && cloud.pixel(x - distance, y) != kBlackPixel) {
                    colour = cloud.pixel(x - distance, y);
                    break;
                }
                if (x + distance < cloud.width() && cloud.pixel(x + distance, y) != kBlackPixel) {
                    colour = cloud.pixel(x + distance, y);
                    break;
                }
            }
            plain.setPixel(x, y, colour);
        }
    }
    return plain;
}

Picture applicationIconPicture()
{
    return readPaletteBitmap(data::iconBitmap(), "lumidrom.bmp");
}

}  // namespace lumidrom
