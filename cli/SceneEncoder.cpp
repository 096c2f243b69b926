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

// A copy has pictures of its own, made at its first scene.
SceneEncoder::SceneEncoder(const SceneEncoder &other) : m_texts(other.m_texts) {}

// As drawingArea() draws it: the white area with the scene at its place; the
// margins the scene leaves stay white from one scene to the next.
const std::string &SceneEncoder::encode(lumidrom::SpectrumKind kind, const std::string &entry)
{
    const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), entry);
    if (!m_composer)
        m_composer = std::make_unique<lumidrom::SceneComposer>(lumidrom::builtInScenePictures(), m_texts);
    if (m_area.isEmpty())
        m_area = lumidrom::Picture(lumidrom::kDrawingAreaWidth, lumidrom::kDrawingAreaHeight,
                                   lumidrom::toRgb(lumidrom::kWhite));
    lumidrom::Canvas canvas(m_area);
    canvas.draw({lumidrom::kSceneLeft, lumidrom::kSceneTop},
                m_composer->compose(lumidrom::kDrawingAreaWidth, lumidrom::kDrawingAreaHeight, kind, lines));
    return m_writer.encode(m_area.pixels().data(), m_area.width(), m_area.height(), m_area.width());
}
