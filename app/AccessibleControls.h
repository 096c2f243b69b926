#pragma once

#include <QList>
#include <QWidget>

// A window that names the controls screen readers see as its children: the
// controls a user works with, in tab order. The window's accessible frame
// and the panels below it ask the window through this, without knowing its
// class.
class AccessibleControls
{
public:
    virtual ~AccessibleControls() = default;

    [[nodiscard]] virtual QList<QWidget *> accessibleControls() const = 0;

    // Something reads the window's controls as a screen reader does: it asked
    // an accessible interface of one of them for a text (a screen reader
    // through the platform's bridge, or code in the program itself). Qt makes
    // the interfaces by itself while it builds the widgets, reader or none,
    // so it is the reading that tells. The window keeps from then on what
    // only readers use.
    virtual void controlsRead() {}

    // Tells the control's window, where it names its controls, that a text
    // of the control was read.
    static void textRead(const QWidget *control)
    {
        if (auto *window = dynamic_cast<AccessibleControls *>(control->window()))
            window->controlsRead();
    }

protected:
    AccessibleControls() = default;
    AccessibleControls(const AccessibleControls &) = default;
    AccessibleControls &operator=(const AccessibleControls &) = default;
};
