#pragma once

#include "render/Picture.h"

namespace lumidrom {

// The picture at width x height. At a whole factor every pixel becomes a
// square; enlarging by a fraction, nearest neighbour to the next whole factor
// and then bilinear down to the size ("sharp bilinear"); reducing, area averaging.
//
// Each axis is scaled on its own by its own rule, so a picture may be
// enlarged in one direction and reduced in the other. Every channel of a
// result pixel is the exact weighted mean of the source channels (weights
// are whole numbers over a denominator the sizes give), rounded to the
// nearest whole value, halves upward: the same result on every platform.
//
// A width or height of 0 gives an empty picture of that size. A negative or
// too large size throws std::runtime_error (as Picture's constructor does);
// an empty source resampled to a non-empty size throws std::invalid_argument.
[[nodiscard]] Picture resampled(const Picture &source, int width, int height);

}  // namespace lumidrom
