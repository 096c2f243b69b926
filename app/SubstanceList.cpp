#include "SubstanceList.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

SubstanceList::SubstanceList(QWidget *parent)
    : QListWidget(parent),
      m_clock([] {
          static QElapsedTimer timer = [] {
              QElapsedTimer t;
              t.start();
              return t;
          }();
          return timer.elapsed();
      })
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void SubstanceList::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

int SubstanceList::selectedIndex() const
{
    const QListWidgetItem *item = currentItem();
    return item && item->isSelected() ? row(item) : -1;
}

int SubstanceList::visibleRows() const
{
    return std::max(1, viewport()->height() / kRowHeight);
}

// Qt's own search (400 ms, cycling on a repeated letter) is replaced by ours.
void SubstanceList::keyboardSearch(const QString &) {}

// Every press and double press of the left button on an entry selects it and
// counts as a choice; other buttons leave the selection alone.
void SubstanceList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
    if (QListWidgetItem *item = itemAt(event->position().toPoint())) {
        setCurrentItem(item);
        emit entryChosen(this);
    }
}

void SubstanceList::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

// Dragging with the button held moves the selection like in a plain list box.
void SubstanceList::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    const int before = selectedIndex();
    QListWidgetItem *item = itemAt(event->position().toPoint());
    if (item && row(item) != before) {
        setCurrentItem(item);
        emit entryChosen(this);
    }
    event->accept();
}

QItemSelectionModel::SelectionFlags SubstanceList::selectionCommand(const QModelIndex &index,
                                                                   const QEvent *) const
{
    // One entry always stays selected: no Ctrl-click deselection, no clearing.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void SubstanceList::choose(int target)
{
    setCurrentRow(target, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(target));
    emit entryChosen(this);
}

bool SubstanceList::navigate(int key)
{
    const int last = count() - 1;
    if (last < 0)
        return false;
    const int current = selectedIndex();
    const int page = std::max(1, visibleRows() - 1);
    int target = current;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        target = current < 0 ? 0 : current - 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        target = current + 1;
        break;
    case Qt::Key_PageUp:
        target = current - page;
        break;
    case Qt::Key_PageDown:
        target = current < 0 ? page : current + page;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    default:
        return false;
    }
    m_search.clear();
    target = std::clamp(target, 0, last);
    if (target != current)
        choose(target);
    return true;
}

void SubstanceList::typeSearch(const QKeyEvent *event)
{
    const qint64 now = m_clock();
    if (!m_anyKey || now - m_lastKey >= kSearchPause)
        m_search.clear();
    m_anyKey = true;
    m_lastKey = now;

    if (event->key() == Qt::Key_Backspace) {
        if (m_search.isEmpty())
            return;
        m_search.chop(1);
        if (m_search.isEmpty()) {
            choose(0);
            return;
        }
    } else {
        m_search += event->text();
    }
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text().startsWith(m_search, Qt::CaseInsensitive)) {
            choose(i);
            return;
        }
    }
}

void SubstanceList::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    if (navigate(event->key())) {
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isPrint();
    });
    if (event->key() == Qt::Key_Backspace || printable) {
        typeSearch(event);
        event->accept();
        return;
    }
    event->ignore();
}

void SubstanceList::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (!hasFocus())
        return;
    const QListWidgetItem *current = currentItem();
    if (!current)
        return;
    const QRect rect = visualItemRect(current).adjusted(0, 0, -1, -1);
    if (!rect.isValid() || !viewport()->rect().intersects(rect))
        return;
    QPainter painter(viewport());
    QPen pen(palette().color(current->isSelected() ? QPalette::HighlightedText : QPalette::Text));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

void SubstanceList::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void SubstanceList::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}
