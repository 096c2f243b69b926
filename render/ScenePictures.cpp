#include "ScenePictures.h"

#include "BuiltInData.h"
#include "PaletteBitmap.h"

namespace lumidrom {

const ScenePictures &builtInScenePictures()
{
    static const Picture bulb = readPaletteBitmap(data::bulbBitmap(), "bulb.bmp");
    static const Picture tube = readPaletteBitmap(data::tubeBitmap(), "tube.bmp");
    static const Picture cloud = readPaletteBitmap(data::cloudBitmap(), "cloud.bmp");
    static const ScenePictures pictures{bulb, tube, cloud};
    return pictures;
}

Picture applicationIconPicture()
{
    return readPaletteBitmap(data::iconBitmap(), "lumidrom.bmp");
}

}  // namespace lumidrom
