#include "AccessibleMainWindow.h"

#include "AccessibleKindItem.h"
#include "PaintBox.h"
#include "SubstanceList.h"
#include "Tphy3.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

QList<QWidget *> windowControls(const Tphy3 *window)
{
    return {window->RG10, window->L82, window->LB6, window->L80, window->LB13, window->PB5};
}

int indexIn(const QList<QWidget *> &controls, const QAccessibleInterface *child)
{
    if (!child)
        return -1;
    return static_cast<int>(controls.indexOf(qobject_cast<QWidget *>(child->object())));
}

QAccessibleInterface *interfaceAt(const QList<QWidget *> &controls, int index)
{
    if (index < 0 || index >= controls.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(controls.at(index));
}

} // namespace

AccessibleMainWindow::AccessibleMainWindow(Tphy3 *window) : QAccessibleWidget(window, QAccessible::Window)
{
}

QAccessibleInterface *AccessibleMainWindow::factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Tphy3"))
        return new AccessibleMainWindow(static_cast<Tphy3 *>(object));
    if (className == QLatin1String("Panel"))
        return new AccessiblePanel(static_cast<QWidget *>(object));
    if (className == QLatin1String("KindItem"))
        return new AccessibleKindItem(static_cast<QRadioButton *>(object));
    return nullptr;
}

QList<QWidget *> AccessibleMainWindow::controls() const
{
    return windowControls(static_cast<const Tphy3 *>(widget()));
}

int AccessibleMainWindow::childCount() const
{
    return static_cast<int>(controls().size());
}

QAccessibleInterface *AccessibleMainWindow::child(int index) const
{
    return interfaceAt(controls(), index);
}

int AccessibleMainWindow::indexOfChild(const QAccessibleInterface *child) const
{
    return indexIn(controls(), child);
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

AccessiblePanel::AccessiblePanel(QWidget *panel) : QAccessibleWidget(panel, QAccessible::Client) {}

QList<QWidget *> AccessiblePanel::controls() const
{
    QList<QWidget *> result;
    if (const auto *window = qobject_cast<const Tphy3 *>(widget()->window()))
        for (QWidget *control : windowControls(window))
            if (control->parentWidget() == widget())
                result.append(control);
    return result;
}

QAccessibleInterface *AccessiblePanel::parent() const
{
    return QAccessible::queryAccessibleInterface(widget()->window());
}

int AccessiblePanel::childCount() const
{
    return static_cast<int>(controls().size());
}

QAccessibleInterface *AccessiblePanel::child(int index) const
{
    return interfaceAt(controls(), index);
}

int AccessiblePanel::indexOfChild(const QAccessibleInterface *child) const
{
    return indexIn(controls(), child);
}
