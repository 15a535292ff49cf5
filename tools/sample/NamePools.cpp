/*
 * Holds the fixed Czech vocabulary for the sample data as lists of plain texts, of surname pairs
 * and of kinds with a number. The accessors work alike: the list is built on the first call, kept
 * for the rest of the run and handed out by constant reference, so callers share it and cannot
 * change it. No list depends on another, and they can be asked for in any order. Their lengths
 * differ, so an index has to be bounded by the size of the list it is used on. Inserting an entry
 * in the middle shifts the ones behind it, and an index then lands on another text.
 */
#include "tools/sample/NamePools.h"

namespace sample::pools {

// The feminine form is written out since it does not follow from the masculine by adding an
// ending: Novák gives Nováková, but Černý gives Černá, Brabec Brabcová and Staněk Staňková. The
// number is small for the rare initials, 1 for Xaver and 2 for Wagner against 30 for Novák. Names
// in Ch, such as Chalupa, stand among those in H here, though Czech sorts Ch as a letter of its
// own after H.
const std::vector<Surname>& surnames()
{
    // W and X are rare in the lists, Q does not occur; Ď and Ú stand under D and U of the letter bar.
    static const std::vector<Surname> list = {
        {"Adámek", "Adámková", 8},       {"Albrecht", "Albrechtová", 5},   {"Anděl", "Andělová", 6},
        {"Andrle", "Andrlová", 4},       {"Bartoš", "Bartošová", 14},      {"Beneš", "Benešová", 16},
        {"Bém", "Bémová", 6},            {"Blažek", "Blažková", 10},       {"Bureš", "Burešová", 9},
        {"Bódiš", "Bódišová", 3},        {"Brabec", "Brabcová", 7},        {"Bednář", "Bednářová", 12},
        {"Cibulka", "Cibulková", 6},     {"Cejnar", "Cejnarová", 3},       {"Cihlář", "Cihlářová", 4},
        {"Cimbál", "Cimbálová", 3},      {"Černý", "Černá", 20},           {"Čermák", "Čermáková", 12},
        {"Čech", "Čechová", 9},          {"Čížek", "Čížková", 8},          {"Čapek", "Čapková", 6},
        {"Dvořák", "Dvořáková", 24},     {"Doležal", "Doležalová", 12},    {"Dušek", "Dušková", 9},
        {"Dostál", "Dostálová", 10},     {"Ďurica", "Ďuricová", 3},        {"Ďuriš", "Ďurišová", 3},
        {"Dúbravský", "Dúbravská", 3},
        {"Exner", "Exnerová", 4},        {"Eliáš", "Eliášová", 5},         {"Erben", "Erbenová", 3},
        {"Fiala", "Fialová", 14},        {"Fišer", "Fišerová", 8},         {"Fojtík", "Fojtíková", 6},
        {"Formánek", "Formánková", 5},   {"Gregor", "Gregorová", 6},       {"Gabriel", "Gabrielová", 4},
        {"Goldmann", "Goldmannová", 3},  {"Grulich", "Grulichová", 3},     {"Horák", "Horáková", 20},
        {"Hájek", "Hájková", 14},        {"Holub", "Holubová", 10},        {"Havlíček", "Havlíčková", 9},
        {"Hrubý", "Hrubá", 8},           {"Hůla", "Hůlová", 5},            {"Chalupa", "Chalupová", 7},
        {"Chvátal", "Chvátalová", 5},    {"Chmelař", "Chmelařová", 5},     {"Chlup", "Chlupová", 3},
        {"Chaloupka", "Chaloupková", 5}, {"Ingr", "Ingrová", 3},           {"Illek", "Illeková", 2},
        {"Ištvan", "Ištvanová", 3},      {"Jelínek", "Jelínková", 16},     {"Jireš", "Jirešová", 5},
        {"Janda", "Jandová", 10},        {"Jeřábek", "Jeřábková", 8},      {"Kučera", "Kučerová", 18},
        {"Král", "Králová", 14},         {"Kovář", "Kovářová", 12},        {"Kříž", "Křížová", 10},
        {"Kůrka", "Kůrková", 5},         {"Kňourek", "Kňourková", 3},      {"Kolář", "Kolářová", 11},
        {"Liška", "Lišková", 9},         {"Lukáš", "Lukášová", 8},         {"Lang", "Langová", 5},
        {"Loďák", "Loďáková", 3},        {"Marek", "Marková", 14},         {"Malý", "Malá", 10},
        {"Mach", "Machová", 8},          {"Mareš", "Marešová", 9},         {"Maďar", "Maďarová", 3},
        {"Novák", "Nováková", 30},       {"Němec", "Němcová", 14},         {"Novotný", "Novotná", 22},
        {"Nedvěd", "Nedvědová", 5},      {"Oliva", "Olivová", 6},          {"Ondráček", "Ondráčková", 6},
        {"Otradovec", "Otradovcová", 3}, {"Ódor", "Ódorová", 2},           {"Pokorný", "Pokorná", 16},
        {"Procházka", "Procházková", 20},{"Pospíšil", "Pospíšilová", 14},  {"Pešek", "Pešková", 8},
        {"Růžička", "Růžičková", 12},    {"Richter", "Richterová", 6},     {"Rybář", "Rybářová", 5},
        {"Řezníček", "Řezníčková", 6},   {"Říha", "Říhová", 8},            {"Řehák", "Řeháková", 6},
        {"Řepa", "Řepová", 3},           {"Svoboda", "Svobodová", 26},     {"Sedláček", "Sedláčková", 12},
        {"Staněk", "Staňková", 10},      {"Soukup", "Soukupová", 9},       {"Sýkora", "Sýkorová", 8},
        {"Šťastný", "Šťastná", 8},       {"Šimek", "Šimková", 9},          {"Šebek", "Šebková", 5},
        {"Šindelář", "Šindelářová", 5},  {"Šolc", "Šolcová", 4},           {"Tichý", "Tichá", 9},
        {"Toman", "Tomanová", 7},        {"Tůma", "Tůmová", 8},            {"Trnka", "Trnková", 6},
        {"Ťukal", "Ťukalová", 2},        {"Ťápal", "Ťápalová", 2},         {"Urban", "Urbanová", 9},
        {"Urbánek", "Urbánková", 7},     {"Uher", "Uhrová", 4},            {"Úlehla", "Úlehlová", 3},
        {"Veselý", "Veselá", 16},        {"Vávra", "Vávrová", 10},         {"Vlček", "Vlčková", 10},
        {"Vondráček", "Vondráčková", 7}, {"Wagner", "Wagnerová", 2},       {"Weiss", "Weissová", 1},
        {"Xaver", "Xaverová", 1},        {"Ypsilanti", "Ypsilantiová", 1}, {"Yrgang", "Yrgangová", 1},
        {"Zeman", "Zemanová", 14},       {"Zelenka", "Zelenková", 9},      {"Zíka", "Zíková", 4},
        {"Zedník", "Zedníková", 4},      {"Žák", "Žáková", 9},             {"Žižka", "Žižková", 5},
        {"Železný", "Železná", 4},       {"Žďárský", "Žďárská", 3},
    };
    // The reference stays valid until the program ends, so a caller may keep it instead of copying
    // the list.
    return list;
}

// Kept apart from the women's names so that a first name can be matched with the right form of the
// surname. There are 40 entries here and 32 there: index 35 is Gustav in this list and past the
// end of the other.
const std::vector<std::string>& maleFirstNames()
{
    static const std::vector<std::string> list = {
        "Jan", "Josef", "Jiří", "Petr", "Jaroslav", "Zdeněk", "Miroslav", "František", "Václav", "Karel",
        "Milan", "Vladimír", "Ladislav", "Stanislav", "Bohumil", "Oldřich", "Antonín", "Jindřich", "Vlastimil",
        "Ondřej", "Otakar", "Čestmír", "Břetislav", "Ctibor", "Dušan", "Ivan", "Emil", "Evžen", "Bedřich",
        "Štěpán", "Řehoř", "Tomáš", "Lubomír", "Radomír", "Ilja", "Gustav", "Hynek", "Kamil", "René", "Zbyněk",
    };
    return list;
}

// Goes with the second form in surnames, as in Eva Nováková. Letters such as ň, ť and ď also stand
// inside the names (Zdeňka, Taťána, Naďa), not only at their start.
const std::vector<std::string>& femaleFirstNames()
{
    static const std::vector<std::string> list = {
        "Marie", "Jana", "Eva", "Hana", "Anna", "Věra", "Alena", "Jaroslava", "Zdeňka", "Ludmila", "Jiřina",
        "Božena", "Libuše", "Dagmar", "Vlasta", "Růžena", "Blažena", "Drahomíra", "Olga", "Irena", "Helena",
        "Štěpánka", "Kateřina", "Iveta", "Žofie", "Ivana", "Taťána", "Naďa", "Magdaléna", "Renáta", "Šárka",
        "Zuzana",
    };
    return list;
}

// Several words also occur in other lists: Karel, Milan, Petr and Emil are first names, Horák,
// Kovář and Kříž surnames, Brno and Tábor places. The same key can thus match a cover name in one
// record and a name or place in another, so a test that counts hits must look at the field
// searched.
const std::vector<std::string>& coverWords()
{
    static const std::vector<std::string> list = {
        "Dub", "Lípa", "Javor", "Řeka", "Sokol", "Šíp", "Žába", "Čáp", "Ťuhýk", "Ďábel", "Jiskra", "Kámen",
        "Brouk", "Vítek", "Karel", "Milan", "Zdena", "Pavel", "Horák", "Lékař", "Učitel", "Novinář", "Šofér",
        "Žula", "Orel", "Věž", "Mostař", "Kříž", "Chata", "Zámek", "Petr", "Brno", "Tábor", "Hora", "Vrba",
        "Kos", "Drozd", "Úhoř", "Ledňáček", "Hřebík", "Bouřka", "Měsíc", "Růže", "Čert", "Jezdec", "Plavec",
        "Kovář", "Student", "Profesor", "Malíř", "Herec", "Básník", "Inženýr", "Farář", "Ořech", "Šachista",
        "Rybník", "Poutník", "Alfa", "Omega", "Ivo", "Emil", "Tereza", "Lída", "Xenie", "Wolf",
        "Kapitán", "Kurýr", "Kamarád",
    };
    return list;
}

// Entries run from a single word (Klášter) to several (Hraniční přechod Dolní Dvořiště), some with
// digits or a full stop inside. Code that splits names at blanks or expects letters only will not
// cope with them.
const std::vector<std::string>& institutions()
{
    static const std::vector<std::string> list = {
        "Velvyslanectví USA", "Velvyslanectví Velké Británie", "Generální konzulát SRN", "Velvyslanectví Francie",
        "Filozofická fakulta UK", "Římskokatolická farnost", "Charta 77", "ČKD", "Škoda", "Tatra",
        "Chemopetrol", "Československá televize", "Ústav jaderného výzkumu", "Žďas", "Ředitelství pošt",
        "Okresní nemocnice", "Dům kultury", "Hotel Esplanade", "Redakce Mladé fronty", "Svaz spisovatelů",
        "Kostel sv. Ludmily", "Klášter", "Junák", "Sokol", "Evangelický sbor", "Jednota bratrská",
        "Vysoké učení technické", "Československá akademie věd", "Státní statek", "JZD Rozkvět",
        "Národní divadlo", "Český rozhlas", "Krajská hygienická stanice", "Obchodní dům Prior", "Závody Jana Švermy",
        "Letiště", "Pohraniční přechod", "Hraniční přechod Dolní Dvořiště",
    };
    return list;
}

// Names of one word and of several, with the full form of the longer ones: Ústí nad Labem and Žďár
// nad Sázavou are shortened in regionalBodies, so the two lists do not match as text.
const std::vector<std::string>& places()
{
    static const std::vector<std::string> list = {
        "Praha", "Brno", "Ostrava", "České Budějovice", "Plzeň", "Ústí nad Labem", "Hradec Králové", "Olomouc",
        "Liberec", "Jihlava", "Třebíč", "Žatec", "Ďáblice", "Kroměříž", "Šumperk", "Chomutov", "Děčín", "Přerov",
        "Tábor", "Gottwaldov", "Karlovy Vary", "Mělník", "Nymburk", "Cheb", "Písek", "Kladno", "Beroun", "Vsetín",
        "Znojmo", "Říčany", "Žďár nad Sázavou", "Bratislava", "Košice",
    };
    return list;
}

// "S StB Praha" and "S-StB Praha" are two different entries, and an exact comparison or a sort
// keeps them apart. The spacing counts as well: "II.správa SNB" has no blank after the full stop,
// while vkrUnits has one in "3. správa SNB".
const std::vector<std::string>& regionalBodies()
{
    static const std::vector<std::string> list = {
        "S StB Praha", "S StB České Budějovice", "S StB Plzeň", "S StB Ústí n./Labem", "S StB Hradec Králové",
        "S StB Brno", "S StB Ostrava", "S StB Bratislava", "S StB Banská Bystrica", "S StB Košice",
        "II.správa SNB", "X.správa SNB", "XII.správa SNB", "OO-MV Kladno", "OO-MV Tábor", "OO-MV Děčín",
        "OO-MV Cheb", "OO-MV Přerov", "OO-MV Žďár n./Sáz.", "OO-MV Šumperk", "OO-MV Chomutov", "S-StB Praha",
    };
    return list;
}

// Nine of the ten entries begin with VKR and "3. správa SNB" does not, so the prefix cannot serve
// to recognise a text from this list.
const std::vector<std::string>& vkrUnits()
{
    static const std::vector<std::string> list = {
        "3. správa SNB", "VKR ZVO Tábor", "VKR VVO Trenčín", "VKR 1. A Příbram", "VKR 4. A Písek",
        "VKR PVOS Praha", "VKR MNO Praha", "VKR 10. LA Hradec Králové", "VKR OS Žatec", "VKR Pohraniční stráž",
    };
    return list;
}

// The number stands before the word in "7. odbor" and after it in "odbor 36", and "ústředí" has
// none. These are texts to store and show, with no fixed place to read a number from.
const std::vector<std::string>& snbDepartments()
{
    static const std::vector<std::string> list = {
        "1. odbor", "2. odbor", "3. odbor", "7. odbor", "8. odbor", "odbor 36", "odbor 38", "rezidentura Vídeň",
        "rezidentura Bonn", "rezidentura Řím", "rezidentura Londýn", "rezidentura Ženeva", "ústředí",
    };
    return list;
}

// Ready phrases with nothing to fill in. The year 1989 in two of them is plain text and does not
// follow a record's own dates. "zemřel", "emigroval" and "odmítl spolupráci" are masculine forms,
// which shows when they are put beside a woman's name.
const std::vector<std::string>& notes()
{
    static const std::vector<std::string> list = {
        "svazek zničen", "skartováno 1989", "převedeno do archivu", "spolupráce ukončena", "materiály zničeny v r. 1989",
        "svazek předán jinému útvaru", "ukončeno pro nevhodnost", "zemřel", "emigroval", "odmítl spolupráci",
        "přešetřování ukončeno", "převzato od VKR", "svazek zapůjčen", "viz též dodatky",
    };
    return list;
}

// Masculine forms, agreeing with the word svazek. Nothing here ties a state to a note or a
// transfer: drawn independently, "aktivní" may meet "svazek zničen" in the same record.
const std::vector<std::string>& states()
{
    static const std::vector<std::string> list = {"archivován", "zničen", "ukončen", "převeden", "aktivní", "uložen"};
    return list;
}

// Five of the six begin with "převeden", which is also a whole entry in states. A search by the
// beginning of the text finds both, an exact one only the state.
const std::vector<std::string>& transfers()
{
    static const std::vector<std::string> list = {
        "převeden do archivu", "převeden na II.správu", "převeden k VKR", "převeden na S StB Praha",
        "převeden na S StB Brno", "sloučen se svazkem",
    };
    return list;
}

// The full stop belongs to the text, so a caller adds only the blank before the name. "Ing. arch."
// has a blank inside and begins with "Ing.", so neither splitting at blanks nor comparing
// beginnings tells the two titles apart.
const std::vector<std::string>& titles()
{
    static const std::vector<std::string> list = {"Ing.", "JUDr.", "MUDr.", "PhDr.", "RNDr.", "Mgr.", "Doc.", "Ing. arch."};
    return list;
}

// Shorter entries are contained in longer ones: "referent" is found within "starší referent" and
// "starší referent specialista", so only a comparison of the whole text picks out one function.
// Most forms are masculine; "písařka" is feminine.
const std::vector<std::string>& functions()
{
    static const std::vector<std::string> list = {
        "referent", "starší referent", "vrchní referent", "starší referent specialista", "náčelník oddělení",
        "zástupce náčelníka oddělení", "zástupce náčelníka odboru", "náčelník odboru", "vyšetřovatel",
        "operativní pracovník", "studium na VŠ SNB", "řidič", "písařka", "technik", "analytik", "tlumočník",
        "příslušník ochranného oddílu", "učitel ve škole StB",
    };
    return list;
}

// The numbers add up to 108, not 100. Taken as shares they must be divided by that sum, which
// gives A 20 of 108, about 18.5 %; a draw from 0 to 99 would not reach the last entries. Adding a
// kind changes the share of the others.
const std::vector<Kind>& personKinds()
{
    static const std::vector<Kind> list = {
        {"A", 20}, {"KA", 5}, {"TS", 15}, {"KTS", 15}, {"I", 5}, {"KI", 3}, {"R", 2}, {"KB", 3}, {"IS", 2},
        {"PB", 2}, {"D", 10}, {"DS", 6}, {"PO", 6}, {"NO", 4}, {"NS", 3}, {"VC", 2}, {"N", 2}, {"DP", 3},
    };
    return list;
}

// These numbers add up to 96, so the same 20 weighs more here than in personKinds: 20 of 96 is
// about 20.8 %. KB and PB stand in both lists, so the code alone does not tell which of them a
// record's kind was taken from.
const std::vector<Kind>& objectKinds()
{
    static const std::vector<Kind> list = {
        {"OB", 20}, {"OS", 10}, {"SK", 8}, {"PZ", 6}, {"KO", 6}, {"EV", 10}, {"P", 6},
        {"AP", 4},  {"S", 8},   {"VO", 8}, {"VM", 6}, {"KB", 2}, {"PB", 2},
    };
    return list;
}

} // namespace sample::pools
