#pragma once

#include "AccessibleControlList.h"

// What screen readers see of the main window: a frame named after the
// window's caption whose children are the controls a user works with, in
// tab order, as the window names them (AccessibleControls): the kind
// selector, the captions and lists, the drawing area. The panels that only
// carry colour and the hidden holders of the catalogue and the pictures are
// left out. The window's controls, its lists and their entries are each seen
// where they are drawn, also in the enlarged mode (AccessibleControl,
// AccessibleList).
class AccessibleMainWindow : public AccessibleControlList
{
public:
    explicit AccessibleMainWindow(QWidget *window);

    // Installed once; gives the interfaces of the main window and its panels.
    static QAccessibleInterface *factory(const QString &className, QObject *object);

    QAccessibleInterface *childAt(int x, int y) const override;

protected:
    QList<QWidget *> controls() const override;
};
