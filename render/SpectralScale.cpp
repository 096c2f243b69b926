/*
 * Picks a ramp by the first upper bound the step does not exceed, so the tests must stay in
 * ascending order.
 */
#include "SpectralScale.h"

namespace lumidrom {

ColourWord spectralColour(int c)
{
    if (c < 0)
        return kBlack;
    if (c <= 8)
        return colourWord(175 + 10 * c, 0, 0);
    // Step 70 gives green 244; step 71 starts the next ramp at 255.
    if (c <= 70)
        return colourWord(255, 4 * (c - 9), 0);
    if (c <= 102)
        return colourWord(255 - 8 * (c - 71), 255, 0);
    if (c <= 134)
        return colourWord(0, 255, 8 * (c - 103));
    if (c <= 165)
        return colourWord(0, 255 - 8 * (c - 135), 255);
    if (c <= 195)
        return colourWord(2 * (c - 166), 0, 255 - 6 * (c - 166));
    return kBlack;
}

}  // namespace lumidrom
