#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumidrom {

// Read access to the rows of a line catalogue, UTF-8: the window keeps them
// in its hidden list box, the other front ends and the tests in a table.
class CatalogueRows
{
public:
    virtual ~CatalogueRows() = default;
    virtual int rowCount() const = 0;
    // The row's text; empty for a row outside 0..rowCount()-1. The view stays
    // valid as long as the rows do.
    virtual std::string_view rowText(int row) const = 0;
};

// Rows held as views of texts that outlive them, such as the built-in table.
class TableRows final : public CatalogueRows
{
public:
    explicit TableRows(std::span<const std::string_view> rows) : m_rows(rows) {}

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    std::string_view rowText(int row) const override;

private:
    std::span<const std::string_view> m_rows;
};

// Rows held as their own copies.
class StoredRows final : public CatalogueRows
{
public:
    StoredRows() = default;
    explicit StoredRows(std::vector<std::string> rows) : m_rows(std::move(rows)) {}

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    std::string_view rowText(int row) const override;

private:
    std::vector<std::string> m_rows;
};

// The 408 built-in catalogue rows.
const CatalogueRows &builtInCatalogue();

}  // namespace lumidrom
