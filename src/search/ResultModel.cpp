/*
 * Feeds the result grid straight from hledat, keeping no copy of the rows. The constructor
 * resolves the field positions once; data then turns a grid row into a record number through the
 * table's order and reads the cell from that record. recnoAt and rowOf are the two directions of
 * this mapping, so the grid and the table pointer can follow each other.
 */
#include "search/ResultModel.h"

#include "engine/WorkArea.h"

#include <QColor>

namespace search {

namespace {

// Indexed by the Column enum, so both must keep the same order.
const char* const columnFields[ResultModel::ColumnCount] = {"jmeno", "kr_jmeno", "dat_nar", "reg_cis", "databaze", "veta"};

} // namespace

ResultModel::ResultModel(const engine::WorkArea& hledat, int tintedColumn, QObject* parent)
    : QAbstractTableModel(parent), m_hledat(hledat), m_tintedColumn(tintedColumn)
{
    // A name the table lacks is kept as a negative index, which data shows as an empty cell.
    for (int column = 0; column < ColumnCount; ++column)
        m_fields[column] = hledat.table().fieldIndex(columnFields[column]);
}

int ResultModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children: a valid parent gets no rows, as a flat table model must answer.
    return parent.isValid() ? 0 : static_cast<int>(m_hledat.recordCount());
}

int ResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const int field = m_fields[index.column()];
        if (field < 0)
            return {};
        // A NULL date of birth shows as nothing: the window sets no text of its own for it.
        return QString::fromStdString(m_hledat.table().value(recnoAt(index.row()), field).text);
    }
    case Qt::BackgroundRole:
        if (index.column() == m_tintedColumn)
            return QColor(0xED, 0xFE, 0xED);
        return {};
    default:
        return {};
    }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Jmeno: return QStringLiteral("Jméno - Název");
    case KrJmeno: return QStringLiteral("Kr. jméno (jméno)");
    case DatNar: return QStringLiteral("Dat. nar.");
    case RegCis: return QStringLiteral("R.,A. Sv. číslo");
    case Databaze: return QStringLiteral("Databáze");
    case Veta: return QStringLiteral("Č. záznamu v databázi");
    default: return {};
    }
}

std::uint32_t ResultModel::recnoAt(int row) const
{
    return m_hledat.recnoAt(static_cast<std::uint32_t>(row));
}

int ResultModel::rowOf(std::uint32_t recno) const
{
    // Record numbers start at 1. With 5 hits, 0 and 6 both give -1, so a pointer off the records
    // has no row.
    if (recno == 0 || recno > m_hledat.recordCount())
        return -1;
    return static_cast<int>(m_hledat.positionOf(recno));
}

} // namespace search
