/*
 * Looks up a substance entry's lines in the built-in catalogue, draws them as a picture and hands
 * that to the PNG writer kept between calls.
 */
#include "SceneEncoder.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"

// Only a reference is kept, so the runs must outlive the encoder.
SceneEncoder::SceneEncoder(const lumidrom::TextRuns &texts) : m_texts(texts) {}

const std::string &SceneEncoder::encode(lumidrom::SpectrumKind kind, const std::string &entry,
                                        lumidrom::Language language)
{
    const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), entry);
    const lumidrom::Picture area
        = lumidrom::drawingArea(kind, lines, lumidrom::builtInScenePictures(), m_texts, language);
    return m_writer.encode(area);
}
