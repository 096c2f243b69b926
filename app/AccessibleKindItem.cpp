#include "AccessibleKindItem.h"

#include <QGroupBox>
#include <QRadioButton>

AccessibleKindItem::AccessibleKindItem(QRadioButton *item) : QAccessibleWidget(item, QAccessible::RadioButton)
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
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleKindItem::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    st.checkable = true;
    st.checked = item()->isChecked();
    return st;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> AccessibleKindItem::relations(
    QAccessible::Relation match) const
{
    auto all = QAccessibleWidget::relations(match);
    all.removeIf([this](const QPair<QAccessibleInterface *, QAccessible::Relation> &relation) {
        return (relation.second & QAccessible::Label) && relation.first
               && relation.first->object() == item()->parentWidget();
    });
    return all;
}
