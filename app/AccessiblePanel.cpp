/*
 * Puts a panel between window and controls in the accessibility tree.
 */
#include "AccessiblePanel.h"

#include <QWidget>

AccessiblePanel::AccessiblePanel(QWidget *panel) : AccessibleControlList(panel, QAccessible::Client) {}

QList<QWidget *> AccessiblePanel::controls() const
{
    // Of the controls found for the whole window, only direct children of the panel stay.
    QList<QWidget *> result;
    for (QWidget *control : controlsNamedBy(widget()->window()))
        if (control->parentWidget() == widget())
            result.append(control);
    return result;
}

QAccessibleInterface *AccessiblePanel::parent() const
{
    return QAccessible::queryAccessibleInterface(widget()->window());
}
