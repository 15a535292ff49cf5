#pragma once
// The hits of the result table hledat for the grid, in the order in force on the table.
#include "platform/TableGridModel.h"

namespace search {

class ResultModel : public platform::TableGridModel {
    Q_OBJECT
public:
    enum Column { Jmeno, KrJmeno, DatNar, RegCis, Databaze, Veta, ColumnCount };

    // tintedColumn: the column of the search's kind, on a pale green; -1 for none.
    ResultModel(const engine::WorkArea& hledat, int tintedColumn, QObject* parent = nullptr)
        : TableGridModel(hledat,
                         {{"jmeno", "Jméno - Název"},
                          {"kr_jmeno", "Kr. jméno (jméno)"},
                          {"dat_nar", "Dat. nar."},
                          {"reg_cis", "R.,A. Sv. číslo"},
                          {"databaze", "Databáze"},
                          {"veta", "Č. záznamu v databázi"}},
                         parent)
    {
        setTintedColumn(tintedColumn, QColor(0xED, 0xFE, 0xED));
    }
};

} // namespace search
