/*
 * Draws the dates of one record as a walk forward in time. Days are kept as plain numbers, so that
 * steps and limits are simple arithmetic, and are turned into calendar dates only for output. The
 * constructor picks the first day, and each later() call moves the shared position on, stopping at
 * 15.02.1990.
 */
#include "tools/sample/Timeline.h"

#include <algorithm>
#include <cstdio>

namespace sample {

namespace {

// Civil dates and day numbers (days since 1.1.1970) of the proleptic Gregorian calendar.
long dayNumber(int year, int month, int day)
{
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year.
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    // Counts from 1 March as day 0: for 1 February the month index is 11, and (153 * 11 + 2) / 5
    // gives 337.
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days; 719468 moves the origin from 1 March of year 0 to 1
    // January 1970.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    int year, month, day;
};

Civil civil(long number)
{
    number += 719468;
    const long era = (number >= 0 ? number : number - 146096) / 146097;
    const long dayOfEra = number - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives the right year even on
    // the last day of a leap year.
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yearOfEra + era * 400 + (month <= 2)), month, day};
}

std::string text(long number)
{
    const Civil date = civil(number);
    char out[32];
    std::snprintf(out, sizeof out, "%02d.%02d.%04d", date.day, date.month, date.year);
    return out;
}

long randomDay(Random& random, int fromYear, int toYear)
{
    const long first = dayNumber(fromYear, 1, 1), last = dayNumber(toYear, 12, 31);
    // The + 1 makes both end days possible. fromYear must not be after toYear, or the negative
    // span becomes a huge unsigned count.
    return first + static_cast<long>(random.below(static_cast<std::size_t>(last - first + 1)));
}

// The lists end with the dissolution of the StB.
const long lastDay = dayNumber(1990, 2, 15);

} // namespace

// A day drawn past the end of the lists is pulled back to the last day, so such a record starts
// with ended() true.
Timeline::Timeline(Random& random, int fromYear, int toYear)
    : m_random(random), m_day(std::min(randomDay(random, fromYear, toYear), lastDay))
{
}

int Timeline::year() const
{
    return civil(m_day).year;
}

std::string Timeline::today() const
{
    return text(m_day);
}

std::string Timeline::later(int maxDays)
{
    // With 3 days left and maxDays 30 the room is 3, so the step is 1 to 3 days. On the last day
    // the room is raised from 0 to 1, and the cap below then gives the same day again.
    const long room = std::max(1L, std::min<long>(maxDays, lastDay - m_day));
    m_day = std::min(m_day + 1 + static_cast<long>(m_random.below(static_cast<std::size_t>(room))), lastDay);
    return text(m_day);
}

bool Timeline::ended() const
{
    return m_day >= lastDay;
}

// Independent of any record's walk: it is not capped at the last day of the lists, so toYear 1990
// can give a day in December 1990.
std::string Timeline::anyDay(Random& random, int fromYear, int toYear)
{
    return text(randomDay(random, fromYear, toYear));
}

} // namespace sample
