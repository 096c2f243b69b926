/*
 * Feeds mouse and key events to the selection behaviour and carries its answers back into the list
 * widget. Each handler calls synchronise first, because code may have changed the widget since the
 * last event, then asks m_selection for an outcome and passes it to apply. Only apply emits
 * entryChosen, so selecting in code stays silent.
 */
#include "SubstanceList.h"

#include "ListKeys.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <optional>
#include <utility>


SubstanceList::SubstanceList(QWidget *parent)
    : ListBox(parent), m_clock([] {
          // One timer serves all lists and starts at the first reading. It is steady, so changes
          // of the system time do not disturb the search pause.
          static QElapsedTimer timer = [] {
              QElapsedTimer t;
              t.start();
              return t;
          }();
          return timer.elapsed();
      }),
      m_selection({}, 1)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void SubstanceList::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QString SubstanceList::searchText() const
{
    return QString::fromStdString(m_selection.searchText());
}

int SubstanceList::selectedIndex() const
{
    const QListWidgetItem *item = currentItem();
    // Qt keeps the current and the selected item apart; only an item that is both counts,
    // otherwise the result is -1.
    return item && item->isSelected() ? row(item) : -1;
}

int SubstanceList::visibleRows() const
{
    // Only whole rows count: a height of two and a half rows gives 2. Less than one row still
    // gives 1.
    return std::max(1, viewport()->height() / kRowHeight);
}

// Qt's own search (400 ms, cycling on a repeated letter) is replaced by ours.
void SubstanceList::keyboardSearch(const QString &) {}

void SubstanceList::synchronise()
{
    // Only the count is compared, so an entry renamed in place is not read again.
    if (m_selection.entryCount() != count()) {
        std::vector<std::string> entries;
        entries.reserve(static_cast<std::size_t>(count()));
        for (int i = 0; i < count(); ++i)
            entries.push_back(item(i)->text().toStdString());
        m_selection.setEntries(std::move(entries));
    }
    m_selection.setVisibleRows(visibleRows());
    m_selection.select(selectedIndex());
}

void SubstanceList::apply(const lumidrom::SubstanceSelection::Outcome &outcome, bool byKey)
{
    if (!outcome.fires)
        return;
    // Selected before the signal, so that a receiver asking selectedIndex gets the new entry.
    setCurrentRow(outcome.entry, QItemSelectionModel::ClearAndSelect);
    if (byKey)
        scrollToItem(item(outcome.entry));
    emit entryChosen(this);
}

// Every press and double press of the left button on an entry selects it and
// counts as a choice; other buttons leave the selection alone.
void SubstanceList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
    if (QListWidgetItem *entry = itemAt(event->position().toPoint())) {
        synchronise();
        apply(m_selection.press(row(entry)), false);
    }
}

void SubstanceList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends a press before the double press, so a double click reports two choices.
    mousePressEvent(event);
}

// Dragging with the button held moves the selection like in a plain list box.
void SubstanceList::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!(event->buttons() & Qt::LeftButton))
        return;
    QListWidgetItem *entry = itemAt(event->position().toPoint());
    // Movement within the selected row is left out, so a drag reports each row once as it enters
    // it.
    if (entry && row(entry) != selectedIndex()) {
        synchronise();
        apply(m_selection.press(row(entry)), false);
    }
}

QItemSelectionModel::SelectionFlags SubstanceList::selectionCommand(const QModelIndex &index,
                                                                    const QEvent *) const
{
    // One entry always stays selected: no Ctrl-click deselection, no clearing.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void SubstanceList::keyPressEvent(QKeyEvent *event)
{
    // Left to the parent widgets; Shift is not in the set, so capital letters still reach the
    // search.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    synchronise();
    const QString text = event->text();
    // The empty test is needed because all_of is true for an empty text, such as that of a lone
    // Shift key.
    const bool printable
        = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
    lumidrom::SubstanceSelection::Outcome outcome;
    if (const std::optional<lumidrom::ListKey> key = listKeyOf(event->key()))
        outcome = m_selection.key(*key, m_clock());
    else if (printable)
        outcome = m_selection.type(text.toStdString(), m_clock());
    // Stays false when the key is neither a list key nor printable.
    if (!outcome.handled) {
        event->ignore();
        return;
    }
    event->accept();
    apply(outcome, true);
}
