#pragma once
// The hits of the result table hledat for the grid, in the order in force on the table.
#include <QAbstractTableModel>

#include <cstdint>

namespace engine { class WorkArea; }

namespace search {

class ResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Jmeno, KrJmeno, DatNar, RegCis, Databaze, Veta, ColumnCount };

    ResultModel(const engine::WorkArea& hledat, int tintedColumn, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    std::uint32_t recnoAt(int row) const;
    int rowOf(std::uint32_t recno) const;   // -1 past the last record

private:
    const engine::WorkArea& m_hledat;
    int m_tintedColumn;   // -1: none
    int m_fields[ColumnCount];
};

} // namespace search
