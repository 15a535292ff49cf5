/*
 * Turns a fixed table of codes and meanings into tab-separated lines for a plain text box.
 * legendLines() builds the lines and legendText() only joins them, so line count and shown text
 * can't drift apart. LegendWindow relies on that: it sizes its box by the count and fills it with
 * the text.
 */
#include "info/LegendText.h"

namespace info {

namespace {

// Points at string literals, so an entry owns nothing and needs no cleanup.
struct LegendEntry {
    const char* code;
    const char* meaning;
    const char* continuation;   // nullptr when the meaning fits on the code's line
};

// In the order the lists use them, not alphabetical.
const LegendEntry legendEntries[] = {
    {"A", "Agent (Tajný spolupracovník)", nullptr},
    {"KA", "Kandidát agenta,krycí adresa", nullptr},
    {"TS", "Tajný spolupracovník (Agent)", nullptr},
    {"KTS", "Kandidát tajné spolupráce", nullptr},
    {"I", "Informátor", nullptr},
    {"KI", "Kandidát informátora", nullptr},
    {"R", "Rezident", nullptr},
    {"KB", "Konspirační byt", "(MK - majitel klíčů)"},
    {"IS", "Ideospolupracovník", nullptr},
    {"PB", "Propůjčený byt", nullptr},
    {"D", "Důvěrník", nullptr},
    {"DS", "Důvěrný styk", nullptr},
    {"OB", "Objektový", nullptr},
    {"OS", "Osobní", nullptr},
    {"SK", "Skupinový", nullptr},
    {"PZ", "Pozorovací", nullptr},
    {"KO", "Kontrolní", nullptr},
    {"EV", "Evidenční", nullptr},
    {"P", "Pátrací", nullptr},
    {"AP", "Agenturně pátrací", nullptr},
    {"S", "Signál", nullptr},
    {"VO", "Věcný operativní", "(prověřování signálu)"},
    {"PO", "Prověřovaná osoba", nullptr},
    {"NO", "Nepřátelská osoba", nullptr},
    {"NS", "Nevázaná osoba", nullptr},
    {"VC", "Vízový cizinec", nullptr},
    {"N", "Navrátilec", nullptr},
    {"DP", "Důvěrný pramen", nullptr},
    {"VM", "Volný materiál", nullptr},
};

} // namespace

QStringList legendLines()
{
    QStringList lines;
    lines << QStringLiteral("Zkratka\tDruh svazku");
    lines << QString(44, QLatin1Char('-'));
    // The 29 entries, two of them with a continuation, and the two lines above make 33 lines.
    for (const LegendEntry& entry : legendEntries) {
        lines << QString::fromUtf8(entry.code) + QStringLiteral("\t\t") + QString::fromUtf8(entry.meaning);
        // For KB the continuation becomes a line of its own that starts with two tabs and no code,
        // so its text stands under "Konspirační byt".
        if (entry.continuation)
            lines << QStringLiteral("\t\t") + QString::fromUtf8(entry.continuation);
    }
    return lines;
}

QString legendText()
{
    return legendLines().join(QLatin1Char('\n'));
}

} // namespace info
