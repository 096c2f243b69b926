/*
 * Filters the key presses of a group's buttons and turns a list key into a move to another button.
 * A press that leads to no move is passed on to the button.
 */
#include "RadioGroupKeys.h"

#include "ListKeys.h"

#include "render/KindSelection.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>

#include <optional>

RadioGroupKeys::RadioGroupKeys(QButtonGroup *group) : QObject(group), m_group(group)
{
    // Only buttons already in the group are watched; one added later gets no filter.
    for (QAbstractButton *button : group->buttons())
        button->installEventFilter(this);
}

bool RadioGroupKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Arrows on the numeric keypad carry KeypadModifier, so that one is let through.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const std::optional<lumidrom::ListKey> listKey = listKeyOf(key->key());
    const QList<QAbstractButton *> buttons = m_group->buttons();
    // Numbers start at 1, so the first button gives 1, and an object outside the group gives -1 +
    // 1 = 0.
    const auto from = lumidrom::kindFromNumber(
        static_cast<int>(buttons.indexOf(qobject_cast<QAbstractButton *>(watched))) + 1);
    if (!listKey || !from || buttons.size() != static_cast<qsizetype>(lumidrom::kSpectrumKinds.size()))
        return false;
    const std::optional<lumidrom::SpectrumKind> to = lumidrom::kindAfterKey(*from, *listKey);
    if (!to)
        return false;
    QAbstractButton *target = buttons.at(static_cast<qsizetype>(lumidrom::kindIndex(*to)));
    const bool backwards = *listKey == lumidrom::ListKey::Left || *listKey == lumidrom::ListKey::Up;
    target->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    target->click();
    // Consuming the event keeps the button's own arrow key handling from moving a second time.
    return true;
}
