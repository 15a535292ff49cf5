/*
 * Maps grid rows to positions in the work area's order, and columns to field indexes looked up
 * once in the constructor. data() turns a row into a record number through recnoAt() and reads the
 * cell from the table each time, while rowOf() goes the other way. The work area is held by
 * reference and must outlive the model, and its owner has to call orderChanged() after a new
 * order.
 */
#include "platform/TableGridModel.h"

#include "engine/WorkArea.h"

#include <algorithm>
#include <climits>

namespace platform {

TableGridModel::TableGridModel(const engine::WorkArea& area, const std::vector<Column>& columns, QObject* parent)
    : QAbstractTableModel(parent), m_area(area)
{
    for (const Column& column : columns) {
        // Both vectors grow together, so one column number serves for either; a negative index
        // makes data() show an empty cell.
        m_fieldIndex.push_back(area.table().fieldIndex(column.field.toStdString()));
        m_headers.push_back(column.header);
    }
}

int TableGridModel::rowCount(const QModelIndex& parent) const
{
    // The model is flat, so a valid parent has no rows. The cap comes before the cast because a
    // larger count would not fit an int.
    return parent.isValid() ? 0 : static_cast<int>(std::min<std::uint32_t>(m_area.recordCount(), INT_MAX));
}

int TableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // A NULL shows as nothing: the grids set no text of their own for it.
        const int field = m_fieldIndex[static_cast<std::size_t>(index.column())];
        if (field < 0)
            return QString();
        return QString::fromStdString(m_area.table().value(recnoAt(index.row()), field).text);
    }
    case Qt::BackgroundRole:
        if (index.column() == m_tintedColumn)
            return m_tint;
        return {};
    default:
        return {};
    }
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < static_cast<int>(m_headers.size()))
        return m_headers[static_cast<std::size_t>(section)];
    return {};
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TableGridModel::setTintedColumn(int column, const QColor& colour)
{
    m_tintedColumn = column;
    m_tint = colour;
}

std::uint32_t TableGridModel::recnoAt(int row) const
{
    return m_area.recnoAt(static_cast<std::uint32_t>(row));
}

int TableGridModel::rowOf(std::uint32_t recno) const
{
    // With 10 records, 1 to 10 pass; 0 and 11 give -1 without asking for a position.
    if (recno == 0 || recno > m_area.recordCount())
        return -1;
    return static_cast<int>(m_area.positionOf(recno));
}

int TableGridModel::rowOfCurrentRecord() const
{
    return m_area.eof() ? -1 : rowOf(m_area.recno());
}

void TableGridModel::orderChanged()
{
    // The rows keep their number, so a change of every row's data is enough (a reset would make
    // the view rebuild its row sections).
    const int rows = rowCount();
    // An empty grid has no valid corner indexes to report.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1), {Qt::DisplayRole});
}

} // namespace platform
