#include "AccessibleMainWindow.h"

#include "AccessibleControls.h"
#include "AccessibleKindItem.h"
#include "AccessiblePanel.h"

#include <QRadioButton>

AccessibleMainWindow::AccessibleMainWindow(QWidget *window)
    : AccessibleControlList(window, QAccessible::Window)
{
}

QAccessibleInterface *AccessibleMainWindow::factory(const QString &className, QObject *object)
{
    // A window that names its controls is the frame, whatever its class.
    if (auto *window = qobject_cast<QWidget *>(object); window && dynamic_cast<AccessibleControls *>(window))
        return new AccessibleMainWindow(window);
    if (className == QLatin1String("Panel"))
        return new AccessiblePanel(static_cast<QWidget *>(object));
    if (className == QLatin1String("KindItem"))
        return new AccessibleKindItem(static_cast<QRadioButton *>(object));
    return nullptr;
}

QList<QWidget *> AccessibleMainWindow::controls() const
{
    return controlsNamedBy(widget());
}

QAccessibleInterface *AccessibleMainWindow::childAt(int x, int y) const
{
    for (QWidget *control : controls()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        if (face && face->rect().contains(x, y))
            return face;
    }
    return nullptr;
}
