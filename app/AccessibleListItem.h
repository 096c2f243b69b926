#pragma once

#include <QAccessibleInterface>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemView;

// An entry of a list box as screen readers see it: named by its spoken text
// (else its text), with its description, selected, current (focused), at the
// place where it is seen (Enlargement::onScreen); it can be selected as a
// cell of a table and toggled as an action.
class AccessibleListItem : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface
{
public:
    AccessibleListItem(QAbstractItemView *list, const QModelIndex &entry);

    [[nodiscard]] QModelIndex entry() const { return m_entry; }
    [[nodiscard]] const QAbstractItemView *list() const { return m_list; }

    bool isValid() const override;
    // None: an entry is no object of its own, and the list's object stays
    // the list's (an interface's object finds that interface).
    QObject *object() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    // Where the entry lies in the list's viewport; empty while it is not laid out.
    [[nodiscard]] QRect placeInViewport() const;

    QPointer<QAbstractItemView> m_list;
    QPersistentModelIndex m_entry;
};
