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

// As drawingArea() draws it, into the one picture the encoder keeps: a whole
// scene each time, drawn where it lies on the area. (A series keeps nothing
// else: every further picture per worker would be memory the workers fight
// over, and the drawing is a small part of a scene's encoding.)
const std::string &SceneEncoder::encode(lumidrom::SpectrumKind kind, const std::string &entry)
{
    const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), entry);
    if (m_area.isEmpty())
        m_area = lumidrom::Picture(lumidrom::kDrawingAreaWidth, lumidrom::kDrawingAreaHeight,
                                   lumidrom::toRgb(lumidrom::kWhite));
    lumidrom::drawDrawingArea(m_area, kind, lines, lumidrom::builtInScenePictures(), m_texts);
    return m_writer.encode(m_area.pixels().data(), m_area.width(), m_area.height(), m_area.width());
}
