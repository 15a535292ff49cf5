/*
 * Answers from one fixed list which tables the program opens, which index tags each gets and which
 * fields the result table has. A lookup normalises the name and returns a pointer into that list;
 * isRegisterTable and tagsFor build on this lookup. The list lives in a function-local static, so
 * the pointers stay valid until the program ends.
 */
#include "engine/Schema.h"

#include "engine/Text.h"

namespace engine {

const std::vector<TableInfo>& startupTables()
{
    static const std::vector<TableInfo> tables = {
        {1, "stb_ob_rp", "reg_cis", true, false},
        {9, "cis_utvaru", "", true, false},
        {2, "stb_ob_ap", "arch_cis", true, false},
        {3, "stb_os_az_rp", "reg_cis", true, false},
        {4, "stb_os_az_ap", "arch_cis", true, false},
        {5, "i_spravasnb_os", "cislo_sv", true, false},
        {6, "i_spravasnb_ob", "cis_sv", true, false},
        {7, "dodatky", "reg_cis", true, false},
        {8, "vkr", "reg_cis", true, false},
        {10, "hledat", "reg_cis", false, true},
        {11, "zpmirtak", "", true, false},
    };
    return tables;
}

const TableInfo* tableInfo(std::string_view name)
{
    // The names in the list are lower case, so the caller's blanks and capitals must go before the
    // comparison.
    const std::string lower = toLower(trimBlanks(name));
    for (const TableInfo& info : startupTables())
        if (info.name == lower)
            return &info;
    return nullptr;
}

bool isRegisterTable(std::string_view name)
{
    // hledat has a number field but is not from the container, and cis_utvaru and zpmirtak have no
    // number field, so all three give false, as an unknown name does.
    const TableInfo* info = tableInfo(name);
    return info && info->fromContainer && !info->numberField.empty();
}

std::vector<TagSpec> tagsFor(std::string_view tableName)
{
    const TableInfo* info = tableInfo(tableName);
    if (!info)
        return {};
    if (info->name == "hledat")
        return {{"jmeno", "jmeno", TagSpec::Kind::Text},
                {"kr_jmeno", "kr_jmeno", TagSpec::Kind::Text},
                {"dat_nar", "dat_nar", TagSpec::Kind::DayMonthYear},
                {"reg_cis", "reg_cis", TagSpec::Kind::Text}};
    // The second tag is named reg_cis for each register table, but its field differs: for
    // i_spravasnb_os it sorts by cislo_sv.
    if (isRegisterTable(info->name))
        return {{"jmeno", "jmeno", TagSpec::Kind::Text},
                {"reg_cis", info->numberField, TagSpec::Kind::Text}};
    return {};
}

const std::vector<FieldSpec>& resultTableFields()
{
    // hlorder holds "krjmeno" whole, calias "i_spravasnb_os" whole; the others are as wide as
    // the widest register field copied into them, since every byte of a hit is written.
    static const std::vector<FieldSpec> fields = {
        {"HLORDER", 'C', 7, 0, false},
        {"KLIC", 'C', 80, 0, false},
        {"JMENO", 'C', 80, 0, false},
        {"DATABAZE", 'C', 60, 0, false},
        {"REG_CIS", 'C', 20, 0, false},
        {"DAT_NAR", 'C', 10, 0, true},
        {"KR_JMENO", 'C', 80, 0, false},
        {"CALIAS", 'C', 14, 0, false},
        {"VETA", 'N', 10, 0, false},
    };
    return fields;
}

} // namespace engine
