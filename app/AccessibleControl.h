#pragma once

#include <QAccessibleWidget>

// A control as screen readers and magnifiers see it, at the place where it
// is seen: in the enlarged mode where the enlargement draws it, else where
// it lies (Enlargement::onScreen). The window's own interfaces derive from
// it, so that a magnifier following the focus looks where the control is.
class AccessibleControl : public QAccessibleWidget
{
public:
    AccessibleControl(QWidget *widget, QAccessible::Role role);

    QRect rect() const override;
    // The widget's texts; reading one tells the window (AccessibleControls::textRead).
    QString text(QAccessible::Text t) const override;
};
