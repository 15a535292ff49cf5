/*
 * Finds the popis text for a three-part code by walking cis_utvaru record by record.
 * lookUpUnitCode guards the work and switches the selected table, findUnit runs the scan, and
 * unitCodePartMatches decides on one part of one record.
 */
#include "registers/UnitCodeLookup.h"

#include "engine/Text.h"
#include "engine/WorkArea.h"

namespace registers {

bool unitCodePartMatches(const engine::Value& tablePart, const engine::Value& rowPart)
{
    if (tablePart.isNull || rowPart.isNull)
        return false;
    return engine::prefixEquals(engine::trimBlanks(tablePart.text), engine::trimBlanks(rowPart.text));
}

std::optional<QString> findUnit(engine::WorkArea& cisUtvaru, const UnitCode& code)
{
    for (cisUtvaru.goTop(); !cisUtvaru.eof();) {
        if (unitCodePartMatches(cisUtvaru.field("kod1"), code.kod1)
            && unitCodePartMatches(cisUtvaru.field("kod2"), code.kod2)
            && unitCodePartMatches(cisUtvaru.field("kod3"), code.kod3))
            return QString::fromStdString(engine::trimBlanks(cisUtvaru.field("popis").text));
        // A skip that moves nothing would leave the same record under test for ever, so the end is
        // forced.
        if (cisUtvaru.skip(1) == 0)
            cisUtvaru.goEof();
    }
    return std::nullopt;
}

std::optional<QString> lookUpUnitCode(engine::Workspace& workspace, const QString& registerTable,
                                      const UnitCode& code)
{
    // A NULL first part passes this test and runs the scan, where it matches no record.
    if (!code.kod1.isNull && engine::isBlank(code.kod1.text))
        return std::nullopt;
    engine::WorkArea* cisUtvaru = workspace.area("cis_utvaru");
    if (!cisUtvaru)
        return std::nullopt;
    workspace.select("cis_utvaru");
    std::optional<QString> popis = findUnit(*cisUtvaru, code);
    workspace.select(registerTable.toStdString());
    return popis;
}

} // namespace registers
