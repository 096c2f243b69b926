/*
 * Gives a group box an interface named by its title unless an accessible name is set, and relates
 * the box to the widgets directly inside it while it has a title.
 */
#include "AccessibleGroup.h"

#include <QGroupBox>

AccessibleGroup::AccessibleGroup(QGroupBox *group) : AccessibleControl(group, QAccessible::Grouping) {}

QGroupBox *AccessibleGroup::group() const
{
    return static_cast<QGroupBox *>(widget());
}

QString AccessibleGroup::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && group()->accessibleName().isEmpty())
        return group()->title();
    return AccessibleControl::text(t);
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> AccessibleGroup::relations(
    QAccessible::Relation match) const
{
    auto all = AccessibleControl::relations(match);
    if ((match & QAccessible::Labelled) && !group()->title().isEmpty()) {
        // Only direct children count, so widgets nested deeper get no relation from this box; a
        // child that is a window of its own is left out.
        for (QWidget *item : group()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (!item->isWindow())
                if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item))
                    all.append({face, QAccessible::Labelled});
    }
    return all;
}
