#pragma once
// The dates of one record in the order they happened: registered, handed over, transferred,
// archived, destroyed. Each date is drawn after the one before, never past the end of the lists.
#include "tools/sample/Random.h"

#include <string>

namespace sample {

class Timeline {
public:
    // Starts on a day of the given years.
    Timeline(Random& random, int fromYear, int toYear);

    int year() const;
    std::string today() const;                 // "dd.mm.yyyy"
    // Moves on by 1 to maxDays days (fewer near the end) and gives the new day.
    std::string later(int maxDays);
    // True on the last day of the lists: nothing more can happen.
    bool ended() const;

    // "dd.mm.yyyy" of a day in the given years.
    static std::string anyDay(Random& random, int fromYear, int toYear);

private:
    Random& m_random;
    long m_day;   // days since 1.1.1970
};

} // namespace sample
