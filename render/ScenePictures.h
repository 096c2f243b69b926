#pragma once

#include "Picture.h"

namespace lumidrom {

// The three pictures of the light source, ready to be drawn, so that no
// picture is decoded during a redraw; they belong to whoever holds them.
struct ScenePictures
{
    const Picture &bulb;   // 15 x 20, the glowing solid
    const Picture &tube;   // 15 x 30, the gas discharge tube
    const Picture &cloud;  // 99 x 93, the absorbing gas cloud
};

// The built-in pictures, read once from the compiled-in palette BMP files.
// Throws std::runtime_error when one of them is unreadable.
const ScenePictures &builtInScenePictures();

// The application's icon (64 x 64).
Picture applicationIconPicture();

}  // namespace lumidrom
