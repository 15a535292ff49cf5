/*
 * Draws the values of a record one at a time from the generator the caller passes in, so a change
 * in how many draws one method makes shifts every value drawn after it from that generator. The
 * constructor keeps the unit list and prepares two lookups: the set of unit codes and the running
 * totals of the surname weights. The other methods only read them, so one object can serve many
 * tables. Choices by share draw a number from a fixed range and compare it with rising limits.
 */
#include "tools/sample/SampleContent.h"

#include "engine/Text.h"
#include "tools/sample/NamePools.h"
#include "tools/sample/Timeline.h"

#include <algorithm>
#include <cstdio>

namespace sample {

namespace {

// Chances are in proportion to weight: with weights 5 and 3 a ticket of 6 fails the first item,
// drops to 1 and takes the second. The weights must add up to more than zero, because below()
// divides by the total.
template <class Item>
const Item& pickWeighted(Random& random, const std::vector<Item>& items)
{
    int total = 0;
    for (const Item& item : items)
        total += item.weight;
    int ticket = static_cast<int>(random.below(static_cast<std::size_t>(total)));
    for (const Item& item : items) {
        if (ticket < item.weight)
            return item;
        ticket -= item.weight;
    }
    return items.back();
}

std::string capitals(const std::string& text)
{
    return engine::toUpper(text);
}

// The separator keeps different codes apart: "1", "12" and "11", "2" would otherwise both start
// with "112".
std::string codeKey(const std::string& kod1, const std::string& kod2, const std::string& kod3)
{
    return kod1 + "|" + kod2 + "|" + kod3;
}

} // namespace

SampleContent::SampleContent(std::vector<unitcodes::Unit> units) : m_units(std::move(units))
{
    // Reads the member, as the parameter has already been moved from.
    for (const unitcodes::Unit& unit : m_units)
        m_codes.insert(codeKey(unit.kod1, unit.kod2, unit.kod3));
    for (const pools::Surname& surname : pools::surnames()) {
        // Running totals, in the order of pools::surnames(): weights 5, 3, 2 are stored as 5, 8,
        // 10, and surname() uses the position as an index into that list.
        m_surnameTotal += surname.weight;
        m_surnameWeights.push_back(m_surnameTotal);
    }
}

std::string SampleContent::surname(Random& random, bool female) const
{
    const int ticket = static_cast<int>(random.below(static_cast<std::size_t>(m_surnameTotal)));
    // The first total greater than the ticket marks the surname. With totals 5, 8, 10 the tickets
    // 0 to 4 take the first and 5 to 7 the second; lower_bound would wrongly give ticket 5 to the
    // first.
    const auto at = std::upper_bound(m_surnameWeights.begin(), m_surnameWeights.end(), ticket);
    const pools::Surname& surname = pools::surnames()[static_cast<std::size_t>(at - m_surnameWeights.begin())];
    return female ? surname.female : surname.male;
}

std::string SampleContent::firstName(Random& random, bool female) const
{
    return random.pick(female ? pools::femaleFirstNames() : pools::maleFirstNames());
}

SampleContent::Person SampleContent::person(Random& random) const
{
    Person person;
    person.female = random.chance(0.27);
    person.name = surname(random, person.female) + " " + firstName(random, person.female);
    if (random.chance(0.04))
        person.name += " " + firstName(random, person.female);
    // Comes after the second first name is added, so the whole name is in capitals.
    if (random.chance(0.09))
        person.name = capitals(person.name);
    return person;
}

std::string SampleContent::objectTitle(Random& random) const
{
    const int form = random.between(1, 100);
    if (form <= 45)
        return "AKCE " + capitals(random.pick(pools::coverWords()));
    if (form <= 70)
        return random.pick(pools::institutions()) + " " + random.pick(pools::places());
    if (form <= 80)
        return "Skupina " + capitals(random.pick(pools::coverWords()));
    if (form <= 90)
        return random.pick(pools::coverWords());
    return person(random).name + " a spol.";
}

std::string SampleContent::coverName(Random& random, double filled) const
{
    if (!random.chance(filled))
        return {};
    const std::string& word = random.pick(pools::coverWords());
    return random.chance(0.4) ? capitals(word) : word;
}

engine::Value SampleContent::birthDate(Random& random, int fileYear)
{
    // Half the persons of the lists come without a date of birth, most of them with an empty
    // field; the first digit of a day then hits about a tenth of all records.
    const int draw = random.between(1, 1000);
    if (draw <= 50)
        return engine::Value::null();
    if (draw <= 550)
        return engine::Value::of("");
    const int year = fileYear - random.between(17, 65);
    return engine::Value::of(Timeline::anyDay(random, year, year));
}

engine::Value SampleContent::objectBirthDate(Random& random)
{
    const int draw = random.between(1, 100);
    if (draw <= 5)
        return engine::Value::null();
    if (draw <= 85)
        return engine::Value::of("");
    return engine::Value::of(Timeline::anyDay(random, 1900, 1965));
}

std::string SampleContent::number(Random& random, const NumberMix& mix)
{
    static const std::vector<std::string> prefixes = {"V", "V", "V", "A", "S", "KR", "T"};
    static const char lowerLetters[] = "abcdeghklmnoprstuvz";
    // Each share is taken off the ticket until it falls to zero or below. With shares 60, 10, 25,
    // 5 a ticket of 65 becomes 5, then -5, and gives the lettered form. A share of 0 is never hit.
    int ticket = random.between(1, mix.digits + mix.lettered + mix.slashed + mix.lower);
    if ((ticket -= mix.digits) <= 0)
        return std::to_string(random.between(1, 99999));
    if ((ticket -= mix.lettered) <= 0)
        return random.pick(prefixes) + "-" + std::to_string(random.between(1, 9999));
    if ((ticket -= mix.slashed) <= 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%02d", random.between(1, 9999), random.between(48, 89));
        return text;
    }
    std::string text;
    // The -1 leaves out the terminating zero of the array.
    text += lowerLetters[random.below(sizeof lowerLetters - 1)];
    text += lowerLetters[random.below(sizeof lowerLetters - 1)];
    return text + "-" + std::to_string(random.between(1, 99));
}

std::string SampleContent::personKind(Random& random) const
{
    return pickWeighted(random, pools::personKinds()).code;
}

std::string SampleContent::objectKind(Random& random) const
{
    return pickWeighted(random, pools::objectKinds()).code;
}

SampleContent::UnitCode SampleContent::unitCode(Random& random) const
{
    const int draw = random.between(1, 100);
    // Draws 1 to 3 drop the third part, 4 to 93 give a full code, and 94 to 100 fall through to a
    // code outside the list, as does every draw when there are no units.
    if (draw <= 93 && !m_units.empty()) {
        const unitcodes::Unit& unit = random.pick(m_units);
        if (draw <= 3)
            return {unit.kod1, unit.kod2, ""};
        return {unit.kod1, unit.kod2, unit.kod3};
    }
    // Bodies that the code list does not have.
    static const std::vector<std::string> missingBodies = {"11", "22", "30", "35", "40", "45", "49"};
    // Draws again until the code is not in the list; this ends only while some of the 7 * 100 * 21
    // combinations are free.
    for (;;) {
        UnitCode code{random.pick(missingBodies), std::to_string(random.between(0, 99)),
                      std::to_string(random.between(0, 20))};
        if (!m_codes.count(codeKey(code.kod1, code.kod2, code.kod3)))
            return code;
    }
}

std::string SampleContent::firstNote(Random& random)
{
    const int draw = random.between(1, 1000);
    if (draw <= 15)
        return "*";
    if (draw <= 95)
        return random.pick(pools::notes());
    return {};
}

std::string SampleContent::secondNote(Random& random)
{
    const int draw = random.between(1, 1000);
    if (draw <= 15)
        return "** " + std::to_string(random.between(1, 2500));
    if (draw <= 60)
        return random.pick(pools::notes());
    return {};
}

} // namespace sample
