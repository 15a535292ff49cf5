/*
 * Joins a fixed table of Czech lines into one string of plain text with line breaks.
 */
#include "info/HelpText.h"

#include <QStringList>

namespace info {

// The text is built anew at each call and does not look at the program's state. Menu captions, key
// names and figures, such as the page of 24 records or the eight lists searched, are written out
// by hand, so a change to one of them in the program has to be repeated here. The toolbar section
// counts the buttons by place: browse, search and close, then the clock and help. That is the
// order in which the toolbar's constructor adds them, and moving a button there makes the
// numbering wrong.
QString helpText()
{
    // Each entry becomes one line of the result, however long; no wrapping is done here. The two
    // leading spaces that set an item under its heading are part of the text and are kept. An
    // entry can be added or removed without changing a count, but the comma between entries
    // matters: without it the compiler joins two neighbouring literals into one line and reports
    // no error.
    static const char* const lines[] = {
        "ZÁKLADNÍ OVLÁDÁNÍ PROGRAMU MIRTAK",
        "",
        "MENU",
        "Mirtak (Alt+M)",
        "  Procházet Mirtak – otevře výběr seznamu; po volbě seznamu se otevře jeho okno. Dokud je otevřeno okno seznamu, je položka nepřístupná: okno nejprve zavřete.",
        "  Hledat ... / Ve všech seznamech – otevře hledání ve všech seznamech najednou.",
        "  Hledat ... / Poslední vyhledávání – znovu ukáže výsledky posledního hledání, i po novém spuštění programu.",
        "  Zavřít – zavře aktivní okno a ukončí program.",
        "Informace o seznamech (Alt+I)",
        "  Informace o seznamech – text o původu a obsahu zveřejněných seznamů.",
        "  Informace o databázích – otevřené tabulky s počtem záznamů a datem poslední aktualizace.",
        "  Číselník útvarů – seznam kódů útvarů; okno zůstává nad ostatními okny.",
        "  Originál soubor vydaný MVČR – otevře složku „Dokumentace“ s původním souborem ministerstva.",
        "Nápověda (Alt+N)",
        "  Nápověda – toto okno.",
        "  O programu – název, verze a použité knihovny.",
        "",
        "PANEL NÁSTROJŮ",
        "  1. tlačítko – procházet seznamy: zavře otevřené okno seznamu a otevře výběr seznamu.",
        "  2. tlačítko – hledat ve všech seznamech.",
        "  3. tlačítko – zavřít aktivní okno.",
        "  Hodiny s dnešním datem.",
        "  Poslední tlačítko – tato nápověda.",
        "Když na tlačítko najedete myší, ukáže se tip s jeho popisem.",
        "",
        "OKNA SEZNAMŮ",
        "Tabulka ukazuje jména a čísla svazků, panel vedle ní všechny údaje vybraného záznamu. V tabulce působí jen tyto klávesy:",
        "  Šipka nahoru – předchozí záznam",
        "  Šipka dolů – další záznam",
        "  Home – první záznam",
        "  End – poslední záznam",
        "  PgUp – o stránku (24 záznamů) zpět",
        "  PgDn – o stránku vpřed",
        "Záznam vyberete také kliknutím myší. Čtyři tlačítka s obrázky pod tabulkou dělají totéž co Home, PgUp, PgDn a End.",
        "Písmenová lišta: tlačítko s písmenem (A až Ž, také Ch) přejde na první jméno, které tímto písmenem začíná, v abecedním pořadí. Nezačíná-li jím žádné jméno, nezobrazí se žádný záznam, dokud nezvolíte jiný.",
        "Řadit podle: jedno tlačítko řadí záznamy v pořadí seznamu (v seznamu objektových svazků I. správy SNB podle jmen), druhé podle čísla svazku. Tlačítko právě platného řazení je nepřístupné; vybraný záznam zůstává vybrán.",
        "Hledat: otevře dialog, v němž najdete záznam tohoto seznamu podle začátku jména nebo čísla. Program oznámí, zda záznam našel; pokud ne, zůstane vybrán původní záznam.",
        "Vysvětlivky: otevře seznam zkratek druhů svazků, který zůstává nad ostatními okny. Tlačítko s obrázkem u poznámek vysvětluje jejich značky. V seznamech I. správy SNB otevře tlačítko Číselník útvarů číselník útvarů.",
        "Zobrazit tipy: zapíná a vypíná balonové tipy k ovládacím prvkům.",
        "Zavřít: zavře okno. Bylo-li okno otevřeno z výsledků hledání, vrátí se do nich na tentýž nalezený záznam.",
        "",
        "SEZNAM ZPŘÍSTUPNĚNÝCH PERSONÁLNÍCH SPISŮ",
        "Spis jedné osoby zabírá několik řádků, jméno je jen na prvním z nich. Šipky a kolečko myši přecházejí po osobách, Home a End na začátek a konec seznamu; jiné klávesy v tabulce nepůsobí. Zarovnat tabulku upraví šířky sloupců podle obsahu, Zpět zavře okno.",
        "",
        "HLEDÁNÍ VE VŠECH SEZNAMECH",
        "Zadejte hledaný text, vyberte, zda hledáte podle jména, krycího jména, data narození nebo čísla, a stiskněte Prohledat. Prohledá se osm seznamů a najdou se záznamy, jejichž údaj hledaným textem začíná, bez ohledu na velká a malá písmena.",
        "Nalezené záznamy ukáže okno Výsledek vyhledávání, seřazené podle druhu hledání. Dvojklikem na řádek nebo tlačítkem Přejít na záznam v příslušné databázi otevřete okno seznamu přímo na nalezeném záznamu. Tlačítkem Zavřít v tomto okně se vrátíte zpět k výsledkům na tentýž řádek.",
        "Výsledky posledního hledání zůstávají uloženy; položka menu Poslední vyhledávání je kdykoli ukáže znovu.",
    };
    QStringList text;
    // The literals contain Czech letters and are read as UTF-8, so the source must be saved and
    // compiled as UTF-8 for the accents to come out right.
    for (const char* line : lines)
        text << QString::fromUtf8(line);
    // The break goes between lines and not after the last one: three lines get two breaks.
    return text.join(QLatin1Char('\n'));
}

} // namespace info
