#include "ScenePictures.h"

#include "BuiltInData.h"
#include "PaletteBitmap.h"

namespace lumidrom {

const ScenePictures &builtInScenePictures()
{
    static const ScenePictures pictures{readPaletteBitmap(data::bulbBitmap(), "bulb.bmp"),
                                        readPaletteBitmap(data::tubeBitmap(), "tube.bmp"),
                                        readPaletteBitmap(data::cloudBitmap(), "cloud.bmp")};
    return pictures;
}

Picture applicationIconPicture()
{
    return readPaletteBitmap(data::iconBitmap(), "lumidrom.bmp");
}

}  // namespace lumidrom
