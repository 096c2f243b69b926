#pragma once

#include "Geometry.h"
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

// Where the gas cloud's picture holds its German word "Gaswolke": the box
// of the word's letters, in the picture's own coordinates.
inline constexpr Rect kCloudWord{{8, 8}, {70, 18}};

// The gas cloud without its word, for the languages that write theirs over
// it: each black pixel (the word's letters, the only black of the picture)
// takes the colour of the nearest pixel of its row at an even distance that
// is not black, so that the cloud's two-colour dither runs on through the
// letters; white where the row has none.
[[nodiscard]] Picture cloudWithoutWord(const Picture &cloud);

// The application's icon (64 x 64).
[[nodiscard]] Picture applicationIconPicture();

}  // namespace lumidrom
