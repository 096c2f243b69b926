#include "PictureScaling.h"

#include "text/Messages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumidrom {

namespace {

// How one axis of `from` positions maps onto `to` positions: for every
// target position the run of source positions it takes from and their
// weights, whole numbers that add up to the axis's denominator.
//
// With both positions counted in one unit, the weights are exact: no
// weight is rounded, so only the final division rounds.
struct AxisTaps
{
    std::uint64_t denominator = 1;
    int stride = 1;                      // weights kept per target position
    std::vector<int> first;              // the first source position of each target position
    std::vector<int> count;              // how many source positions follow from it
    std::vector<std::uint32_t> weights;  // stride entries per target position
};

AxisTaps axisTaps(int from, int to)
{
    AxisTaps taps;
    const auto targets = static_cast<std::size_t>(to);
    taps.first.resize(targets);
    taps.count.resize(targets);
    const auto setTap = [&taps](int target, int source, int index, long long weight) {
        const auto at = static_cast<std::size_t>(target);
        if (index == 0)
            taps.first[at] = source;
        taps.count[at] = index + 1;
        taps.weights[at * static_cast<std::size_t>(taps.stride) + static_cast<std::size_t>(index)]
            = static_cast<std::uint32_t>(weight);
    };

    if (to < from) {
        // Area averaging. Counted in units of which a source position is
        // `to` long and a target position `from` long, target j covers
        // [j * from, (j + 1) * from) and source i covers [i * to, (i + 1) * to);
        // the weight of i is their overlap, out of `from`.
        taps.denominator = static_cast<std::uint64_t>(from);
        taps.stride = (from + to - 1) / to + 1;
        taps.weights.assign(targets * static_cast<std::size_t>(taps.stride), 0);
        for (int j = 0; j < to; ++j) {
            const long long start = static_cast<long long>(j) * from;
            const long long end = start + from;
            const auto firstSource = static_cast<int>(start / to);
            const auto lastSource = static_cast<int>((end - 1) / to);
            for (int i = firstSource; i <= lastSource; ++i) {
                const long long cellStart = static_cast<long long>(i) * to;
                setTap(j, i, i - firstSource, std::min(cellStart + to, end) - std::max(cellStart, start));
            }
        }
        return taps;
    }

    // Enlarging: every source position repeated `factor` times, the next
    // whole factor at or above to / from.
    const int factor = (to + from - 1) / from;
    const long long repeated = static_cast<long long>(factor) * from;
    if (repeated == to) {
        taps.weights.assign(targets, 1);
        for (int j = 0; j < to; ++j)
            setTap(j, j / factor, 0, 1);
        return taps;
    }
    // Then bilinear down from `repeated` to `to` positions, pixel centres on
    // pixel centres: target j samples the repeated positions at
    // (j + 1/2) * repeated / to - 1/2, which counted in units of 1 / (2 * to)
    // is (2j + 1) * repeated - to. Between two samples lie more than one
    // repeated position (repeated < 2 * to), so no position is skipped, and
    // a target position mixes at most two neighbouring source positions.
    taps.denominator = 2 * static_cast<std::uint64_t>(to);
    taps.stride = 2;
    taps.weights.assign(targets * 2, 0);
    const long long unit = 2LL * to;
    for (int j = 0; j < to; ++j) {
        const long long sample = (2LL * j + 1) * repeated - to;
        const long long left = sample / unit;
        const long long toRight = sample % unit;
        const long long right = std::min(left + 1, repeated - 1);
        const auto leftSource = static_cast<int>(left / factor);
        const auto rightSource = static_cast<int>(right / factor);
        if (toRight == 0 || leftSource == rightSource) {
            setTap(j, leftSource, 0, unit);
        } else {
            setTap(j, leftSource, 0, unit - toRight);
            setTap(j, rightSource, 1, toRight);
        }
    }
    return taps;
}

}  // namespace

Picture resampled(const Picture &source, int width, int height)
{
    Picture result(width, height, 0);
    if (result.isEmpty())
        return result;
    if (source.isEmpty())
        throw std::invalid_argument(format(msg("core.picture.scale-empty"), Language::German,
                                           {std::to_string(width), std::to_string(height)}));

    const AxisTaps across = axisTaps(source.width(), width);
    const AxisTaps down = axisTaps(source.height(), height);
    // Rounded to the nearest, halves up: floor((2 * sum + d) / (2 * d)).
    // The sums stay below 255 * d, and d below 2^54 for any pair of
    // pictures that can be made, so nothing overflows.
    const std::uint64_t denominator = across.denominator * down.denominator;

    // Row by row: the source rows mixed by their vertical weights into one
    // row of sums per channel, which is then mixed across.
    const auto sourceWidth = static_cast<std::size_t>(source.width());
    std::vector<std::uint64_t> mixed(3 * sourceWidth);
    for (int y = 0; y < height; ++y) {
        const auto row = static_cast<std::size_t>(y);
        const int firstRow = down.first[row];
        const int rows = down.count[row];
        const std::uint32_t *rowWeights = &down.weights[row * static_cast<std::size_t>(down.stride)];
        if (y > 0 && rows == 1 && down.count[row - 1] == 1 && down.first[row - 1] == firstRow) {
            // The same source row as the target row above: the same pixels.
            const auto above = result.row(y - 1);
            std::copy(above.begin(), above.end(), result.row(y).begin());
            continue;
        }
        std::fill(mixed.begin(), mixed.end(), 0);
        for (int r = 0; r < rows; ++r) {
            const std::uint64_t weight = rowWeights[r];
            const std::span<const Pixel> pixels = source.row(firstRow + r);
            for (std::size_t x = 0; x < sourceWidth; ++x) {
                mixed[3 * x] += weight * redOfPixel(pixels[x]);
                mixed[3 * x + 1] += weight * greenOfPixel(pixels[x]);
                mixed[3 * x + 2] += weight * blueOfPixel(pixels[x]);
            }
        }
        const std::span<Pixel> target = result.row(y);
        for (std::size_t x = 0; x < target.size(); ++x) {
            const auto firstColumn = static_cast<std::size_t>(across.first[x]);
            const std::uint32_t *columnWeights = &across.weights[x * static_cast<std::size_t>(across.stride)];
            std::uint64_t sums[3] = {0, 0, 0};
            for (int c = 0; c < across.count[x]; ++c) {
                const std::uint64_t weight = columnWeights[c];
                const std::size_t at = 3 * (firstColumn + static_cast<std::size_t>(c));
                for (std::size_t channel = 0; channel < 3; ++channel)
                    sums[channel] += weight * mixed[at + channel];
            }
            const auto rounded = [denominator](std::uint64_t sum) {
                return static_cast<std::uint32_t>((2 * sum + denominator) / (2 * denominator));
            };
            target[x] = pixelOf(rounded(sums[0]), rounded(sums[1]), rounded(sums[2]));
        }
    }
    return result;
}

}  // namespace lumidrom
