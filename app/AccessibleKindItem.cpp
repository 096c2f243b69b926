/*
 * Gives a radio button an interface that takes its name and checked state from the button, and
 * filters what the base class reports as its relations.
 */
#include "AccessibleKindItem.h"

#include <QGroupBox>
#include <QRadioButton>

AccessibleKindItem::AccessibleKindItem(QRadioButton *item) : AccessibleControl(item, QAccessible::RadioButton)
{
}

QRadioButton *AccessibleKindItem::item() const
{
    return static_cast<QRadioButton *>(widget());
}

QString AccessibleKindItem::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && item()->accessibleName().isEmpty())
        return item()->text();
    return AccessibleControl::text(t);
}

QAccessible::State AccessibleKindItem::state() const
{
    QAccessible::State st = AccessibleControl::state();
    st.checkable = true;
    st.checked = item()->isChecked();
    return st;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> AccessibleKindItem::relations(
    QAccessible::Relation match) const
{
    auto all = AccessibleControl::relations(match);
    // Only a label relation whose object is the direct parent is removed; other labels, such as a
    // caption with this item as buddy, stay. The null test comes first because a relation may
    // carry no interface.
    all.removeIf([this](const QPair<QAccessibleInterface *, QAccessible::Relation> &relation) {
        return (relation.second & QAccessible::Label) && relation.first
               && relation.first->object() == item()->parentWidget();
    });
    return all;
}
