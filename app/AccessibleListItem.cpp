/*
 * Speaks for one entry of a view, which it finds through a guarded pointer to the view and a
 * persistent index, so it follows the entry when rows move and notices when either is gone. Texts,
 * place and state are read from the model and the view on each call, with isValid() tested first.
 * Changes of the selection go through the parent list's table interface, not straight to the
 * selection model.
 */
#include "AccessibleListItem.h"

#include "AccessibleControls.h"

#include "Enlargement.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

AccessibleListItem::AccessibleListItem(QAbstractItemView *list, const QModelIndex &entry)
    : m_list(list), m_entry(entry)
{
}

bool AccessibleListItem::isValid() const
{
    // The pointer turns null when the view is destroyed, and the index turns invalid when its row
    // is removed or the model is reset; a reader may still hold this interface then.
    return m_list && m_list->model() && m_entry.isValid();
}

QObject *AccessibleListItem::object() const
{
    return nullptr;
}

QAccessibleInterface *AccessibleListItem::parent() const
{
    return QAccessible::queryAccessibleInterface(m_list);
}

QAccessibleInterface *AccessibleListItem::table() const
{
    return parent();
}

QAccessibleInterface *AccessibleListItem::child(int) const
{
    return nullptr;
}

int AccessibleListItem::childCount() const
{
    return 0;
}

int AccessibleListItem::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *AccessibleListItem::childAt(int, int) const
{
    return nullptr;
}

QString AccessibleListItem::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    // Comes after the validity test because textRead() uses the widget it is given.
    AccessibleControls::textRead(m_list);
    switch (t) {
    case QAccessible::Name: {
        const QString spoken = m_entry.data(Qt::AccessibleTextRole).toString();
        // The display text stands in when the model offers no spoken text.
        return spoken.isEmpty() ? m_entry.data(Qt::DisplayRole).toString() : spoken;
    }
    case QAccessible::Description:
        return m_entry.data(Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

// The entries are the program's, not the user's to rename.
void AccessibleListItem::setText(QAccessible::Text, const QString &) {}

QRect AccessibleListItem::placeInViewport() const
{
    return isValid() ? m_list->visualRect(m_entry) : QRect();
}

QRect AccessibleListItem::rect() const
{
    const QRect place = placeInViewport();
    if (place.isNull())
        return {};
    // visualRect() counts from the viewport's corner, so the viewport, not the list, is the widget
    // to map from.
    return Enlargement::onScreen(m_list->viewport(), place);
}

QAccessible::Role AccessibleListItem::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State AccessibleListItem::state() const
{
    QAccessible::State st;
    if (!isValid())
        return st;
    // An entry scrolled out of the list is not seen.
    st.invisible
        = !m_list->rect().intersects(placeInViewport().translated(m_list->viewport()->mapTo(m_list, QPoint(0, 0))));
    const QItemSelectionModel *selection = m_list->selectionModel();
    st.selected = selection && selection->isSelected(m_entry);
    // This marks the current entry, whether or not the list itself has the keyboard focus.
    st.focused = selection && selection->currentIndex() == m_entry;
    if (m_entry.flags() & Qt::ItemIsSelectable) {
        st.selectable = true;
        st.focusable = true;
        st.multiSelectable = m_list->selectionMode() == QAbstractItemView::MultiSelection;
        st.extSelectable = m_list->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    return st;
}

void *AccessibleListItem::interface_cast(QAccessible::InterfaceType t)
{
    // Each interface is its own base class at its own address, so the cast has to name the one
    // asked for before it becomes void *.
    if (t == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    if (t == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

bool AccessibleListItem::isSelected() const
{
    return isValid() && m_list->selectionModel() && m_list->selectionModel()->isSelected(m_entry);
}

QList<QAccessibleInterface *> AccessibleListItem::columnHeaderCells() const
{
    return {};
}

QList<QAccessibleInterface *> AccessibleListItem::rowHeaderCells() const
{
    return {};
}

int AccessibleListItem::columnIndex() const
{
    return 0;
}

int AccessibleListItem::rowIndex() const
{
    return m_entry.isValid() ? m_entry.row() : -1;
}

int AccessibleListItem::columnExtent() const
{
    return 1;
}

int AccessibleListItem::rowExtent() const
{
    return 1;
}

QStringList AccessibleListItem::actionNames() const
{
    return {toggleAction()};
}

// Toggling selects the entry, or unselects it where the list allows.
void AccessibleListItem::doAction(const QString &actionName)
{
    QAccessibleInterface *list = table();
    if (actionName != toggleAction() || !isValid() || !list || !list->tableInterface())
        return;
    // The list's own rules decide the outcome: in a single selection, toggling the selected entry
    // leaves it selected, because unselectRow() refuses to remove the last one.
    if (isSelected())
        list->tableInterface()->unselectRow(rowIndex());
    else
        list->tableInterface()->selectRow(rowIndex());
}

QStringList AccessibleListItem::keyBindingsForAction(const QString &) const
{
    return {};
}
