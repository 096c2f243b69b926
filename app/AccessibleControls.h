#pragma once

#include <QList>

class QWidget;

// A window that names the controls screen readers see as its children: the
// controls a user works with, in tab order. The window's accessible frame
// and the panels below it ask the window through this, without knowing its
// class.
class AccessibleControls
{
public:
    virtual ~AccessibleControls() = default;

    [[nodiscard]] virtual QList<QWidget *> accessibleControls() const = 0;

protected:
    AccessibleControls() = default;
    AccessibleControls(const AccessibleControls &) = default;
    AccessibleControls &operator=(const AccessibleControls &) = default;
};
