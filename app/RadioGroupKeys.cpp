#include "RadioGroupKeys.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>

RadioGroupKeys::RadioGroupKeys(QButtonGroup *group) : QObject(group), m_group(group)
{
    for (QAbstractButton *button : group->buttons())
        button->installEventFilter(this);
}

bool RadioGroupKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    default:
        return false;
    }
    const QList<QAbstractButton *> buttons = m_group->buttons();
    const auto count = buttons.size();
    const auto from = buttons.indexOf(qobject_cast<QAbstractButton *>(watched));
    if (from < 0 || count < 2)
        return false;
    QAbstractButton *target = buttons.at((from + step + count) % count);
    target->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    target->click();
    return true;
}
