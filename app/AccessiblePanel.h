#pragma once

#include "AccessibleControlList.h"

// A panel as screen readers see it: a client area (a filler) without name
// whose parent is the window and whose children are the window's controls
// placed on it, so that walking up from a control reaches the frame.
class AccessiblePanel : public AccessibleControlList
{
public:
    explicit AccessiblePanel(QWidget *panel);

    QAccessibleInterface *parent() const override;

protected:
    QList<QWidget *> controls() const override;
};
