/*
 * Watches a list for focus-in and, once control is back in the event loop, reports its current
 * entry as focused. It does so only while accessibility is active, and it passes every event on.
 */
#include "AccessibleListFocus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QTimer>

AccessibleListFocus::AccessibleListFocus(QAbstractItemView *list) : QObject(list), m_list(list)
{
    list->installEventFilter(this);
}

bool AccessibleListFocus::eventFilter(QObject *watched, QEvent *event)
{
    // The window system reports the list's own focus after its focus-in
    // event; the entry follows once that report is out.
    if (watched == m_list && event->type() == QEvent::FocusIn && QAccessible::isActive())
        QTimer::singleShot(0, this, &AccessibleListFocus::reportCurrentEntry);
    return QObject::eventFilter(watched, event);
}

void AccessibleListFocus::reportCurrentEntry()
{
    // The focus may have moved on between the event and this delayed call.
    if (!m_list->hasFocus() || !m_list->model())
        return;
    QModelIndex current = m_list->currentIndex();
    // Without a current entry the first one is reported, though it is not made current.
    if (!current.isValid() && m_list->model()->rowCount() > 0)
        current = m_list->model()->index(0, 0);
    if (!current.isValid())
        return;
    QAccessibleEvent focus(m_list, QAccessible::Focus);
    // The child number is the row, which matches how AccessibleList::child() counts.
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}
