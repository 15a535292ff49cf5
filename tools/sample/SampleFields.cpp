// The structure of the ten tables and of the template, as the sample data writes them.
#include "tools/sample/SampleData.h"

#include "engine/Schema.h"
#include "engine/Text.h"

#include <map>

namespace sample {

namespace {

using engine::FieldSpec;

// Widths shared by every table, so that one kind of value always fits the same field.
FieldSpec name() { return {"JMENO", 'C', 80, 0, false}; }
// Type C rather than a numeric type, so the number is kept as text and leading zeros or letters in
// it survive.
FieldSpec number(const char* field) { return {field, 'C', 20, 0, false}; }
FieldSpec coverName(const char* field = "KR_JMENO") { return {field, 'C', 40, 0, false}; }
FieldSpec birthDate(const char* field) { return {field, 'C', 10, 0, true}; }
// Ten characters fit "dd.mm.yyyy" exactly (2+1+2+1+4), the form in which Timeline gives its days.
FieldSpec dateText(const char* field) { return {field, 'C', 10, 0, false}; }
// A true date field: type D takes eight characters, year, month and day as digits, so a
// "dd.mm.yyyy" text does not fit it as it stands.
FieldSpec date(const char* field) { return {field, 'D', 8, 0, false}; }
FieldSpec kind(const char* field) { return {field, 'C', 5, 0, false}; }
FieldSpec unit(const char* field) { return {field, 'C', 40, 0, false}; }
FieldSpec code(const char* field) { return {field, 'C', 2, 0, false}; }
// 254 is the greatest width of a character field in a FoxPro table; longer text would need a memo
// field.
FieldSpec note(const char* field) { return {field, 'C', 254, 0, false}; }
FieldSpec state(const char* field) { return {field, 'C', 20, 0, false}; }
// Closes each of the eight register tables; cis_utvaru and zpmirtak do not carry it.
FieldSpec listName() { return {"DATABAZE", 'C', 60, 0, false}; }

// Gives nine fields with the row number varying slowest: KOD1_PRKM1, KOD2_PRKM1, KOD3_PRKM1,
// KOD1_PRKM2 and so on to KOD3_PRKM3. Each name has ten characters, the limit of a DBF field name.
std::vector<FieldSpec> handOverCodes()
{
    std::vector<FieldSpec> fields;
    for (const char* row : {"1", "2", "3"})
        for (const char* part : {"KOD1", "KOD2", "KOD3"})
            fields.push_back(code((std::string(part) + "_PRKM" + row).c_str()));
    return fields;
}

// Lets a generated group such as handOverCodes() stand between two written-out groups, which a
// single braced list cannot do. The parts are appended in argument order, and that becomes the
// field order of the structure.
std::vector<FieldSpec> join(std::initializer_list<std::vector<FieldSpec>> parts)
{
    std::vector<FieldSpec> fields;
    for (const std::vector<FieldSpec>& part : parts)
        fields.insert(fields.end(), part.begin(), part.end());
    return fields;
}

// Keys must be lower case, because fieldsOf() lowers the name before it searches: a key with a
// capital would never be found. The map is built on the first call and never changed, so
// references into it stay valid.
const std::map<std::string, std::vector<FieldSpec>, std::less<>>& structures()
{
    // Alike tables spell alike fields differently: PREDANO_1 and PREDAN_3 in stb_os_az_rp, but
    // PREDANO1 and PREDANO3 in stb_ob_rp. TableWriter::set() forgives only the case of letters, so
    // a name cannot be carried from one table to another.
    static const std::map<std::string, std::vector<FieldSpec>, std::less<>> tables = {
        {"stb_os_az_rp",
         join({{name(), number("REG_CIS"), coverName(), dateText("REGISTERED"), kind("DRUH_SV"),
                birthDate("DATUM_NAR"), unit("UTVAR"), dateText("PREDANO_1"), dateText("PREDANO_2"),
                dateText("PREDAN_3")},
               handOverCodes(),
               {dateText("PREVED_1"), dateText("PREVED_2"), dateText("PREVEDEN_3"), kind("PR_DRUHSV1"),
                kind("PR_DRUHSV2"), kind("PR_DRUHSV3"), dateText("ARCHIVDAT"), dateText("ARCHIV2"),
                dateText("ARCHIV3"), number("ARCH_CISL1"), number("ARCH_CISL2"), number("ARCH_CISL3"),
                note("POZN_1"), note("POZN_2"), listName()}})},
        {"stb_os_az_ap",
         {name(), number("ARCH_CIS"), coverName(), date("DATU_UL"), kind("DRUH_SV"), birthDate("DATUM_NAR"),
          unit("UTVAR"), number("REG_CIS1"), number("REG_CIS2"), dateText("DAT_PRED"), unit("PRED_KAM"),
          dateText("DAT_PREV"), unit("PREV_NA"), dateText("DAT_OBNOV"), unit("OBN_KDE"), dateText("ZNICENO"),
          note("POZN1"), note("POZN2"), listName()}},
        {"stb_ob_rp",
         join({{name(), number("REG_CIS"), coverName(), dateText("REGISTR"), kind("DRUH_SV"),
                birthDate("DATUM_NAR"), unit("UTVAR"), dateText("PREDANO1"), dateText("PREDANO2"),
                dateText("PREDANO3")},
               handOverCodes(),
               {dateText("PREVEDENO1"), dateText("PREVEDENO2"), dateText("PREVEDENO3"), kind("PREV_DRSV1"),
                kind("PREV_DRSV2"), kind("PREV_DRSV3"), dateText("ARCHIVOV1"), dateText("ARCHIVOV2"),
                dateText("ARCHIVOV3"), number("ARCH_CIS1"), number("ARCH_CIS2"), number("ARCH_CIS3"),
                note("POZNAMKA_1"), note("POZNAMKA_2"), listName()}})},
        {"stb_ob_ap",
         {name(), number("ARCH_CIS"), coverName(), date("DAT_ULOZ"), kind("DRUH_SV"), birthDate("DATUM_NAR"),
          unit("UTVAR"), number("REG_CIS"), number("REG_CIS2"), dateText("DAT_PREDAN"), unit("PRED_KAM"),
          dateText("DAT_PREVED"), unit("PREVED_NA"), dateText("DAT__OBNOV"), unit("OBN_KAM"),
          dateText("ZNICENO"), note("POZN2"), listName()}},
        {"i_spravasnb_os",
         {name(), number("CISLO_SV"), coverName("NAZEV_SV"), date("DATUM_EVID"), kind("KAT_SPOL"),
          birthDate("DATUM_NARO"), unit("PRISL_OBOR"), dateText("DAT_ULARCH"), number("ARCH_CISLO"),
          state("STAV"), note("POZNAMKA_1"), listName()}},
        {"i_spravasnb_ob",
         {name(), number("CIS_SV"), dateText("DAT_EVID"), unit("PR_ODBOR"), dateText("DAT_ARCHIV"),
          number("ARCH_CISLO"), state("STAV"), unit("PREVEDENI"), dateText("DAT_ZNICEN"), listName()}},
        {"dodatky", {name(), number("REG_CIS"), kind("DRUH_SV"), birthDate("DAT_NAR"), coverName(), listName()}},
        {"vkr",
         {name(), number("REG_CIS"), coverName(), date("DAT_ZAV"), kind("TYP_SV"), birthDate("DAT_NAR"),
          {"TITUL", 'C', 20, 0, true}, unit("UTVAR"), unit("PRED_UTV"), dateText("SKARTACE_D"),
          number("SKARTACE_C"), note("INFO"), coverName("DR_ROD_JM"), coverName("DALSI_JM"), number("ARCH_CIS"),
          listName()}},
        {"cis_utvaru", {code("KOD1"), code("KOD2"), code("KOD3"), {"POPIS", 'C', 60, 0, false}}},
        {"zpmirtak",
         {name(), {"OEC", 'C', 10, 0, false}, dateText("OD_KDY"), dateText("DO_KDY"), {"SOUCAST", 'C', 60, 0, false},
          {"POPIS", 'C', 120, 0, false}}},
        {"hltemp", engine::resultTableFields()},
    };
    return tables;
}

} // namespace

const std::vector<FieldSpec>& fieldsOf(std::string_view table)
{
    // Static, so that the reference returned for an unknown name outlives the call.
    static const std::vector<FieldSpec> none;
    // " VKR " finds vkr, but "vkr.dbf" finds nothing, since an extension is not removed.
    const auto it = structures().find(engine::toLower(engine::trimBlanks(table)));
    return it == structures().end() ? none : it->second;
}

// The template hltemp has a structure but is not listed here. A name added to this list also needs
// an entry in structures(), or fieldsOf() gives it no fields.
const std::vector<std::string>& containerTables()
{
    // The order in which the start-up opens them.
    static const std::vector<std::string> tables = {"stb_ob_rp",      "cis_utvaru",     "stb_ob_ap", "stb_os_az_rp",
                                                    "stb_os_az_ap",   "i_spravasnb_os", "i_spravasnb_ob",
                                                    "dodatky",        "vkr",            "zpmirtak"};
    return tables;
}

} // namespace sample
