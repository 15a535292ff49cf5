/*
 * Holds the fixed list of register tables, built on the first call and shared by reference
 * afterwards, and picks from an entry the field that a kind searches.
 */
#include "search/core/SearchedTable.h"

namespace search {

const std::string& SearchedTable::fieldFor(Kind kind) const
{
    switch (kind) {
    case Kind::Jmeno: return jmeno;
    case Kind::KrJmeno: return krJmeno;
    case Kind::DNar: return datNar;
    case Kind::RCis: return regCis;
    }
    return jmeno;
}

const std::vector<SearchedTable>& searchedTables()
{
    // Row order is scan order. In the last row KrJmeno reads jmeno again, and the empty date field
    // makes runSearch() skip that table for DNar.
    static const std::vector<SearchedTable> tables = {
        {"dodatky", 10, "jmeno", "kr_jmeno", "dat_nar", "reg_cis"},
        {"vkr", 20, "jmeno", "kr_jmeno", "dat_nar", "reg_cis"},
        {"stb_os_az_rp", 30, "jmeno", "kr_jmeno", "datum_nar", "reg_cis"},
        {"stb_os_az_ap", 40, "jmeno", "kr_jmeno", "datum_nar", "arch_cis"},
        {"stb_ob_ap", 50, "jmeno", "kr_jmeno", "datum_nar", "arch_cis"},
        {"stb_ob_rp", 60, "jmeno", "kr_jmeno", "datum_nar", "reg_cis"},
        {"i_spravasnb_os", 70, "jmeno", "nazev_sv", "datum_naro", "cislo_sv"},
        {"i_spravasnb_ob", 80, "jmeno", "jmeno", "", "cis_sv"},
    };
    return tables;
}

} // namespace search
