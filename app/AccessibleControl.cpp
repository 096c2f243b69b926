/*
 * Extends Qt's widget interface: a text asked for here is first reported to the widget's window,
 * and the rectangle comes from Enlargement, empty while the widget is not visible.
 */
#include "AccessibleControl.h"

#include "AccessibleControls.h"
#include "Enlargement.h"

#include <QWidget>

AccessibleControl::AccessibleControl(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
{
}

QString AccessibleControl::text(QAccessible::Text t) const
{
    AccessibleControls::textRead(widget());
    return QAccessibleWidget::text(t);
}

QRect AccessibleControl::rect() const
{
    if (!widget()->isVisible())
        return {};
    return Enlargement::onScreen(widget(), widget()->rect());
}
