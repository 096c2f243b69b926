#pragma once

#include "Picture.h"

namespace lumidrom {

// The three pictures of the light source, ready to be drawn, so that no
// picture is decoded during a redraw.
struct ScenePictures
{
    Picture bulb;   // 15 x 20, the glowing solid
    Picture tube;   // 15 x 30, the gas discharge tube
    Picture cloud;  // 99 x 93, the absorbing gas cloud
};

// The built-in pictures, read once from the compiled-in palette BMP files
// and held here for the program's run. Throws std::runtime_error when one of
// them is unreadable.
[[nodiscard]] const ScenePictures &builtInScenePictures();

// The application's icon (64 x 64).
[[nodiscard]] Picture applicationIconPicture();

}  // namespace lumidrom
