#pragma once

#include "AccessibleControl.h"

class QGroupBox;

// A group box of the window as screen readers see it: a grouping named by
// its title, the label of the items in it.
class AccessibleGroup : public AccessibleControl
{
public:
    explicit AccessibleGroup(QGroupBox *group);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;

private:
    QGroupBox *group() const;
};
