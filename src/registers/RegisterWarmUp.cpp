/*
 * Builds one register window over a read-only work area in a workspace of its own and paints it
 * once through grab(), without putting it on the screen. Window, work area and context live only
 * for the call. If the table can't be opened, the function returns quietly and the start goes on
 * without the warm-up.
 */
#include "registers/RegisterWarmUp.h"

#include "engine/Schema.h"
#include "engine/WorkArea.h"
#include "frame/AppContext.h"
#include "registers/RegisterDefinition.h"
#include "registers/RegisterWindow.h"

#include <memory>

namespace registers {

namespace {

// A context of the warm-up's own: its window opens nothing and reaches no shared table.
class WarmUpContext : public frame::AppContext {
public:
    engine::Workspace& workspace() override { return m_workspace; }
    QWidget* openModule(const QString&, const frame::ModuleArgs&) override { return nullptr; }
    QWidget* openSingle(const QString&, frame::Opening) override { return nullptr; }
    bool isOpen(const QString&) const override { return false; }
    QWidget* dialogParent() override { return nullptr; }
    void closeWindow(QWidget*) override {}

private:
    engine::Workspace m_workspace;
};

} // namespace

void warmUpRegisterWindow(const RegisterDefinition& definition, const std::string& tablePath)
{
    // Declared before the window and so destroyed after it: the window keeps references to the
    // context and to the work area.
    WarmUpContext context;
    const std::string table = definition.table.toStdString();
    std::string error;
    engine::WorkArea* area = context.workspace().open(1, table, tablePath, engine::DbfTable::Mode::ReadOnly,
                                                      engine::tagsFor(table), &error);
    if (!area)
        return;
    // Kept in stored order: the warm-up builds no tag.
    auto window = std::make_unique<RegisterWindow>(context, definition, *area, frame::ModuleArgs{});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(window->sizeHint());
    window->grab();
}

} // namespace registers
