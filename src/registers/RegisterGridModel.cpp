/*
 * Presents a work area as a two-column table whose rows are positions in the order in force, not
 * record numbers. data() turns a row into a record through recnoAt and reads the text from the
 * table on each call, so after a change of order the views only have to be told to read again;
 * rowOfCurrentRecord goes the opposite way.
 */
#include "registers/RegisterGridModel.h"

#include "engine/WorkArea.h"

#include <algorithm>
#include <climits>

namespace registers {

// Qt counts rows in int, so a larger record count is capped at INT_MAX.
RegisterGridModel::RegisterGridModel(engine::WorkArea& area, const std::array<GridColumn, 2>& columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_area(area)
    // Register tables are never written, so the count stays for the model's life.
    , m_rows(static_cast<int>(std::min<std::uint32_t>(area.recordCount(), INT_MAX)))
{
    for (int column = 0; column < ColumnCount; ++column) {
        // Names are resolved once, so data() needs no lookup by name. A negative index stays in
        // place and shows as an empty cell.
        m_fieldIndex[column] = area.table().fieldIndex(columns[column].field.toStdString());
        m_headers[column] = columns[column].header;
    }
}

int RegisterGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RegisterGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RegisterGridModel::data(const QModelIndex& index, int role) const
{
    // The check also bounds the column, which is used below as an array subscript.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const int field = m_fieldIndex[index.column()];
        if (field < 0)
            return QString();
        return QString::fromStdString(m_area.table().value(recnoAt(index.row()), field).text);
    }
    default:
        return {};
    }
}

QVariant RegisterGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return m_headers[section];
    return {};
}

Qt::ItemFlags RegisterGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

std::uint32_t RegisterGridModel::recnoAt(int row) const
{
    return m_area.recnoAt(static_cast<std::uint32_t>(row));
}

int RegisterGridModel::rowOfCurrentRecord() const
{
    if (m_area.eof())
        return -1;
    // The inverse of recnoAt; the -1 above is what the grid takes as no current row.
    return static_cast<int>(m_area.positionOf(m_area.recno()));
}

void RegisterGridModel::orderChanged()
{
    // The rows keep their number, so a change of every row's data is enough (a reset would make
    // the view rebuild its row sections).
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, ColumnCount - 1), {Qt::DisplayRole});
}

} // namespace registers
