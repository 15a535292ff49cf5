/*
 * Builds the Czech text that introduces the published lists, as one string ready for word-wrapped
 * drawing. Each paragraph is a single UTF-8 literal without hard line breaks, so the drawing side
 * alone decides where lines wrap. The one piece of markup is a placeholder character that becomes
 * a no-break space on the way out. InformationWindow asks for the text twice, once for its canvas
 * and once to measure a fitting size; no state is kept between calls, so both get the same string.
 */
#include "info/InformationText.h"

#include <QStringList>

namespace info {

// The text is assembled anew on each call from the static literals. Every "~" in the table is
// replaced, so a paragraph can't show a literal tilde.
QString informationText()
{
    // "~" stands for a no-break space: after one-letter prepositions and conjunctions, between
    // a sign or an abbreviation and its number, so that no line of the drawing ends with them.
    static const char* const lines[] = {
        "VÝŇATEK ZE SEZNAMŮ V~PODOBĚ, V~JAKÉ JE POPRVÉ ZVEŘEJNILO MINISTERSTVO VNITRA ČR (MVČR); SOUBOR VYDANÝ MINISTERSTVEM NAJDETE VE SLOŽCE „DOKUMENTACE“ V~ADRESÁŘI APLIKACE.",
        "",
        "Ministerstvo vnitra zveřejnilo tyto seznamy na základě §~7 odst.~1 zákona č.~107/2002~Sb., kterým se mění zákon č.~140/1996~Sb., o~zpřístupnění svazků vzniklých činností bývalé Státní bezpečnosti (dále jen „zákon“). Seznamy obsahují údaje, které zákon ukládá zveřejnit, a~nic nad jejich rámec.",
        "Evidence bývalé StB nebyly vedeny jednotně: jednotlivé útvary zapisovaly své svazky do různých protokolů a~každý druh protokolu zachycoval jiné údaje. Proto byl seznam sestaven jako několik vzájemně souvisejících částí, z~nichž každá odpovídá jednomu druhu evidenčních záznamů; tentýž svazek se tak může objevit ve více částech.",
        "Část první obsahuje svazky osob evidovaných jako spolupracovníci bývalé StB v~registračních protokolech. Registrační protokol zachycuje založení svazku, jeho předání jiným útvarům, převedení do jiné kategorie a~konec jeho vedení, tedy jeho uložení do archivu nebo zničení.",
        "Část druhá uvádí objektové svazky vedené v~registračních protokolech, tedy svazky založené k~objektům, organizacím, skupinám nebo událostem, o~které se StB zajímala, a~to se stejnými údaji o~jejich založení, předání, převedení a~archivaci.",
        "Část třetí obsahuje osoby evidované jako spolupracovníci v~archivních protokolech. Archivní protokol zaznamenává, kdy byl svazek uložen do archivu, komu byl předán nebo zapůjčen, kdy byl převeden či znovu obnoven a~kdy byl případně zničen.",
        "Část čtvrtá uvádí objektové svazky vedené v~archivních protokolech bývalé StB, opět s~údaji o~jejich uložení, předání, převedení, obnovení a~zničení.",
        "Část pátá obsahuje osoby a~objekty evidované u~bývalé I.~správy SNB (rozvědky). Evidence rozvědky byla vedena jiným způsobem než evidence ostatních útvarů StB, proto se údaje této části od ostatních částí liší svým rozsahem i~skladbou.",
        "Část šestá uvádí objektové svazky zapsané v~registračních protokolech I.~správy SNB, s~číslem svazku, datem evidence, příslušným odborem a~údaji o~archivaci.",
        "Část sedmá je seznamem již zpřístupněných personálních spisů bývalých příslušníků StB. Tento seznam bude průběžně doplňován o~další spisy, jak budou zpřístupňovány. U~každého spisu je uvedeno jméno, osobní evidenční číslo (OEC), doba služby, součást a~popis činnosti nebo funkce.",
        "Aby se každý záznam vešel na jediný řádek, používají seznamy místo plných názvů číselníky útvarů, místo slovního označení zkratky druhů svazků a~místo delších vysvětlení krátké poznámky.",
        "Význam použitých kódů, zkratek a~poznámek vysvětlují přílohy seznamu; v~této aplikaci je najdete v~číselníku útvarů, v~seznamu zkratek a~ve vysvětlivkách k~poznámkám.",
        "Elektronická podoba seznamů, zpracovaná v~tabulkovém procesoru, je zveřejněna na internetových stránkách Ministerstva vnitra, kde si ji může kdokoli prohlédnout nebo stáhnout.",
        "Obě podoby seznamu, tištěná i~elektronická, budou s~postupem času aktualizovány podle toho, jak budou přibývat nové poznatky a~jak budou zpřístupňovány další dokumenty."
    };
    // The loop takes its bounds from the array, so a paragraph can be added or dropped without a
    // count to adjust. In "§~7 odst.~1" both tildes become U+00A0, where word wrap doesn't break:
    // a line may end after "7" but not after "§" or "odst.".
    QStringList text;
    for (const char* line : lines)
        text << QString::fromUtf8(line).replace(QLatin1Char('~'), QChar(0x00A0));
    // Fifteen entries give fourteen separators and no trailing newline. The empty second entry
    // puts two newlines in a row after the heading, which makes the one blank line.
    return text.join(QLatin1Char('\n'));
}

} // namespace info
