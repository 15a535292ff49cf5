#pragma once
// The two grid columns over a register table in the order in force.
#include "platform/TableGridModel.h"
#include "registers/RegisterDefinition.h"

namespace registers {

class RegisterGridModel : public platform::TableGridModel {
    Q_OBJECT
public:
    enum Column { NameColumn, NumberColumn, ColumnCount };

    RegisterGridModel(engine::WorkArea& area, const std::array<GridColumn, 2>& columns, QObject* parent = nullptr)
        : TableGridModel(area, {{columns[0].field, columns[0].header}, {columns[1].field, columns[1].header}}, parent)
    {
    }
};

} // namespace registers
