#pragma once

#include <QString>
#include <QStringList>

namespace lumidrom {

// Read access to the rows of a line catalogue: the window keeps them in its
// hidden list box, the command-line tools and tests in a plain string list.
class CatalogueRows
{
public:
    virtual ~CatalogueRows() = default;
    virtual int rowCount() const = 0;
    virtual QString rowText(int row) const = 0;
};

// Rows held in a string list, by default the built-in catalogue.
class StringListRows final : public CatalogueRows
{
public:
    StringListRows();
    explicit StringListRows(QStringList rows);

    int rowCount() const override;
    QString rowText(int row) const override;

    const QStringList &rows() const { return m_rows; }

private:
    QStringList m_rows;
};

// The built-in catalogue as strings, converted from the table once.
const QStringList &builtInCatalogueRows();

} // namespace lumidrom
