#pragma once

#include <QAccessibleObject>
#include <QHash>

class QAbstractItemView;

// A list box of the window as screen readers see it: a list of its entries
// (AccessibleListItem), with the selection a table of one column reports,
// each entry at the place where it is seen (Enlargement::onScreen), also in
// the enlarged mode. An entry keeps its interface while it stays in the
// list, so that what a screen reader was told about it stays true.
class AccessibleList : public QAccessibleObject, public QAccessibleTableInterface
{
public:
    explicit AccessibleList(QAbstractItemView *list);
    ~AccessibleList() override;
    AccessibleList(const AccessibleList &) = delete;
    AccessibleList &operator=(const AccessibleList &) = delete;

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // The entries as a table of one column.
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    QAbstractItemView *list() const;

    mutable QHash<int, QAccessible::Id> m_items;  // row -> the entry's interface, once asked for
};
