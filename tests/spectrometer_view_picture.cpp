// Writes the spectrometer's picture of a view as the desktop's core draws
// it, for the page's tests to compare the canvas with:
//
//     spectrometer_view_picture WIDTH HEIGHT FROM TO [CURSOR] > picture.rgba
//
// The default strips on the axis from FROM to TO nm, the cursor at CURSOR nm
// (none when left out or empty), German; the picture's pixels as red, green,
// blue and alpha bytes, row after row.

#include "render/Picture.h"
#include "spectrometer/SpectrometerPicture.h"
#include "spectrometer/SpectrumAxis.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 5 || argc > 6) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT FROM TO [CURSOR]\n", argv[0]);
        return 2;
    }
    try {
        const int width = std::stoi(argv[1]);
        const int height = std::stoi(argv[2]);
        lumidrom::SpectrometerView view;
        view.axis = lumidrom::SpectrumAxis({std::stod(argv[3]), std::stod(argv[4])});
        if (argc == 6 && argv[5][0] != '\0')
            view.cursor = std::stod(argv[5]);
        const lumidrom::Picture picture = lumidrom::spectrometerPicture(view, width, height);
        std::vector<unsigned char> bytes;
        bytes.reserve(picture.pixels().size() * 4);
        for (const lumidrom::Pixel pixel : picture.pixels())
            bytes.insert(bytes.end(), {static_cast<unsigned char>(lumidrom::redOfPixel(pixel)),
                                       static_cast<unsigned char>(lumidrom::greenOfPixel(pixel)),
                                       static_cast<unsigned char>(lumidrom::blueOfPixel(pixel)),
                                       static_cast<unsigned char>(pixel >> 24)});
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "spectrometer_view_picture: could not write the picture\n");
            return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "spectrometer_view_picture: %s\n", e.what());
        return 1;
    }
    return 0;
}
