#pragma once

#include "PngWriter.h"
#include "QtTextRuns.h"

#include "render/SpectrumKind.h"

#include <string>

// The drawing area for a kind and a substance entry as the window shows it
// (white, the scene at (40, 10)), drawn with the window's font and encoded
// as PNG. The scene's texts are drawn once, when the encoder is made; a copy
// takes them over with a writer of its own, so that each worker of a series
// copies one encoder made in the calling thread and no two threads share
// anything.
class SceneEncoder
{
public:
    SceneEncoder();
    SceneEncoder(const SceneEncoder &other);
    SceneEncoder &operator=(const SceneEncoder &) = delete;

    // The PNG file's bytes, valid until the next call.
    [[nodiscard]] const std::string &encode(lumidrom::SpectrumKind kind, const std::string &entry);

private:
    QtTextRuns m_texts;
    PngWriter m_writer;
};
