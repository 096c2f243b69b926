#pragma once

#include "AccessibleControl.h"

#include <QList>

// A widget as screen readers see it whose children are a list of controls
// rather than its child widgets; the list comes from controls().
class AccessibleControlList : public AccessibleControl
{
public:
    AccessibleControlList(QWidget *widget, QAccessible::Role role);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

protected:
    // The children, in the order screen readers walk them.
    [[nodiscard]] virtual QList<QWidget *> controls() const = 0;
    // The controls the window names (AccessibleControls); empty when it
    // names none.
    [[nodiscard]] static QList<QWidget *> controlsNamedBy(const QWidget *window);
};
