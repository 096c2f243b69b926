#pragma once

#include "catalogue/CatalogueRows.h"

class QListWidget;

// The catalogue rows as the items of a list box.
class ListBoxRows final : public lumidrom::CatalogueRows
{
public:
    explicit ListBoxRows(const QListWidget *listBox);
    ListBoxRows(const ListBoxRows &) = default;
    ListBoxRows &operator=(const ListBoxRows &) = default;

    int rowCount() const override;
    QString rowText(int row) const override;

private:
    const QListWidget *m_listBox;
};
