/*
 * Holds the eight register windows as data, with no behaviour of their own. Small helpers build
 * boxes, lines and containers, and one function per register puts them together with its table,
 * grid columns, sort buttons and options. The two functions at the end are the way in: one builds
 * the whole list on its first call and keeps it, the other searches that list by module name.
 * Texts and field names are plain literals that QString reads as UTF-8, so the file has to stay in
 * that encoding.
 */
#include "registers/RegisterDefinition.h"

namespace registers {

namespace {

// The object name is unique only within its container: Text1 comes back in one container after
// another, so a box is identified by container and object together.
DetailBox box(const char* object, const char* field)
{
    // Filled by position: the two flags are readOnly and nullShowsNeuvedeno, in that order. Both
    // are bool, so swapping them in the struct would still compile here and change the meaning of
    // all three box helpers.
    return {object, field, false, false};
}

// The unit-code boxes of a hand-over: read-only.
DetailBox code(const char* object, const char* field)
{
    return {object, field, true, false};
}

// A box that shows "neuvedeno" for a NULL.
DetailBox orNeuvedeno(const char* object, const char* field)
{
    return {object, field, false, true};
}

// Starts a new row and has no lookup button. Several boxes in the list share the one label, as
// with Text3 and Text4 in vkr.
DetailLine line(const char* label, std::vector<DetailBox> boxes)
{
    return {label, std::move(boxes), false, {}};
}

// Continues the row of the section before it, so it has to follow a line() in the list and cannot
// come first in a container. Without the last argument the button name is empty and the line has
// no unit-code lookup.
DetailLine beside(const char* label, std::vector<DetailBox> boxes, const char* lookupButton = "")
{
    return {label, std::move(boxes), true, lookupButton};
}

// The common case of a container with one line and one box. A container with more is written out
// in braces, as Container8 is throughout.
DetailContainer single(const char* container, const char* label, DetailBox one)
{
    return {container, {line(label, {one})}};
}

// These texts are built during static initialisation and copied into the definitions. The first
// call of registerDefinitions therefore has to come after that, not from the initialiser of a
// global in another source file, where they might still be empty.
const QString kAlphabetically = "Záznamy se srovnají abecedně.";
const QString kAsOriginal = "Záznamy se srovnají dle originálu databáze.";
const QString kByRegNumberMisspelt = "Seřadí záznamy dle regisračního čísla.";
const QString kByArchiveNumber = "Seřadí záznamy dle archivačního čísla.";
const QString kByFileNumber = "Seřadí záznamy dle čísla svazku.";
const QString kFindByRegNumber = "Vyhledávání v záznamech podle jména nebo registračního čísla.";
const QString kFindByFileNumber = "Vyhledávání v záznamech podle jména nebo čísla svazku.";

// Each row has one box per heading, in the same order. The object numbers do not run along the
// row: the left pair counts 13 to 18 down the three rows and the right pair 19 to 24, so the first
// row is 13, 14, 19, 20. The field names follow no pattern either (preved_1, preved_2,
// preveden_3), so they are written out and not generated.
const DetailColumns kTransfersAndArchivingsRp = {
    {"Převedeno :", "Druh převedeného svazku", "Archivováno", "Archivní číslo"},
    {{box("Text13", "preved_1"), box("Text14", "pr_druhsv1"), box("Text19", "archivdat"), box("Text20", "arch_cisl1")},
     {box("Text15", "preved_2"), box("Text16", "pr_druhsv2"), box("Text21", "archiv2"), box("Text22", "arch_cisl2")},
     {box("Text17", "preveden_3"), box("Text18", "pr_druhsv3"), box("Text23", "archiv3"), box("Text24", "arch_cisl3")}},
};

// Container8 numbers its boxes in one run: Text1 to Text12 for three hand-overs, each a date and
// three read-only unit codes, Text13 to Text24 for the grid above, then two notes. The lookup
// buttons do not follow the rows: the first hand-over has Command3, the second Command1, the third
// Command2.
RegisterDefinition rposstb()
{
    // In a sort button the middle string is a tag, not a field, and an empty one means the stored
    // order. All eight definitions give the second button the tag reg_cis, whatever number its
    // caption names. Options left out keep the defaults of the struct, so here the letter bar has
    // no tip, there is no unit list button and a double click still fits a column.
    return {
        .module = "rposstb",
        .table = "stb_os_az_rp",
        .registerCode = 1,
        .captionTitle = "Seznam osob v registračních protokolech StB",
        .columns = {{{"jmeno", "Jméno - Příjmení"}, {"reg_cis", "Registr. číslo"}}},
        .sortButtons = {{{"Abecedy", "", kAlphabetically}, {"Reg. čísla", "reg_cis", kByRegNumberMisspelt}}},
        .openingButton = 1,
        .findTip = kFindByRegNumber,
        .detail = {
            single("Container2", "Krycí jméno : ", box("Text1", "kr_jmeno")),
            single("Container3", "Registrováno :", box("Text1", "registered")),
            single("Container4", "Druh svazku :", box("Text1", "druh_sv")),
            single("Container6", "Datum narození :", orNeuvedeno("Text1", "datum_nar")),
            single("Container7", "Útvar :", box("Text1", "utvar")),
            {"Container8", {
                line("Předáno :", {box("Text1", "predano_1")}),
                beside("K útvaru :", {code("Text2", "kod1_prkm1"), code("Text3", "kod2_prkm1"), code("Text4", "kod3_prkm1")}, "Command3"),
                line("Předáno :", {box("Text5", "predano_2")}),
                beside("K útvaru :", {code("Text6", "kod1_prkm2"), code("Text7", "kod2_prkm2"), code("Text8", "kod3_prkm2")}, "Command1"),
                line("Předáno :", {box("Text9", "predan_3")}),
                beside("K útvaru :", {code("Text10", "kod1_prkm3"), code("Text11", "kod2_prkm3"), code("Text12", "kod3_prkm3")}, "Command2"),
                kTransfersAndArchivingsRp,
                line("Poznámka 1 :", {box("Text25", "pozn_1")}),
                line("Poznámka 2 :", {box("Text26", "pozn_2")}),
            }},
        },
        .options = {.legendButton = true, .notesExplanation = true},
    };
}

// Differs from rposstb in Container8: the receiving unit is one ordinary box per line, not three
// read-only codes, so no lookup button is named. The archive number appears twice, in the grid's
// second column and in Container9, both from the field arch_cis.
RegisterDefinition aposstb()
{
    return {
        .module = "aposstb",
        .table = "stb_os_az_ap",
        .registerCode = 2,
        .captionTitle = "Seznam osob v archivačních protokolech StB",
        .columns = {{{"jmeno", "Jméno"}, {"arch_cis", "Arch. číslo"}}},
        .sortButtons = {{{"Abecedy", "", kAlphabetically}, {"Arch. čísla", "reg_cis", kByArchiveNumber}}},
        .openingButton = 1,
        .findTip = kFindByRegNumber,
        .detail = {
            single("Container2", "Krycí jméno : ", box("Text1", "kr_jmeno")),
            single("Container3", "Datum uložení :", box("Text1", "datu_ul")),
            single("Container4", "Druh svazku :", box("Text1", "druh_sv")),
            single("Container6", "Datum narození :", orNeuvedeno("Text1", "datum_nar")),
            single("Container7", "Útvar :", box("Text1", "utvar")),
            {"Container8", {
                line("Registrační číslo 1 :", {box("Text1", "reg_cis1")}),
                line("Registrační číslo 2 :", {box("Text2", "reg_cis2")}),
                line("Předáno :", {box("Text3", "dat_pred")}),
                beside("K útvaru :", {box("Text4", "pred_kam")}),
                line("Převedeno :", {box("Text5", "dat_prev")}),
                beside("K útvaru :", {box("Text6", "prev_na")}),
                line("Obnoveno :", {box("Text7", "dat_obnov")}),
                beside("Na útvaru :", {box("Text8", "obn_kde")}),
                line("Zničeno : ", {box("Text9", "zniceno")}),
                line("Poznámka 1 :", {box("Text10", "pozn1")}),
                line("Poznámka 2 :", {box("Text11", "pozn2")}),
            }},
            single("Container9", "Archivační číslo : ", box("Text1", "arch_cis")),
        },
        .options = {.legendButton = true, .notesExplanation = true},
    };
}

// Container8 has the same layout and object numbers as in rposstb, Text1 to Text26, but the fields
// have other names, so it needs a transfer grid of its own. Its unit codes are read-only as well,
// yet no lookup button goes with them.
RegisterDefinition rpobstb()
{
    return {
        .module = "rpobstb",
        .table = "stb_ob_rp",
        .registerCode = 3,
        .captionTitle = "Seznam objektových svazků v registračních protokolech StB",
        .columns = {{{"jmeno", "Jméno"}, {"reg_cis", "Reg. č."}}},
        .sortButtons = {{{"Abecedy", "", kAlphabetically}, {"Reg. čísla", "reg_cis", kByRegNumberMisspelt}}},
        .openingButton = 1,
        .findTip = kFindByRegNumber,
        .detail = {
            single("Container2", "Krycí jméno : ", box("Text1", "kr_jmeno")),
            single("Container3", "Registrováno :", box("Text1", "registr")),
            single("Container4", "Druh svazku :", box("Text1", "druh_sv")),
            single("Container6", "Datum narození :", orNeuvedeno("Text1", "datum_nar")),
            single("Container7", "Útvar :", box("Text1", "utvar")),
            {"Container8", {
                line("Předáno :", {box("Text1", "predano1")}),
                beside("K útvaru :", {code("Text2", "kod1_prkm1"), code("Text3", "kod2_prkm1"), code("Text4", "kod3_prkm1")}),
                line("Předáno :", {box("Text5", "predano2")}),
                beside("K útvaru :", {code("Text6", "kod1_prkm2"), code("Text7", "kod2_prkm2"), code("Text8", "kod3_prkm2")}),
                line("Předáno :", {box("Text9", "predano3")}),
                beside("K útvaru :", {code("Text10", "kod1_prkm3"), code("Text11", "kod2_prkm3"), code("Text12", "kod3_prkm3")}),
                DetailColumns{
                    {"Převedeno :", "Druh převedeného svazku", "Archivováno", "Archivní číslo"},
                    {{box("Text13", "prevedeno1"), box("Text14", "prev_drsv1"), box("Text19", "archivov1"), box("Text20", "arch_cis1")},
                     {box("Text15", "prevedeno2"), box("Text16", "prev_drsv2"), box("Text21", "archivov2"), box("Text22", "arch_cis2")},
                     {box("Text17", "prevedeno3"), box("Text18", "prev_drsv3"), box("Text23", "archivov3"), box("Text24", "arch_cis3")}},
                },
                line("Poznámka 1 :", {box("Text25", "poznamka_1")}),
                line("Poznámka 2 :", {box("Text26", "poznamka_2")}),
            }},
        },
        .options = {.legendButton = true, .notesExplanation = true},
    };
}

// The one register that opens with its second button: openingButton 2 makes openingSort return
// sortButtons[1], so the window starts in the order of the tag reg_cis with that button disabled.
// The first button, with its empty order, leads back to the stored order.
RegisterDefinition apobstb()
{
    // Container8 ends with a single note, the line "Poznámka 2" in Text10, where aposstb has two
    // notes in Text10 and Text11. An object number therefore does not stand for the same content
    // in every register.
    return {
        .module = "apobstb",
        .table = "stb_ob_ap",
        .registerCode = 4,
        .captionTitle = "Seznam objektových svazků vedených v archivačních protokolech StB",
        .columns = {{{"jmeno", "Jméno - Název"}, {"arch_cis", "Arch. čís."}}},
        .sortButtons = {{{"Originál", "", kAsOriginal}, {"Arch. čísla", "reg_cis", kByArchiveNumber}}},
        .openingButton = 2,
        .findTip = kFindByRegNumber,
        .detail = {
            single("Container2", "Krycí jméno : ", box("Text1", "kr_jmeno")),
            single("Container3", "Datum uložení :", box("Text1", "dat_uloz")),
            single("Container4", "Druh svazku :", box("Text1", "druh_sv")),
            single("Container6", "Datum narození :", orNeuvedeno("Text1", "datum_nar")),
            single("Container7", "Útvar :", box("Text1", "utvar")),
            {"Container8", {
                line("Registrační číslo 1 :", {box("Text1", "reg_cis")}),
                line("Registrační číslo 2 :", {box("Text2", "reg_cis2")}),
                line("Předáno :", {box("Text3", "dat_predan")}),
                beside("K útvaru :", {box("Text4", "pred_kam")}),
                line("Převedeno :", {box("Text5", "dat_preved")}),
                beside("K útvaru :", {box("Text6", "preved_na")}),
                line("Obnoveno :", {box("Text7", "dat__obnov")}),
                beside("Na útvaru :", {box("Text8", "obn_kam")}),
                line("Zničeno : ", {box("Text9", "zniceno")}),
                line("Poznámka 2 :", {box("Text10", "pozn2")}),
            }},
            single("Container9", "Archivační číslo : ", box("Text1", "arch_cis")),
        },
        .options = {.legendButton = true, .notesExplanation = true},
    };
}

// The container numbers are shared with the other registers but their contents are not: Container2
// holds the name of the file here and Container4 the kind of cooperation. Code that handles a
// container by its number must not assume a certain field in it.
RegisterDefinition ossnb()
{
    // Switches on the tip over the letter bar and the unit list button, which are both off by
    // default; obsnb is the only other register with the unit list button.
    return {
        .module = "ossnb",
        .table = "i_spravasnb_os",
        .registerCode = 5,
        .captionTitle = "Seznam osob v protokolech I.Správy SNB /rozvětka/",
        .columns = {{{"jmeno", "Jméno"}, {"cislo_sv", "Číslo svazku"}}},
        .sortButtons = {{{"Abecedy", "", kAlphabetically}, {"Čísla svazku", "reg_cis", kByFileNumber}}},
        .openingButton = 1,
        .findTip = kFindByFileNumber,
        .detail = {
            single("Container2", "Název svazku :", box("Text1", "nazev_sv")),
            single("Container3", "Datum evidence :", box("Text1", "datum_evid")),
            single("Container4", "Druh spolupráce :", box("Text1", "kat_spol")),
            single("Container6", "Datum narození :", orNeuvedeno("Text1", "datum_naro")),
            single("Container7", "Příslušný odbor :", box("Text1", "prisl_obor")),
            {"Container8", {
                line("Datum archivace :", {box("Text1", "dat_ularch")}),
                line("Archivní číslo :", {box("Text2", "arch_cislo")}),
                line("Stav :", {box("Text3", "stav")}),
                line("Poznámka 1 :", {box("Text4", "poznamka_1")}),
            }},
            single("Container9", "Číslo svazku :", box("Text1", "cislo_sv")),
        },
        .options = {.legendButton = true, .notesExplanation = true, .letterBarTip = true, .unitListButton = true},
    };
}

// Has no Container2, Container4 or Container6, so whatever walks the detail panel has to go by the
// list and not expect a fixed set. With Container6 the date of birth is gone, and no box here
// shows "neuvedeno".
RegisterDefinition obsnb()
{
    // The only definition whose first button names a tag: opening sets the order jmeno, while the
    // other first buttons leave the stored order. It is also the only one without the legend
    // button, which has to be switched off explicitly because the default is true.
    return {
        .module = "obsnb",
        .table = "i_spravasnb_ob",
        .registerCode = 6,
        .captionTitle = "Seznam objektových svazků v protokolech I.Správy SNB /rozvětka/",
        .columns = {{{"jmeno", "Jméno - Název"}, {"cis_sv", "Ćíslo sv."}}},
        .sortButtons = {{{"Abecedy", "jmeno", kAlphabetically}, {"Čísla svazku", "reg_cis", kByFileNumber}}},
        .openingButton = 1,
        .findTip = kFindByFileNumber,
        .detail = {
            single("Container3", "Datum evidence :", box("Text1", "dat_evid")),
            single("Container7", "Příslušný odbor :", box("Text1", "pr_odbor")),
            {"Container8", {
                line("Datum archivace :", {box("Text1", "dat_archiv")}),
                line("Archivní číslo :", {box("Text2", "arch_cislo")}),
                line("Stav :", {box("Text3", "stav")}),
                line("Převedení :", {box("Text4", "prevedeni")}),
                line("Datum zničení :", {box("Text5", "dat_znicen")}),
            }},
            single("Container9", "Číslo svazku :", box("Text1", "cis_sv")),
        },
        .options = {.legendButton = false, .notesExplanation = false, .letterBarTip = true, .unitListButton = true},
    };
}

// The shortest panel, with three containers. The registration number and the cover name are lines
// of Container8 here, not containers of their own. The second button's tip is written in place, as
// its wording matches none of the shared texts.
RegisterDefinition dodatky()
{
    return {
        .module = "dodatky",
        .table = "dodatky",
        .registerCode = 7,
        .captionTitle = "Dodatky k Seznam osob",
        .columns = {{{"jmeno", "Jmeno"}, {"reg_cis", "Reg_cis"}}},
        .sortButtons = {{{"Abecedy", "", kAlphabetically},
                         {"Reg. čísla", "reg_cis", "Seřadí záznamy podle registračního čísla."}}},
        .openingButton = 1,
        .findTip = kFindByFileNumber,
        .detail = {
            single("Container4", "Druh spolupráce :", box("Text1", "druh_sv")),
            single("Container6", "Datum narození :", orNeuvedeno("Text1", "dat_nar")),
            {"Container8", {
                line("Registrační č. :", {box("Text1", "reg_cis")}),
                line("Krycí jméno :", {box("Text2", "kr_jmeno")}),
            }},
        },
        .options = {.legendButton = true, .notesExplanation = false, .letterBarTip = true},
    };
}

// Container6 is written out because it holds two boxes, the date of birth and, beside it, the
// title; both show "neuvedeno" for a NULL. In Container8 one label stands for two boxes, Text3 and
// Text4, so its six lines hold seven boxes.
RegisterDefinition vkr()
{
    // The only register that turns autoFitColumns off: a double click on a column divider does not
    // fit the column here.
    return {
        .module = "vkr",
        .table = "vkr",
        .registerCode = 8,
        .captionTitle = "Seznam objektových svazků a osob vedených na VKR",
        .columns = {{{"jmeno", "Jméno - Název"}, {"reg_cis", "Reg. číslo"}}},
        .sortButtons = {{{"Abecedy", "", kAsOriginal}, {"Reg. čísla", "reg_cis", kByArchiveNumber}}},
        .openingButton = 1,
        .findTip = kFindByRegNumber,
        .detail = {
            single("Container2", "Krycí jméno : ", box("Text1", "kr_jmeno")),
            single("Container3", "Datum zavedení :", box("Text1", "dat_zav")),
            single("Container4", "Druh svazku :", box("Text1", "typ_sv")),
            {"Container6", {
                line("Datum narození :", {orNeuvedeno("Text1", "dat_nar")}),
                beside("Titul :", {orNeuvedeno("Text2", "titul")}),
            }},
            single("Container7", "Útvar :", box("Text1", "utvar")),
            {"Container8", {
                line("Registrační číslo 1 :", {box("Text1", "reg_cis")}),
                line("Předáno :", {box("Text2", "pred_utv")}),
                line("Skartováno : ", {box("Text3", "skartace_d"), box("Text4", "skartace_c")}),
                line("Poznámky :", {box("Text5", "info")}),
                line("Druhé (rodné) jméno :", {box("Text6", "dr_rod_jm")}),
                line("Další jméno :", {box("Text7", "dalsi_jm")}),
            }},
            single("Container9", "Archivační číslo : ", box("Text1", "arch_cis")),
        },
        .options = {.legendButton = true, .notesExplanation = false, .autoFitColumns = false},
    };
}

} // namespace

// A new register must be added to this list as well, or registerDefinition will not find it.
const std::vector<RegisterDefinition>& registerDefinitions()
{
    // Built once, on the first call, and never changed, so references and pointers into it stay
    // valid until the program ends. The entries stand in the order of their codes: code 1 is at
    // index 0, code 8 at index 7.
    static const std::vector<RegisterDefinition> definitions = {
        rposstb(), aposstb(), rpobstb(), apobstb(), ossnb(), obsnb(), dodatky(), vkr(),
    };
    return definitions;
}

// Compares the whole name, case included, and returns nullptr when no register has it, for
// instance for "zpmirtak", whose window is not built from a definition. The caller has to test the
// result; the pointer leads into the static list and must not be deleted.
const RegisterDefinition* registerDefinition(const QString& module)
{
    for (const RegisterDefinition& definition : registerDefinitions())
        if (definition.module == module)
            return &definition;
    return nullptr;
}

} // namespace registers
