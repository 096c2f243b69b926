// Draws Natrium in emission with the core alone and prints what it drew.
#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/WavelengthList.h"
#include "render/Scene.h"
#include "render/SceneDescription.h"
#include "render/ScenePictures.h"
#include "render/TextRuns.h"

#include <cstdio>

int main()
{
    const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), "Natrium");
    // No QApplication is created before this call, so the picture has to come from the built-in
    // pictures and text runs alone. Just its size is printed below.
    const lumidrom::Picture area
        = lumidrom::drawingArea(lumidrom::SpectrumKind::Emission, lines, lumidrom::builtInScenePictures(),
                                lumidrom::builtInTextRuns());
    // front() needs a list that is not empty, so this line relies on the catalogue listing at
    // least one wavelength for Natrium.
    std::printf("%dx%d %s\n", area.width(), area.height(),
                lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), "Natrium", ".").front().c_str());
    std::printf("%s\n",
                lumidrom::sceneDescription(lumidrom::SpectrumKind::Emission, "Natrium", lines, ".").c_str());
    return 0;
}
