/*
 * Paints the list as usual and lays the focus mark over it, and has the delegate forget its kept
 * entries when their look may have changed.
 */
#include "ListBox.h"

#include "EntryDelegate.h"
#include "FocusMark.h"

#include <QEvent>
#include <QPainter>

ListBox::ListBox(QWidget *parent) : QListWidget(parent)
{
    m_entries = new EntryDelegate(this);
    setItemDelegate(m_entries);
}

void ListBox::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // Entries kept from before would still show the old font, colours or style.
        m_entries->forget();
        break;
    default:
        break;
    }
    QListWidget::changeEvent(event);
}

void ListBox::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (!hasFocus())
        return;
    const QListWidgetItem *current = currentItem();
    // A current entry scrolled out of view gets no mark, as its rectangle misses the viewport.
    const QRect rect = current ? visualItemRect(current) : viewport()->rect().adjusted(1, 1, -1, -1);
    if (!rect.isValid() || !viewport()->rect().intersects(rect))
        return;
    QPainter painter(viewport());
    drawFocusMark(painter, rect,
                  palette().color(current && current->isSelected() ? QPalette::HighlightedText : QPalette::Text));
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // The mark's place must be repainted on gaining focus and on losing it, so both handlers
    // update the viewport.
    viewport()->update();
}

void ListBox::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}
