#pragma once

#include "catalogue/CatalogueRows.h"

#include <string>
#include <vector>

class QListWidget;

// The catalogue rows as the items of a list box, taken as UTF-8 when the
// rows are bound; the list box's items do not change afterwards.
class ListBoxRows final : public lumidrom::CatalogueRows
{
public:
    ListBoxRows() = default;
    explicit ListBoxRows(const QListWidget *listBox);

    int rowCount() const override;
    std::string_view rowText(int row) const override;

private:
    std::vector<std::string> m_rows;
};
