/*
 * Presents an item view both as the parent of entry interfaces and as a table of one column.
 * child() makes an entry's interface on first request, registers it with Qt and remembers its id
 * by row in m_items; the focus, cell, position and selection queries go through child() and so
 * share that interface. modelChange() has to follow the model's changes, because it moves the ids
 * to the entries' new rows and deletes those of entries that are gone. The selection is read from
 * the view's selection model each time, not kept here.
 */
#include "AccessibleList.h"

#include "AccessibleControls.h"
#include "AccessibleListItem.h"
#include "Enlargement.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

AccessibleList::AccessibleList(QAbstractItemView *list) : QAccessibleObject(list) {}

AccessibleList::~AccessibleList()
{
    // The ids in m_items were registered by child(), so their interfaces are given up together
    // with the list.
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

QAbstractItemView *AccessibleList::list() const
{
    return static_cast<QAbstractItemView *>(object());
}

QAccessible::Role AccessibleList::role() const
{
    return QAccessible::List;
}

QAccessible::State AccessibleList::state() const
{
    QAccessible::State st;
    const QAbstractItemView *view = list();
    st.invisible = !view->testAttribute(Qt::WA_WState_Visible);
    st.focusable = view->focusPolicy() != Qt::NoFocus;
    st.focused = view->hasFocus();
    st.disabled = !view->isEnabled();
    return st;
}

QString AccessibleList::text(QAccessible::Text t) const
{
    AccessibleControls::textRead(list());
    if (t == QAccessible::Description)
        return list()->accessibleDescription();
    return list()->accessibleName();
}

QRect AccessibleList::rect() const
{
    if (!list()->isVisible())
        return {};
    return Enlargement::onScreen(list(), list()->rect());
}

QAccessibleInterface *AccessibleList::parent() const
{
    return QAccessible::queryAccessibleInterface(list()->parent());
}

int AccessibleList::rowCount() const
{
    const QAbstractItemModel *model = list()->model();
    return model ? model->rowCount(list()->rootIndex()) : 0;
}

int AccessibleList::columnCount() const
{
    const QAbstractItemModel *model = list()->model();
    // A model of 3 columns counts as 1, and one of 0 columns stays 0, which makes childCount()
    // report no entries even if the model has rows.
    return model ? std::min(1, model->columnCount(list()->rootIndex())) : 0;
}

int AccessibleList::childCount() const
{
    return columnCount() > 0 ? rowCount() : 0;
}

QAccessibleInterface *AccessibleList::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // A remembered row returns the same interface as before. This is right only while
    // modelChange() keeps the keys in step with the rows.
    if (const auto known = m_items.constFind(index); known != m_items.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto *item = new AccessibleListItem(list(), list()->model()->index(index, 0, list()->rootIndex()));
    // Registering hands the interface to Qt's cache, which keeps it until
    // deleteAccessibleInterface(); the list holds just the id.
    m_items.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int AccessibleList::indexOfChild(const QAccessibleInterface *child) const
{
    // A foreign interface, a null one, an entry of another list and an entry that has left the
    // model are all answered with -1.
    const auto *item = dynamic_cast<const AccessibleListItem *>(child);
    if (!item || item->list() != list() || !item->entry().isValid())
        return -1;
    return item->entry().row();
}

QAccessibleInterface *AccessibleList::childAt(int x, int y) const
{
    // indexAt() expects viewport coordinates, so the screen point is first mapped back through the
    // enlargement.
    const QModelIndex entry = list()->indexAt(Enlargement::widgetPointAt(list()->viewport(), QPoint(x, y)));
    return entry.isValid() ? child(entry.row()) : nullptr;
}

QAccessibleInterface *AccessibleList::focusChild() const
{
    const QModelIndex current = list()->currentIndex();
    return current.isValid() ? child(current.row()) : nullptr;
}

void *AccessibleList::interface_cast(QAccessible::InterfaceType t)
{
    // The cast to the table base must come before the pointer turns into void *: with two base
    // classes that part lies at another address than the object's start.
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return nullptr;
}

QAccessibleInterface *AccessibleList::caption() const
{
    return nullptr;
}

QAccessibleInterface *AccessibleList::summary() const
{
    return nullptr;
}

QAccessibleInterface *AccessibleList::cellAt(int row, int column) const
{
    return column == 0 ? child(row) : nullptr;
}

int AccessibleList::selectedCellCount() const
{
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface *> AccessibleList::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    // selectedRows() is sorted, so the cells come in row order.
    for (const int row : selectedRows())
        if (QAccessibleInterface *item = child(row))
            cells.append(item);
    return cells;
}

QString AccessibleList::columnDescription(int column) const
{
    const QAbstractItemModel *model = list()->model();
    return model ? model->headerData(column, Qt::Horizontal).toString() : QString();
}

QString AccessibleList::rowDescription(int row) const
{
    const QAbstractItemModel *model = list()->model();
    return model ? model->headerData(row, Qt::Vertical).toString() : QString();
}

int AccessibleList::selectedColumnCount() const
{
    return static_cast<int>(selectedColumns().size());
}

int AccessibleList::selectedRowCount() const
{
    return static_cast<int>(selectedRows().size());
}

QList<int> AccessibleList::selectedColumns() const
{
    const QItemSelectionModel *selection = list()->selectionModel();
    if (!selection)
        return {};
    QList<int> columns;
    for (const QModelIndex &index : selection->selectedColumns(0))
        if (index.column() == 0)
            columns.append(0);
    return columns;
}

QList<int> AccessibleList::selectedRows() const
{
    const QItemSelectionModel *selection = list()->selectionModel();
    if (!selection)
        return {};
    QList<int> rows;
    for (const QModelIndex &index : selection->selectedRows(0))
        rows.append(index.row());
    // The selection model promises no order; rows picked as 4, then 1 are returned as 1, 4.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool AccessibleList::isColumnSelected(int column) const
{
    const QItemSelectionModel *selection = list()->selectionModel();
    return selection && column == 0 && selection->isColumnSelected(0, list()->rootIndex());
}

bool AccessibleList::isRowSelected(int row) const
{
    const QItemSelectionModel *selection = list()->selectionModel();
    return selection && selection->isRowSelected(row, list()->rootIndex());
}

// Selecting from outside selects as the list's own selection mode allows:
// in a single selection the entry replaces the selected one, and the last
// selected entry stays selected.
bool AccessibleList::selectRow(int row)
{
    QAbstractItemView *view = list();
    QItemSelectionModel *selection = view->selectionModel();
    // A row out of range yields an invalid index, which the next test turns into a refusal.
    const QModelIndex entry = view->model() ? view->model()->index(row, 0, view->rootIndex()) : QModelIndex();
    if (!selection || !entry.isValid() || view->selectionMode() == QAbstractItemView::NoSelection)
        return false;
    // The selection model knows nothing of the view's mode, and Select adds to what is there.
    // Without clearing first, choosing row 3 while row 1 is selected would leave both selected.
    if (view->selectionMode() == QAbstractItemView::SingleSelection)
        view->clearSelection();
    selection->select(entry, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
}

bool AccessibleList::unselectRow(int row)
{
    QAbstractItemView *view = list();
    QItemSelectionModel *selection = view->selectionModel();
    const QModelIndex entry = view->model() ? view->model()->index(row, 0, view->rootIndex()) : QModelIndex();
    if (!selection || !entry.isValid())
        return false;
    const bool keepsOne = view->selectionMode() == QAbstractItemView::SingleSelection
                          || view->selectionMode() == QAbstractItemView::ContiguousSelection;
    // With one row left selected these modes refuse, whichever row is asked for: if only row 2 is
    // selected, both unselectRow(2) and unselectRow(5) return false.
    if (keepsOne && selectedRowCount() == 1)
        return false;
    selection->select(entry, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

// The one column is every entry; a list selects entries, not the column.
bool AccessibleList::selectColumn(int)
{
    return false;
}

bool AccessibleList::unselectColumn(int)
{
    return false;
}

// The entries' interfaces follow their entries: an entry that left the
// list loses its interface, one that moved is found at its new row.
void AccessibleList::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // Changed data moves no entry, and without remembered interfaces there is nothing to move.
    if (m_items.isEmpty() || event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged)
        return;
    // A second hash is filled because moving keys in place could overwrite one not yet visited:
    // after a row is inserted at the top, the id at 2 goes to 3 while 3 still holds its neighbour.
    QHash<int, QAccessible::Id> kept;
    for (const QAccessible::Id id : std::as_const(m_items)) {
        auto *item = static_cast<AccessibleListItem *>(QAccessible::accessibleInterface(id));
        // The entry's persistent index already carries its new row, or is invalid if the row was
        // removed. A reset keeps nothing, since no old entry can be matched to a new one.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::ModelReset && item
            && item->entry().isValid())
            kept.insert(item->entry().row(), id);
        else
            QAccessible::deleteAccessibleInterface(id);
    }
    m_items = kept;
}
