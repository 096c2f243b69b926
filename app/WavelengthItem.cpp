/*
 * Answers the accessible-text role with a spoken form computed from the current text, leaving
 * other roles to the base item.
 */
#include "WavelengthItem.h"

#include "QtBridge.h"
#include "SubstanceList.h"

#include "render/SceneDescription.h"

WavelengthItem::WavelengthItem(const QString &text, lumidrom::Language language)
    : QListWidgetItem(text), m_language(language)
{
    // Gives rows the substance list's height; width 0 requests no horizontal room.
    setSizeHint(QSize(0, SubstanceList::kRowHeight));
}

QVariant WavelengthItem::data(int role) const
{
    if (role == Qt::AccessibleTextRole)
        return lumidrom::toQString(lumidrom::spokenWavelength(lumidrom::toUtf8(text()), m_language));
    return QListWidgetItem::data(role);
}
