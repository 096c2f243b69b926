/*
 * Copies the texts once, on construction; a null list box gives no rows.
 */
#include "ListBoxRows.h"

#include <QListWidget>

ListBoxRows::ListBoxRows(const QListWidget *listBox)
{
    const int count = listBox ? listBox->count() : 0;
    m_rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_rows.push_back(listBox->item(i)->text().toStdString());
}

int ListBoxRows::rowCount() const
{
    return static_cast<int>(m_rows.size());
}

// The view points into m_rows and must not outlive it; a row out of range, such as -1, gives an
// empty view.
std::string_view ListBoxRows::rowText(int row) const
{
    return row >= 0 && row < rowCount() ? std::string_view(m_rows[static_cast<std::size_t>(row)])
                                        : std::string_view();
}
