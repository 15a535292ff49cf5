/*
 * Ties module names to the code that opens their windows, and register codes to those names.
 */
#include "registers/RegisterModules.h"

#include "registers/PersonnelFileWindow.h"
#include "registers/RegisterDefinition.h"
#include "registers/RegisterWarmUp.h"
#include "registers/RegisterWindow.h"

namespace registers {

void registerModules(frame::ModuleRegistry& registry)
{
    for (const RegisterDefinition& definition : registerDefinitions()) {
        // The callbacks run later and keep this pointer, so the definitions must stay in place
        // after registration.
        const RegisterDefinition* window = &definition;
        registry.add(definition.module, [window](frame::AppContext& context, const frame::ModuleArgs& args) -> QWidget* {
            return RegisterWindow::create(context, *window, args);
        });
        registry.addWarmUp(definition.module, [window](const std::string& tablePath) {
            warmUpRegisterWindow(*window, tablePath);
        });
    }
    registry.add("zpmirtak", createPersonnelFileWindow);
}

QString moduleForRegisterCode(int code)
{
    for (const RegisterDefinition& definition : registerDefinitions())
        if (definition.registerCode == code)
            return definition.module;
    // Code 9 has no register definition, so it is matched by hand; other unknown codes give an
    // empty name.
    if (code == 9)
        return "zpmirtak";
    return {};
}

} // namespace registers
