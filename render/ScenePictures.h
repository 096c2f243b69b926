#pragma once

#include <QImage>

namespace lumidrom {

// The three pictures of the light source, ready to be drawn (32 bits a pixel),
// so that no picture is decoded during a redraw.
struct ScenePictures
{
    QImage bulb;   // 15 x 20, the glowing solid
    QImage tube;   // 15 x 30, the gas discharge tube
    QImage cloud;  // 99 x 93, the absorbing gas cloud
};

// The pictures as stored (with their palettes), from the built-in resources.
QImage storedBulbPicture();
QImage storedTubePicture();
QImage storedCloudPicture();
QImage applicationIconPicture();

// The built-in pictures converted for drawing.
ScenePictures builtInScenePictures();

} // namespace lumidrom
