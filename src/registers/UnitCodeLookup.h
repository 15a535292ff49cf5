#pragma once
// The unit-code lookup of a hand-over row: the first record of cis_utvaru, in stored order,
// whose three code parts begin with the row's parts.
#include "engine/Value.h"

#include <QString>

#include <optional>

namespace engine { class WorkArea; class Workspace; }

namespace registers {

struct UnitCode {
    engine::Value kod1, kod2, kod3;
};

// One part: both sides trimmed, the table's part must begin with the row's part; a NULL on
// either side matches nothing.
bool unitCodePartMatches(const engine::Value& tablePart, const engine::Value& rowPart);

// Scans cis_utvaru from its first record. On a match the pointer stays on it and the trimmed
// popis is returned; otherwise the pointer is left past the last record.
std::optional<QString> findUnit(engine::WorkArea& cisUtvaru, const UnitCode& code);

// The lookup button: nothing (nullopt, no table touched) when the first part is blank;
// otherwise cis_utvaru is selected and scanned, and the register table is selected again.
std::optional<QString> lookUpUnitCode(engine::Workspace& workspace, const QString& registerTable,
                                      const UnitCode& code);

} // namespace registers
