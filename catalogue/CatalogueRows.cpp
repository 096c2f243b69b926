/*
 * Answers row lookups by index, giving an empty text out of range, and shares one built-in table
 * among callers.
 */
#include "CatalogueRows.h"

#include "CatalogueData.h"

namespace lumidrom {

std::string_view TableRows::rowText(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)] : std::string_view();
}

std::string_view StoredRows::rowText(int row) const
{
    return row >= 0 && row < rowCount() ? std::string_view(m_rows[static_cast<std::size_t>(row)])
                                        : std::string_view();
}

const CatalogueRows &builtInCatalogue()
{
    // Made on the first call; copies no text, only views the table.
    static const TableRows rows(catalogueRowTexts());
    return rows;
}

}  // namespace lumidrom
