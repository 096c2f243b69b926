#include "AccessibleMainWindow.h"

#include "AccessibleControls.h"
#include "AccessibleCaption.h"
#include "AccessibleGroup.h"
#include "AccessibleKindItem.h"
#include "AccessibleList.h"
#include "AccessiblePanel.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Whether the widget lies in a window that names its controls. The
// captions and the kind selector are of Qt's own classes, which keep Qt's
// interfaces elsewhere (in dialogs). A widget is asked about while it is
// still being made (its caption set in its constructor), before the window
// holds it, so it is told by its window, not by the window's list.
bool inNamingWindow(const QWidget *widget)
{
    return dynamic_cast<const AccessibleControls *>(widget->window()) != nullptr;
}

}  // namespace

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
    if (className == QLatin1String("ListBox"))
        return new AccessibleList(static_cast<QAbstractItemView *>(object));
    if (auto *caption = qobject_cast<QLabel *>(object); caption && inNamingWindow(caption))
        return new AccessibleCaption(caption);
    if (auto *group = qobject_cast<QGroupBox *>(object); group && inNamingWindow(group))
        return new AccessibleGroup(group);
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
