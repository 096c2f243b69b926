/*
 * Answers the child queries from controls(), which a derived class supplies. The list is fetched
 * anew on each call, so an index holds only as long as that list stays the same.
 */
#include "AccessibleControlList.h"

#include "AccessibleControls.h"

#include <QWidget>

AccessibleControlList::AccessibleControlList(QWidget *widget, QAccessible::Role role)
    : AccessibleControl(widget, role)
{
}

QList<QWidget *> AccessibleControlList::controlsNamedBy(const QWidget *window)
{
    // A cast across to a class unrelated to QWidget, so it needs the window's run-time type.
    if (const auto *named = dynamic_cast<const AccessibleControls *>(window))
        return named->accessibleControls();
    return {};
}

int AccessibleControlList::childCount() const
{
    return static_cast<int>(controls().size());
}

QAccessibleInterface *AccessibleControlList::child(int index) const
{
    const QList<QWidget *> children = controls();
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleControlList::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // An object that is no widget, or none at all, becomes null and is looked up as such.
    return static_cast<int>(controls().indexOf(qobject_cast<QWidget *>(child->object())));
}
