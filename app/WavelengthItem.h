#pragma once

#include "text/Language.h"

#include <QListWidgetItem>

// An entry of the wavelength list: shows a listed wavelength and gives screen
// readers the same wavelength spoken with its unit, made from the text shown
// whenever it is asked for, so that a text set in place needs nothing more.
class WavelengthItem : public QListWidgetItem
{
public:
    WavelengthItem(const QString &text, lumidrom::Language language);

    [[nodiscard]] QVariant data(int role) const override;

private:
    lumidrom::Language m_language;
};
