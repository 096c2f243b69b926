#include "SceneEncoder.h"

#include "QtBridge.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "render/Canvas.h"
#include "render/Scene.h"
#include "render/SpectralScale.h"
#include "render/ScenePictures.h"

namespace {

QtTextRuns sceneTextRuns()
{
    QtTextRuns texts(lumidrom::sceneFont());
    for (std::string_view text : lumidrom::sceneTexts())
        static_cast<void>(texts.run(text));
    return texts;
}

}  // namespace

SceneEncoder::SceneEncoder() : m_texts(sceneTextRuns()) {}

SceneEncoder::SceneEncoder(const SceneEncoder &other) : m_texts(other.m_texts) {}

// The whole drawing area, drawn into a fresh picture for every scene.
const std::string &SceneEncoder::encode(lumidrom::SpectrumKind kind, const std::string &entry)
{
    const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), entry);
    const lumidrom::Picture area = lumidrom::drawingArea(kind, lines, lumidrom::builtInScenePictures(), m_texts);
    return m_writer.encode(area.pixels().data(), area.width(), area.height(), area.width());
}
