#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QPointer>

class Tphy3;

// What screen readers see of the main window: a frame named after the
// window's caption whose children are the controls a user works with, in
// tab order: the kind selector, the captions and lists, the drawing area.
// The panels that only carry colour and the hidden holders of the catalogue
// and the pictures are left out.
class AccessibleMainWindow : public QAccessibleWidget
{
public:
    explicit AccessibleMainWindow(Tphy3 *window);

    // Installed once; gives the interfaces of the main window and its panels.
    static QAccessibleInterface *factory(const QString &className, QObject *object);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    QList<QWidget *> controls() const;
};

// A panel as screen readers see it: a client area (a filler) without name whose parent is
// the window and whose children are the window's controls placed on it, so
// that walking up from a control reaches the frame.
class AccessiblePanel : public QAccessibleWidget
{
public:
    explicit AccessiblePanel(QWidget *panel);

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QWidget *> controls() const;
};
