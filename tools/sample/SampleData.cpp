// The sample data set and the fixture writers.
#include "tools/sample/SampleData.h"

#include "engine/Collation.h"
#include "engine/FileImage.h"
#include "tools/sample/NamePools.h"
#include "tools/sample/SampleContent.h"
#include "tools/sample/TableWriter.h"
#include "tools/sample/Timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <system_error>

namespace sample {

namespace {

using Number = SampleContent::NumberMix;
// The values are the digits, lettered, slashed and lower shares, in that order. Each row adds up
// to 100, so they read as percentages, though number() works with any positive sum.
constexpr Number registration{60, 10, 25, 5};
constexpr Number archive{35, 40, 20, 5};
constexpr Number snb{70, 0, 20, 10};
constexpr Number supplements{60, 10, 30, 0};
constexpr Number counterIntelligence{50, 10, 30, 10};

// What a record is about, drawn before its other fields. The person flag decides which kinds and
// which birth dates are drawn later, and female picks the form of further names.
struct Heading {
    std::string jmeno;
    bool female = false;
    bool person = true;
};

Heading personHeading(const SampleContent& content, Random& random)
{
    const SampleContent::Person person = content.person(random);
    return {person.name, person.female, true};
}

Heading objectHeading(const SampleContent& content, Random& random)
{
    return {content.objectTitle(random), false, false};
}

// The result carries its own person flag, so the fill function can treat each record of a mixed
// list by what was drawn for it.
Heading mixedHeading(const SampleContent& content, Random& random)
{
    return random.chance(0.85) ? personHeading(content, random) : objectHeading(content, random);
}

std::string kindOf(const SampleContent& content, Random& random, const Heading& heading)
{
    return heading.person ? content.personKind(random) : content.objectKind(random);
}

// Needs the timeline while it still stands on the opening day: the age of 17 to 65 is counted back
// from opened.year(), so a call after a hand-over would count from a later year.
engine::Value birthOf(Random& random, const Heading& heading, const Timeline& opened)
{
    return heading.person ? SampleContent::birthDate(random, opened.year()) : SampleContent::objectBirthDate(random);
}

// The value is drawn only when the chance hits; a miss costs a single draw and gives an empty
// string.
std::string maybe(Random& random, double share, const std::function<std::string()>& value)
{
    return random.chance(share) ? value() : std::string();
}

// Up to three rows of one kind (hand-overs, transfers, archivings), each less likely than the
// one before, each later than what happened before it.
void rows(Random& random, double first, const Timeline& time, const std::function<void(int)>& row)
{
    // With a first share of 0.4, one row or more comes in 40 % of cases, two or more in 12 % and
    // three in 3.6 %, less where the timeline ends early. The callbacks move the same timeline
    // that is seen here as const, so ended() has to be asked again before each row, and it is
    // asked before a draw is spent.
    double share = first;
    for (int index = 0; index < 3 && !time.ended() && random.chance(share); ++index) {
        row(index);
        share = 0.3;
    }
}

constexpr int daysInYear = 365;

// The date columns are passed in because the tables spell them differently, while the three code
// columns follow one pattern: index 0 fills KOD1_PRKM1, KOD2_PRKM1 and KOD3_PRKM1.
void handOvers(const SampleContent& content, Random& random, Timeline& time, TableWriter& out,
               const char* const (&dates)[3])
{
    rows(random, 0.4, time, [&](int index) {
        out.set(dates[index], time.later(4 * daysInYear));
        const SampleContent::UnitCode code = content.unitCode(random);
        const std::string row = std::to_string(index + 1);
        out.set("KOD1_PRKM" + row, code.kod1);
        out.set("KOD2_PRKM" + row, code.kod2);
        out.set("KOD3_PRKM" + row, code.kod3);
    });
}

// Writes pairs of a date and a value that belongs to it, so that a numbered pair is either filled
// together or left alone. The callback for the value runs once for each row.
void datedRows(Random& random, double first, Timeline& time, TableWriter& out, const char* const (&dates)[3],
               const char* const (&others)[3], const std::function<std::string()>& other)
{
    rows(random, first, time, [&](int index) {
        out.set(dates[index], time.later(5 * daysInYear));
        out.set(others[index], other());
    });
}

// A date after the timeline's day, in the share of records that have one.
void event(Random& random, double share, Timeline& time, int maxDays, const std::function<void(std::string)>& set)
{
    // The chance is drawn before the timeline is checked, so an ended timeline still uses up that
    // draw. Callers set the companion fields inside the callback, which keeps them from appearing
    // without their date.
    if (random.chance(share) && !time.ended())
        set(time.later(maxDays));
}

// The order of the statements is part of the data: all of them draw from one generator, and the
// timeline moves on with each dated step. Moving a line changes the values of the fields after it.
void fillPersonsRegistration(const SampleContent& c, Random& r, const Heading& h, TableWriter& out)
{
    Timeline time(r, 1950, 1989);
    out.set("REG_CIS", SampleContent::number(r, registration));
    out.set("KR_JMENO", c.coverName(r, 0.65));
    out.set("REGISTERED", maybe(r, 0.97, [&] { return time.today(); }));
    out.set("DRUH_SV", kindOf(c, r, h));
    // Has to stay above handOvers, which moves the timeline off the year of registration.
    out.set("DATUM_NAR", birthOf(r, h, time));
    out.set("UTVAR", r.pick(pools::regionalBodies()));
    handOvers(c, r, time, out, {"PREDANO_1", "PREDANO_2", "PREDAN_3"});
    datedRows(r, 0.15, time, out, {"PREVED_1", "PREVED_2", "PREVEDEN_3"}, {"PR_DRUHSV1", "PR_DRUHSV2", "PR_DRUHSV3"},
              [&] { return kindOf(c, r, h); });
    // Runs after the hand-overs and transfers on the same timeline, so an archiving date follows
    // theirs.
    datedRows(r, 0.35, time, out, {"ARCHIVDAT", "ARCHIV2", "ARCHIV3"}, {"ARCH_CISL1", "ARCH_CISL2", "ARCH_CISL3"},
              [&] { return SampleContent::number(r, archive); });
    out.set("POZN_1", SampleContent::firstNote(r));
    out.set("POZN_2", SampleContent::secondNote(r));
}

// The timeline starts on the day of archiving, and the later fates of the file follow from it in
// turn: handed over, transferred, reopened, destroyed. Each is optional, and skipping one leaves
// the timeline where it was for the next.
void fillPersonsArchive(const SampleContent& c, Random& r, const Heading& h, TableWriter& out)
{
    Timeline time(r, 1955, 1989);
    out.set("ARCH_CIS", SampleContent::number(r, archive));
    out.set("KR_JMENO", c.coverName(r, 0.6));
    out.set("DATU_UL", maybe(r, 0.98, [&] { return time.today(); }));
    out.set("DRUH_SV", kindOf(c, r, h));
    out.set("DATUM_NAR", birthOf(r, h, time));
    out.set("UTVAR", r.pick(pools::regionalBodies()));
    out.set("REG_CIS1", maybe(r, 0.7, [&] { return SampleContent::number(r, registration); }));
    // Drawn independently of REG_CIS1, so about 6 % of the records (0.3 * 0.2) have only the
    // second number.
    out.set("REG_CIS2", maybe(r, 0.2, [&] { return SampleContent::number(r, registration); }));
    event(r, 0.25, time, 5 * daysInYear, [&](std::string day) {
        out.set("DAT_PRED", std::move(day));
        out.set("PRED_KAM", r.pick(pools::regionalBodies()));
    });
    event(r, 0.15, time, 5 * daysInYear, [&](std::string day) {
        out.set("DAT_PREV", std::move(day));
        out.set("PREV_NA", r.pick(pools::regionalBodies()));
    });
    event(r, 0.05, time, 8 * daysInYear, [&](std::string day) {
        out.set("DAT_OBNOV", std::move(day));
        out.set("OBN_KDE", r.pick(pools::regionalBodies()));
    });
    // Last of the events, so that nothing is dated after the destruction of the file.
    event(r, 0.2, time, 10 * daysInYear, [&](std::string day) { out.set("ZNICENO", std::move(day)); });
    out.set("POZN1", SampleContent::firstNote(r));
    out.set("POZN2", SampleContent::secondNote(r));
}

// Has the steps of the persons' registration list under this table's own column names; those names
// must match the ones fieldsOf() gives for the table.
void fillObjectsRegistration(const SampleContent& c, Random& r, const Heading& h, TableWriter& out)
{
    Timeline time(r, 1950, 1989);
    out.set("REG_CIS", SampleContent::number(r, registration));
    out.set("KR_JMENO", c.coverName(r, 0.5));
    out.set("REGISTR", maybe(r, 0.97, [&] { return time.today(); }));
    out.set("DRUH_SV", kindOf(c, r, h));
    out.set("DATUM_NAR", birthOf(r, h, time));
    out.set("UTVAR", r.pick(pools::regionalBodies()));
    handOvers(c, r, time, out, {"PREDANO1", "PREDANO2", "PREDANO3"});
    datedRows(r, 0.15, time, out, {"PREVEDENO1", "PREVEDENO2", "PREVEDENO3"},
              {"PREV_DRSV1", "PREV_DRSV2", "PREV_DRSV3"}, [&] { return kindOf(c, r, h); });
    datedRows(r, 0.35, time, out, {"ARCHIVOV1", "ARCHIVOV2", "ARCHIVOV3"}, {"ARCH_CIS1", "ARCH_CIS2", "ARCH_CIS3"},
              [&] { return SampleContent::number(r, archive); });
    out.set("POZNAMKA_1", SampleContent::firstNote(r));
    out.set("POZNAMKA_2", SampleContent::secondNote(r));
}

// Follows the persons' archive list in its order of events, with other column names and shares,
// and fills only a second note.
void fillObjectsArchive(const SampleContent& c, Random& r, const Heading& h, TableWriter& out)
{
    Timeline time(r, 1955, 1989);
    out.set("ARCH_CIS", SampleContent::number(r, archive));
    out.set("KR_JMENO", c.coverName(r, 0.5));
    out.set("DAT_ULOZ", maybe(r, 0.98, [&] { return time.today(); }));
    out.set("DRUH_SV", kindOf(c, r, h));
    out.set("DATUM_NAR", birthOf(r, h, time));
    out.set("UTVAR", r.pick(pools::regionalBodies()));
    out.set("REG_CIS", maybe(r, 0.7, [&] { return SampleContent::number(r, registration); }));
    out.set("REG_CIS2", maybe(r, 0.15, [&] { return SampleContent::number(r, registration); }));
    event(r, 0.2, time, 5 * daysInYear, [&](std::string day) {
        out.set("DAT_PREDAN", std::move(day));
        out.set("PRED_KAM", r.pick(pools::regionalBodies()));
    });
    event(r, 0.15, time, 5 * daysInYear, [&](std::string day) {
        out.set("DAT_PREVED", std::move(day));
        out.set("PREVED_NA", r.pick(pools::regionalBodies()));
    });
    event(r, 0.05, time, 8 * daysInYear, [&](std::string day) {
        out.set("DAT__OBNOV", std::move(day));
        out.set("OBN_KAM", r.pick(pools::regionalBodies()));
    });
    event(r, 0.2, time, 10 * daysInYear, [&](std::string day) { out.set("ZNICENO", std::move(day)); });
    out.set("POZN2", SampleContent::secondNote(r));
}

void fillSnbPersons(const SampleContent& c, Random& r, const Heading& h, TableWriter& out)
{
    Timeline time(r, 1950, 1989);
    out.set("CISLO_SV", SampleContent::number(r, snb));
    out.set("NAZEV_SV", c.coverName(r, 0.7));
    out.set("DATUM_EVID", maybe(r, 0.97, [&] { return time.today(); }));
    out.set("KAT_SPOL", kindOf(c, r, h));
    out.set("DATUM_NARO", birthOf(r, h, time));
    out.set("PRISL_OBOR", r.pick(pools::snbDepartments()));
    // The archive number is set together with the archiving date, so about half of the records
    // have both and the others neither.
    event(r, 0.5, time, 15 * daysInYear, [&](std::string day) {
        out.set("DAT_ULARCH", std::move(day));
        out.set("ARCH_CISLO", SampleContent::number(r, archive));
    });
    out.set("STAV", r.pick(pools::states()));
    out.set("POZNAMKA_1", SampleContent::firstNote(r));
}

// The content and the heading are not used, as this table gets no kind, birth date or cover name
// here; the parameters remain because Register::fill calls every fill function with the same
// signature.
void fillSnbObjects(const SampleContent&, Random& r, const Heading&, TableWriter& out)
{
    Timeline time(r, 1950, 1989);
    out.set("CIS_SV", SampleContent::number(r, snb));
    out.set("DAT_EVID", maybe(r, 0.97, [&] { return time.today(); }));
    out.set("PR_ODBOR", r.pick(pools::snbDepartments()));
    event(r, 0.5, time, 15 * daysInYear, [&](std::string day) {
        out.set("DAT_ARCHIV", std::move(day));
        out.set("ARCH_CISLO", SampleContent::number(r, archive));
    });
    out.set("STAV", r.pick(pools::states()));
    out.set("PREVEDENI", maybe(r, 0.15, [&] { return r.pick(pools::transfers()); }));
    event(r, 0.2, time, 10 * daysInYear, [&](std::string day) { out.set("DAT_ZNICEN", std::move(day)); });
}

void fillSupplements(const SampleContent& c, Random& r, const Heading& h, TableWriter& out)
{
    // No date of its own is written from this timeline; it only supplies the year from which the
    // birth date is counted back.
    Timeline time(r, 1950, 1989);
    out.set("REG_CIS", SampleContent::number(r, supplements));
    out.set("DRUH_SV", kindOf(c, r, h));
    out.set("DAT_NAR", birthOf(r, h, time));
    out.set("KR_JMENO", c.coverName(r, 0.6));
}

void fillCounterIntelligence(const SampleContent& c, Random& r, const Heading& h, TableWriter& out)
{
    Timeline time(r, 1950, 1989);
    out.set("REG_CIS", SampleContent::number(r, counterIntelligence));
    out.set("KR_JMENO", c.coverName(r, 0.55));
    out.set("DAT_ZAV", maybe(r, 0.97, [&] { return time.today(); }));
    out.set("TYP_SV", kindOf(c, r, h));
    out.set("DAT_NAR", birthOf(r, h, time));
    // Drawn for objects too, though they always get NULL. For persons 1 to 65 gives NULL, 66 to 75
    // leaves TITUL unset and 76 to 100 gives a title, so the field occurs in all three states.
    const int title = r.between(1, 100);
    if (!h.person || title <= 65)
        out.set("TITUL", engine::Value::null());
    else if (title > 75)
        out.set("TITUL", r.pick(pools::titles()));
    out.set("UTVAR", r.pick(pools::vkrUnits()));
    out.set("PRED_UTV", maybe(r, 0.2, [&] { return r.pick(pools::vkrUnits()); }));
    event(r, 0.3, time, 15 * daysInYear, [&](std::string day) {
        out.set("SKARTACE_D", std::move(day));
        out.set("SKARTACE_C", SampleContent::number(r, counterIntelligence));
    });
    out.set("INFO", maybe(r, 0.12, [&] { return r.pick(pools::notes()); }));
    // Only women reach the chance, so men and objects spend no draw here. The surname is asked for
    // in its female form and is drawn apart from the one in the heading.
    if (h.person && h.female && r.chance(0.5))
        out.set("DR_ROD_JM", c.surname(r, true));
    out.set("DALSI_JM", maybe(r, 0.05, [&] { return c.firstName(r, h.female); }));
    out.set("ARCH_CIS", maybe(r, 0.4, [&] { return SampleContent::number(r, archive); }));
}

// One generated list. The table name serves both as the key for fieldsOf() and as the file name,
// and heading and fill are used as a pair: what heading returns for a record is handed to fill
// with the same generator.
struct Register {
    const char* table;
    std::uint32_t published;   // records in the published list, the size at scale 1
    bool storedByName;         // the published list is stored in name order; the others in their own
    // Chance of a record being marked deleted: 0.003 of 22000 records is about 66.
    double deletedShare;
    const char* listName;
    // For lists stored by name this is called twice on equal generators and must return the same
    // name both times, so it may depend on nothing but its arguments.
    Heading (*heading)(const SampleContent&, Random&);
    void (*fill)(const SampleContent&, Random&, const Heading&, TableWriter&);
};

// The position in this list is part of the seed, as generate() numbers the lists in turn. A new
// row changes the data of every list after it, and of the personnel files, which take the next
// number even when the row is added at the end.
const std::vector<Register>& registers()
{
    static const std::vector<Register> list = {
        {"stb_os_az_rp", 40000, true, 0, "Osoby - registrační protokoly StB", personHeading, fillPersonsRegistration},
        {"stb_os_az_ap", 22000, true, 0.003, "Osoby - archivní protokoly StB", personHeading, fillPersonsArchive},
        {"stb_ob_rp", 3000, true, 0, "Objektové svazky - registrační protokoly StB", objectHeading,
         fillObjectsRegistration},
        {"stb_ob_ap", 2500, false, 0, "Objektové svazky - archivní protokoly StB", objectHeading, fillObjectsArchive},
        {"i_spravasnb_os", 3100, true, 0, "Osoby - I. správa SNB", personHeading, fillSnbPersons},
        {"i_spravasnb_ob", 1200, false, 0, "Objektové svazky - I. správa SNB", objectHeading, fillSnbObjects},
        {"dodatky", 1500, true, 0, "Dodatky k seznamu osob", personHeading, fillSupplements},
        {"vkr", 15700, true, 0.003, "Osoby a objektové svazky VKR", mixedHeading, fillCounterIntelligence},
    };
    return list;
}

// Never gives an empty table: 1200 records at scale 0.0001 would round to 0 and become 1, while
// 40000 at 0.01 give 400.
std::uint32_t scaled(std::uint32_t published, double scale)
{
    return static_cast<std::uint32_t>(std::max(1.0, std::round(published * scale)));
}

std::string pathIn(const std::string& dir, std::string_view table)
{
    return (std::filesystem::path(dir) / (std::string(table) + ".dbf")).string();
}

// Settles the order of the records first and then writes them. A record depends on its index and
// not on its place in the file, so a larger scale adds records and leaves the content of the
// earlier ones alone.
bool writeRegister(const Register& list, std::uint64_t seed, const SampleContent& content, double scale,
                   const std::string& path, std::string* error)
{
    const std::uint32_t count = scaled(list.published, scale);
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    // Each record is drawn from a generator of its own, so the name can be drawn once to sort
    // and again, identically, when the whole record is written.
    if (list.storedByName) {
        // Sort keys are built once for each record and then compared as plain strings, which
        // spares the collation work in every comparison of the sort.
        const engine::Collation& collation = engine::Collation::czech();
        std::vector<std::string> keys(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            Random random = Random::derived(seed, i);
            keys[i] = collation.sortKey(list.heading(content, random).jmeno);
        }
        // Equal names are common in a large list; the stable sort keeps them in the order of their
        // index.
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    }
    std::unique_ptr<TableWriter> out = TableWriter::create(path, fieldsOf(list.table), error);
    if (!out)
        return false;
    for (const std::uint32_t index : order) {
        Random random = Random::derived(seed, index);
        // Must be the first draw from the fresh generator, as it was for the sort key. A draw
        // placed before it would give a name other than the one the record was sorted by.
        const Heading heading = list.heading(content, random);
        out->set("JMENO", heading.jmeno);
        list.fill(content, random, heading, *out);
        out->set("DATABAZE", list.listName);
        // Drawn after all fields, so the deleted share can be changed without altering any of
        // them. A share of 0 never hits, because chance() asks for a value below it.
        if (random.chance(list.deletedShare))
            out->markDeleted();
        if (!out->commit(error))
            return false;
    }
    return out->finish(error);
}

// Writes the same units that unitCode() picks from, so a full code taken from the list can be
// found in this table. Nothing is drawn, and the scale has no effect.
bool writeUnitCodes(const SampleContent& content, const std::string& path, std::string* error)
{
    std::unique_ptr<TableWriter> out = TableWriter::create(path, fieldsOf("cis_utvaru"), error);
    if (!out)
        return false;
    for (const unitcodes::Unit& unit : content.units()) {
        out->set("KOD1", unit.kod1);
        out->set("KOD2", unit.kod2);
        out->set("KOD3", unit.kod3);
        out->set("POPIS", unit.popis);
        if (!out->commit(error))
            return false;
    }
    return out->finish(error);
}

// Entries of 1 to 60 records that fill the table exactly; a few of 1 and of 3 records and two
// longer than the 51 records that one move of the personnel-file window covers.
std::vector<int> entryLengths(Random& random)
{
    // These lengths are always present, whatever the seed. They add up to 127 records, so
    // personnelRecords must be at least that for the total to come out exactly.
    const std::vector<int> fixed = {1, 1, 1, 3, 3, 3, 55, 60};
    int remaining = personnelRecords - std::accumulate(fixed.begin(), fixed.end(), 0);
    std::vector<int> lengths;
    while (remaining > 0) {
        // One entry in ten has a single record, 45 % have 2 to 6, 35 % have 7 to 15 and the rest
        // 16 to 40.
        const int draw = random.between(1, 100);
        const int length = draw <= 10 ? 1 : draw <= 55 ? random.between(2, 6) : draw <= 90 ? random.between(7, 15)
                                                                                            : random.between(16, 40);
        // Cuts the last entry to what is left: with 4 records remaining a length of 9 becomes 4,
        // and the loop ends at exactly zero.
        lengths.push_back(std::min(length, remaining));
        remaining -= lengths.back();
    }
    // Mixes the fixed lengths in at random places. The +1 allows the end as a place, and also
    // keeps below() from dividing by zero while the list is empty.
    for (const int length : fixed)
        lengths.insert(lengths.begin() + static_cast<std::ptrdiff_t>(random.below(lengths.size() + 1)), length);
    return lengths;
}

bool writePersonnelFiles(const SampleContent& content, std::uint64_t seed, const std::string& path, std::string* error)
{
    std::unique_ptr<TableWriter> out = TableWriter::create(path, fieldsOf("zpmirtak"), error);
    if (!out)
        return false;
    // One generator runs through the whole table, unlike in the registers, so a change to one
    // entry shifts all entries after it.
    Random random(seed);
    for (const int length : entryLengths(random)) {
        Timeline time(random, 1948, 1975);
        // A long entry is a career of many short posts, so that it still ends by the end of the lists.
        const int longestPost = std::max(30, std::min(5 * daysInYear, 40 * daysInYear / length));
        for (int row = 0; row < length; ++row) {
            // Only the first row of an entry carries the name and the number. The rows after it
            // belong to it by their position alone, so an entry has to be written without a break.
            if (row == 0) {
                out->set("JMENO", content.person(random).name);
                out->set("OEC", std::to_string(random.between(100000, 999999)));
            }
            out->set("OD_KDY", row == 0 ? time.today() : time.later(60));
            // Drawn even when the field then stays open, since it moves the timeline, and the test
            // below needs the year in which the post ends.
            const std::string until = time.later(longestPost);
            // The last row of a career that lasted to the end stays open.
            if (row + 1 < length || time.year() < 1990 || random.chance(0.5))
                out->set("DO_KDY", until);
            out->set("SOUCAST", random.pick(pools::regionalBodies()));
            out->set("POPIS", random.pick(pools::functions()));
            if (!out->commit(error))
                return false;
        }
    }
    return out->finish(error);
}

// Callers may pass a null error when they want only the result; the message is then dropped.
void fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
}

} // namespace

// Writes the registers, the unit codes, the personnel files, the container and the empty hltemp
// table, in that order. It stops at the first failure and leaves the files written before it in
// place.
bool generate(const std::string& dir, const Options& options, std::string* error)
{
    // The isfinite test is needed for NaN, which compares false with both limits and would pass
    // them.
    if (!std::isfinite(options.scale) || options.scale <= 0 || options.scale > maxScale) {
        char scale[64];
        std::snprintf(scale, sizeof scale, "%g", options.scale);
        fail(error, std::string("Měřítko ") + scale + " nelze použít: musí být větší než 0 a nejvýše " +
                        std::to_string(static_cast<int>(maxScale)) + ".");
        return false;
    }
    std::error_code code;
    // The error code form reports a failure without throwing, so it can become a message; a folder
    // that already exists is no error.
    std::filesystem::create_directories(dir, code);
    if (code || !std::filesystem::is_directory(dir)) {
        fail(error, "Složku „" + dir + "“ nelze vytvořit: " + (code ? engine::systemFault(code.value()) : "není to složka") + ".");
        return false;
    }

    const SampleContent content(unitcodes::units());
    // Numbers the parts that draw random data: 1 to 8 for the registers and 9 for the personnel
    // files. The unit codes take no number.
    std::uint64_t part = 0;
    for (const Register& list : registers())
        if (!writeRegister(list, Random::derived(options.seed, ++part).next(), content, options.scale,
                           pathIn(dir, list.table), error))
            return false;
    if (!writeUnitCodes(content, pathIn(dir, "cis_utvaru"), error) ||
        !writePersonnelFiles(content, Random::derived(options.seed, ++part).next(), pathIn(dir, "zpmirtak"), error))
        return false;

    // The small tables are listed without a path, to be found as "<name>.dbf" beside the container.
    std::vector<ContainerEntry> entries;
    // The flag is false for the two small tables and true for all others.
    for (const std::string& table : containerTables())
        entries.push_back({table, table != "cis_utvaru" && table != "zpmirtak"});
    if (!writeContainer(dir, entries, error))
        return false;
    // This table gets its fields but no records.
    return writeTable(pathIn(dir, "hltemp"), "hltemp", {}, error);
}

// Writes the given rows as they are, in their order. A row need not name every field.
bool writeTable(const std::string& path, const std::vector<engine::FieldSpec>& fields, const std::vector<Row>& rows,
                std::string* error)
{
    std::unique_ptr<TableWriter> out = TableWriter::create(path, fields, error);
    if (!out)
        return false;
    for (const Row& row : rows) {
        for (const auto& [field, value] : row) {
            // This key is not a column: its presence marks the record deleted, whatever value
            // stands with it.
            if (field == deletedKey)
                out->markDeleted();
            else
                out->set(field, value);
        }
        if (!out->commit(error))
            return false;
    }
    return out->finish(error);
}

bool writeTable(const std::string& path, std::string_view table, const std::vector<Row>& rows, std::string* error)
{
    const std::vector<engine::FieldSpec>& fields = fieldsOf(table);
    // An empty field list means the table name is unknown. The check comes before the writer is
    // created, so a mistyped name does not touch a file already at that path.
    if (fields.empty()) {
        fail(error, "Soubor „" + path + "“ nelze zapsat: tabulka „" + std::string(table) + "“ není známa.");
        return false;
    }
    return writeTable(path, fields, rows, error);
}

} // namespace sample
