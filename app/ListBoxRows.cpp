#include "ListBoxRows.h"

#include <QListWidget>

ListBoxRows::ListBoxRows(const QListWidget *listBox) : m_listBox(listBox) {}

int ListBoxRows::rowCount() const
{
    return m_listBox ? m_listBox->count() : 0;
}

QString ListBoxRows::rowText(int row) const
{
    const QListWidgetItem *item = m_listBox ? m_listBox->item(row) : nullptr;
    return item ? item->text() : QString();
}
