#pragma once

#include "render/TextRuns.h"

#include <QFont>

#include <map>
#include <string>

// The scene's texts drawn with a Qt font: each text is drawn once, without
// smoothing, into a picture of its own, and its ink and cell are kept for
// every later redraw.
class QtTextRuns final : public lumidrom::TextRuns
{
public:
    explicit QtTextRuns(const QFont &font);

    const lumidrom::TextRun &run(std::string_view text) const override;

    // The run of a text as the font draws it, without keeping it.
    static lumidrom::TextRun drawRun(const QFont &font, const QString &text);

private:
    QFont m_font;
    mutable std::map<std::string, lumidrom::TextRun, std::less<>> m_runs;
};
