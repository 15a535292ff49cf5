/*
 * Turns the kind code and the alias stored in a hit into what the window needs, through two fixed
 * mappings; input that fits neither gives nullopt or an empty string.
 */
#include "search/core/ResultOrder.h"

#include "engine/Text.h"
#include "search/core/SearchKind.h"

#include <utility>

namespace search {

std::optional<ResultOrder> resultOrderFor(std::string_view hlorder)
{
    // Tags differ from codes: " KRJMENO " is read as Kind::KrJmeno and gives the tag kr_jmeno with
    // column 1.
    const std::optional<Kind> kind = kindFromCode(hlorder);
    if (!kind)
        return std::nullopt;
    switch (*kind) {
    case Kind::Jmeno: return ResultOrder{"jmeno", 0};
    case Kind::KrJmeno: return ResultOrder{"kr_jmeno", 1};
    case Kind::DNar: return ResultOrder{"dat_nar", 2};
    case Kind::RCis: return ResultOrder{"reg_cis", 3};
    }
    return std::nullopt;
}

std::string registerModuleFor(std::string_view calias)
{
    static const std::pair<const char*, const char*> modules[] = {
        {"i_spravasnb_ob", "obsnb"},
        {"i_spravasnb_os", "ossnb"},
        {"stb_ob_ap", "apobstb"},
        {"stb_ob_rp", "rpobstb"},
        {"stb_os_az_ap", "aposstb"},
        {"stb_os_az_rp", "rposstb"},
        {"vkr", "vkr"},
        {"dodatky", "dodatky"},
    };
    // Only trailing blanks are cut, so an alias with a leading blank finds no module.
    const std::string alias = engine::toLower(engine::trimRight(calias));
    for (const auto& [table, module] : modules)
        if (alias == table)
            return module;
    return {};
}

} // namespace search
