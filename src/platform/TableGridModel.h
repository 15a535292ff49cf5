#pragma once
// A grid over one open table: a row is a position in the order in force on the table, a column
// one field. Only the rows the view shows are read, and reading never moves the record pointer.
#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

namespace engine { class WorkArea; }

namespace platform {

class TableGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString header;
    };

    TableGridModel(const engine::WorkArea& area, const std::vector<Column>& columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // One column drawn on a background of its own; -1 for none.
    void setTintedColumn(int column, const QColor& colour);

    std::uint32_t recnoAt(int row) const;
    int rowOf(std::uint32_t recno) const;   // -1 for a number that names no record
    int rowOfCurrentRecord() const;         // -1 while the pointer stands past the last record

    // The order in force changed: every row now stands for another record.
    void orderChanged();

protected:
    const engine::WorkArea& area() const { return m_area; }

private:
    const engine::WorkArea& m_area;
    std::vector<int> m_fieldIndex;
    std::vector<QString> m_headers;
    int m_tintedColumn = -1;
    QColor m_tint;
};

} // namespace platform
