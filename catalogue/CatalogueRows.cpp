#include "CatalogueRows.h"

#include "CatalogueData.h"

#include <utility>

namespace lumidrom {

const QStringList &builtInCatalogueRows()
{
    static const QStringList rows = [] {
        QStringList list;
        list.reserve(static_cast<qsizetype>(kCatalogueRowCount));
        for (std::string_view text : catalogueRowTexts())
            list.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        return list;
    }();
    return rows;
}

StringListRows::StringListRows() : m_rows(builtInCatalogueRows()) {}

StringListRows::StringListRows(QStringList rows) : m_rows(std::move(rows)) {}

int StringListRows::rowCount() const
{
    return static_cast<int>(m_rows.size());
}

QString StringListRows::rowText(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QString();
}

} // namespace lumidrom
