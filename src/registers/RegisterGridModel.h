#pragma once
// The two grid columns over a register table in the order in force: a row is a position in
// that order, and only the rows the view shows are read.
#include "registers/RegisterDefinition.h"

#include <QAbstractTableModel>

#include <cstdint>

namespace engine { class WorkArea; }

namespace registers {

class RegisterGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, NumberColumn, ColumnCount };

    RegisterGridModel(engine::WorkArea& area, const std::array<GridColumn, 2>& columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    std::uint32_t recnoAt(int row) const;
    int rowOfCurrentRecord() const;   // -1 while the pointer stands past the last record

    // The order in force changed: every row now stands for another record.
    void orderChanged();

private:
    engine::WorkArea& m_area;
    std::array<int, ColumnCount> m_fieldIndex;
    std::array<QString, ColumnCount> m_headers;
    int m_rows;
};

} // namespace registers
