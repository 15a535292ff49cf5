#pragma once
// The values of the sample records: names, titles, dates, numbers, kinds, unit codes, notes.
// Every value is drawn from the generator it is given, so a record is the same for the same seed.
#include "engine/Value.h"
#include "info/unitcodes/UnitCodes.h"
#include "tools/sample/Random.h"

#include <set>
#include <string>
#include <vector>

namespace sample {

class SampleContent {
public:
    explicit SampleContent(std::vector<unitcodes::Unit> units);

    struct Person {
        std::string name;     // "Příjmení Jméno", now and then in capitals
        bool female = false;
    };
    Person person(Random& random) const;
    std::string surname(Random& random, bool female) const;
    std::string firstName(Random& random, bool female) const;
    // The title of an object file: "AKCE ...", an institution and its place, a group, a cover word.
    std::string objectTitle(Random& random) const;
    // A cover name with the given share of filled ones; empty otherwise.
    std::string coverName(Random& random, double filled) const;

    // A date of birth of a person on whom a file was opened in the given year: about 5 % NULL,
    // a few empty, the rest a date 17 to 65 years before.
    static engine::Value birthDate(Random& random, int fileYear);
    // Object files seldom carry a date of birth.
    static engine::Value objectBirthDate(Random& random);

    // Shares of the number forms "12345", "V-1234", "123/45" and "ab-12".
    struct NumberMix {
        int digits, lettered, slashed, lower;
    };
    static std::string number(Random& random, const NumberMix& mix);

    std::string personKind(Random& random) const;
    std::string objectKind(Random& random) const;

    struct UnitCode {
        std::string kod1, kod2, kod3;
    };
    // Most codes name a unit of the code list; a few lack their third part, a few name none.
    UnitCode unitCode(Random& random) const;
    const std::vector<unitcodes::Unit>& units() const { return m_units; }

    // First notes now and then carry the mark "*", second notes the mark "** <number>".
    static std::string firstNote(Random& random);
    static std::string secondNote(Random& random);

private:
    std::vector<unitcodes::Unit> m_units;
    std::set<std::string> m_codes;   // "kod1|kod2|kod3" of every unit
    std::vector<int> m_surnameWeights;
    int m_surnameTotal = 0;
};

} // namespace sample
