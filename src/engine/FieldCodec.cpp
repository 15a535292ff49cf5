/*
 * Converts the stored bytes of fixed-width table fields to text and back. read, write and blank
 * look up the type letter in kCodecs, which pairs a reader, a writer and a fill byte, and pass the
 * work on through its function pointers. Readers strip padding or assemble a binary value and then
 * format it; writers parse and check the text first and touch the output bytes only once it is
 * accepted. Both directions share the byte-order and date helpers, so they agree on layout and on
 * what a valid date is. No state is kept between calls.
 */
#include "engine/FieldCodec.h"

#include "engine/Text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine::codec {

namespace {

// Blanks and NULs count alike, so a field filled with either one reads as empty.
bool isPadding(char c)
{
    return c == ' ' || c == '\0';
}

// Returns a view into s, so it lives no longer than the text behind it. Only the characters in
// blanks are cut; with the default a tab stays and makes the number and date parsers refuse the
// text.
std::string_view trimmedBlanks(std::string_view s, std::string_view blanks = " ")
{
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // Some character other than a blank exists here, so find_last_not_of cannot return npos.
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Little-endian: the loop starts at the highest byte and shifts it up. Bytes 01 02 00 00 with
// width 4 give 0x0201, that is 513. The unsigned char cast keeps a byte such as 0xFF from being
// sign-extended over the whole value.
std::uint64_t readLE(const char* p, int width)
{
    std::uint64_t v = 0;
    for (int i = width; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// The inverse of readLE, lowest byte first; bits of v above width bytes are dropped.
void putLE(char* p, std::uint64_t v, int width)
{
    for (int i = 0; i < width; ++i, v >>= 8)
        p[i] = char(v & 0xFF);
}

// The month is checked before it indexes the table. February has 29 days there, and the last line
// takes that day back outside leap years: 29.2.1900 fails, 29.2.2000 passes.
bool validDate(int y, int m, int d)
{
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days[m - 1])
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return !(m == 2 && d == 29 && !leap);
}

// Julian day number <-> civil date (proleptic Gregorian), as the T fields store days.
CivilDate fromJulianDay(std::int64_t jdn)
{
    // Traced for day 2451545: a = 2483589, b = 67 (centuries), c = 36465, d = 99 (years in the
    // century), e = 306 (days since 1 March), m = 10 (months since March). That gives the year
    // 6700 + 99 - 4800 + 1 = 2000, month 1, day 1. Years start in March so that the leap day comes
    // last.
    const std::int64_t a = jdn + 32044;
    const std::int64_t b = (4 * a + 3) / 146097;
    const std::int64_t c = a - 146097 * b / 4;
    const std::int64_t d = (4 * c + 3) / 1461;
    const std::int64_t e = c - 1461 * d / 4;
    const std::int64_t m = (5 * e + 2) / 153;
    return CivilDate{int(100 * b + d - 4800 + m / 10), int(m + 3 - 12 * (m / 10)), int(e - (153 * m + 2) / 5 + 1)};
}

// The inverse of fromJulianDay. January and February count as months 10 and 11 of the year before:
// for 1.1.2000 a = 1, yy = 6799 and mm = 10, and the sum is 2451545.
std::int64_t toJulianDay(int y, int m, int d)
{
    const int a = (14 - m) / 12;
    const std::int64_t yy = std::int64_t(y) + 4800 - a;
    const int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

// Empty text is refused, so that a missing part of a date does not pass for a number.
bool digitsOnly(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Callers check the digits and their count first; from_chars leaves v at 0 when it finds no
// number.
int number(std::string_view digits)
{
    int v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
}

// "dd.mm.yyyy" or "yyyymmdd"; false for anything else or an impossible date.
bool parseDate(std::string_view text, CivilDate& date)
{
    if (text.size() == 8 && digitsOnly(text)) {
        date = {number(text.substr(0, 4)), number(text.substr(4, 2)), number(text.substr(6, 2))};
    } else {
        const auto p1 = text.find('.');
        // Without a first dot the search for the second is skipped, and the one test below covers
        // both cases.
        const auto p2 = p1 == std::string_view::npos ? p1 : text.find('.', p1 + 1);
        if (p2 == std::string_view::npos)
            return false;
        const std::string_view d = text.substr(0, p1), m = text.substr(p1 + 1, p2 - p1 - 1), y = text.substr(p2 + 1);
        // One-digit days and months pass, the year needs four digits. A third dot ends up in y and
        // fails the digit test, as in "1.2.2024.".
        if (!digitsOnly(d) || d.size() > 2 || !digitsOnly(m) || m.size() > 2 || !digitsOnly(y) || y.size() != 4)
            return false;
        date = {number(y), number(m), number(d)};
    }
    return validDate(date.year, date.month, date.day);
}

bool parseDouble(std::string_view text, double& v)
{
    // strtod needs a terminating NUL, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    v = std::strtod(copy.c_str(), &end);
    // The whole text must be consumed, so "12x" fails. Values out of range, "inf" and "nan" fail
    // too.
    return !copy.empty() && end == copy.c_str() + copy.size() && errno != ERANGE && std::isfinite(v);
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// --- readers, one per type ---

bool readCharacter(std::string_view stored, const CodePage& cp, std::string& text, std::string*)
{
    // Only the end is trimmed: leading blanks are part of a character value.
    text = cp.decode(withoutPadding(stored));
    return true;
}

bool readNumber(std::string_view stored, const CodePage&, std::string& text, std::string*)
{
    // The digits are passed on as stored, without a check that they form a number: "   12.50"
    // gives "12.50".
    text = trimmedPadding(stored);
    return true;
}

bool readInteger(std::string_view stored, const CodePage&, std::string& text, std::string*)
{
    // Going through uint32 to int32 restores the sign: four bytes FF give -1.
    text = std::to_string(std::int32_t(std::uint32_t(readLE(stored.data(), 4))));
    return true;
}

bool readCurrency(std::string_view stored, const CodePage&, std::string& text, std::string*)
{
    const std::int64_t v = std::int64_t(readLE(stored.data(), 8));
    // Negating in unsigned arithmetic also works for the lowest int64, whose positive counterpart
    // int64 cannot hold. The value counts ten-thousandths, and the sign is printed apart because
    // the whole part may be 0: -5 gives "-0.0005".
    const std::uint64_t magnitude = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", v < 0 ? "-" : "", (unsigned long long)(magnitude / 10000),
                  (unsigned long long)(magnitude % 10000));
    text = buf;
    return true;
}

bool readDate(std::string_view stored, const CodePage& cp, std::string& text, std::string* fault)
{
    const std::string_view s = trimmedPadding(stored);
    text.clear();
    // Some converters write an empty date as zeros.
    if (s.empty() || s == "00000000")
        return true;
    CivilDate date{};
    // The digit test is needed beside the length: "1.2.2024" also has eight characters, and
    // parseDate would take it for a date.
    if (s.size() != 8 || !digitsOnly(s) || !parseDate(s, date)) {
        *fault = "neplatné datum " + quoted(cp.decode(s));
        return false;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", date.day, date.month, date.year);
    text = buf;
    return true;
}

bool readDateTime(std::string_view stored, const CodePage&, std::string& text, std::string* fault)
{
    const std::uint32_t day = std::uint32_t(readLE(stored.data(), 4));
    const std::uint32_t ms = std::uint32_t(readLE(stored.data() + 4, 4));
    text.clear();
    // Eight zero bytes, as writeDateTime stores for empty text, are an empty value and not a
    // fault.
    if (day == 0 && ms == 0)
        return true;
    const CivilDate date = fromJulianDay(day);
    // A day number whose year falls outside 1 to 9999 is refused here, before it reaches the
    // fixed-size buffer.
    if (ms >= 86400000u || !validDate(date.year, date.month, date.day)) {
        *fault = "neplatné datum a čas";
        return false;
    }
    // Rounds to the nearest second. The cap keeps the last half second of a day from becoming
    // 24:00:00: 86399999 ms rounds to 86400 and is held at 86399, that is 23:59:59.
    const std::uint32_t secs = std::min<std::uint32_t>((ms + 500) / 1000, 86399);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02u:%02u:%02u", date.day, date.month, date.year, secs / 3600,
                  secs / 60 % 60, secs % 60);
    text = buf;
    return true;
}

// Looking at the first byte is allowed because read refuses empty stored bytes. Any other letter,
// a blank included, gives empty text.
bool readLogical(std::string_view stored, const CodePage&, std::string& text, std::string*)
{
    switch (stored[0]) {
    case 'T': case 't': case 'Y': case 'y': text = "T"; break;
    case 'F': case 'f': case 'N': case 'n': text = "F"; break;
    default: text.clear();
    }
    return true;
}

bool readDouble(std::string_view stored, const CodePage&, std::string& text, std::string*)
{
    const std::uint64_t bits = readLE(stored.data(), 8);
    double v;
    // Copying the bits is the defined way to see them as a double. to_chars then writes the
    // shortest text that parses back to the same value.
    std::memcpy(&v, &bits, sizeof v);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    text.assign(buf, r.ptr);
    return true;
}

// --- writers, one per type ---

bool writeCharacter(const FieldDescriptor& f, std::string_view text, const CodePage& cp, char* out, std::string* fault)
{
    std::string bytes;
    cp.encode(text, bytes);   // a letter the code page lacks becomes '?'
    // The limit applies to the encoded bytes, not to the length of the text passed in.
    if (bytes.size() > f.length) {
        *fault = "hodnota je delší (" + bytesCounted(bytes.size()) + ") než pole (" + bytesCounted(f.length) + ")";
        return false;
    }
    std::fill_n(out, f.length, ' ');
    std::memcpy(out, bytes.data(), bytes.size());
    return true;
}

bool writeNumber(const FieldDescriptor& f, std::string_view text, const CodePage&, char* out, std::string* fault)
{
    const std::string_view t = trimmedBlanks(text);
    if (t.empty()) {
        std::fill_n(out, f.length, ' ');
        return true;
    }
    double v = 0;
    if (!parseDouble(t, v)) {
        *fault = quoted(text) + " není číslo";
        return false;
    }
    char buf[400];
    // The width right-aligns the number and the precision rounds it: length 10 and 2 decimals turn
    // 3.14159 into six blanks and "3.14". snprintf returns the length needed, so 1234.5 in a field
    // of 5 with 2 decimals yields 7 and is refused rather than cut.
    const int n = std::snprintf(buf, sizeof buf, "%*.*f", int(f.length), int(f.decimals), v);
    if (n < 0 || n > int(f.length)) {
        *fault = "číslo " + std::string(text) + " se do pole šířky " + std::to_string(f.length) + " nevejde";
        return false;
    }
    std::memcpy(out, buf, f.length);
    return true;
}

// Empty text is stored as 0, which reads back as "0". from_chars refuses numbers outside int32 and
// a leading plus, and the pointer test refuses trailing characters.
bool writeInteger(const FieldDescriptor&, std::string_view text, const CodePage&, char* out, std::string* fault)
{
    const std::string_view t = trimmedBlanks(text);
    std::int32_t v = 0;
    if (!t.empty()) {
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        if (r.ec != std::errc() || r.ptr != t.data() + t.size()) {
            *fault = quoted(text) + " není celé číslo";
            return false;
        }
    }
    putLE(out, std::uint32_t(v), 4);
    return true;
}

bool writeCurrency(const FieldDescriptor&, std::string_view text, const CodePage&, char* out, std::string* fault)
{
    const std::string_view t = trimmedBlanks(text);
    double v = 0;
    // The bound keeps the scaled value within int64: 9.2e14 * 10000 is 9.2e18, just under the
    // maximum of about 9.22e18.
    if (!t.empty() && (!parseDouble(t, v) || std::fabs(v) > 9.2e14)) {
        *fault = quoted(text) + " není částka";
        return false;
    }
    // Rounds to the nearest ten-thousandth instead of cutting: 1.5 is stored as 15000. Empty text
    // is stored as 0.
    putLE(out, std::uint64_t(std::llround(v * 10000)), 8);
    return true;
}

bool writeDouble(const FieldDescriptor&, std::string_view text, const CodePage&, char* out, std::string* fault)
{
    const std::string_view t = trimmedBlanks(text);
    double v = 0;
    if (!t.empty() && !parseDouble(t, v)) {
        *fault = quoted(text) + " není číslo";
        return false;
    }
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    putLE(out, bits, 8);
    return true;
}

// Accepts both forms parseDate knows and stores year first: "1.2.2024" becomes "20240201". Empty
// text becomes blanks, which readDate returns as empty.
bool writeDate(const FieldDescriptor& f, std::string_view text, const CodePage&, char* out, std::string* fault)
{
    const std::string_view t = trimmedBlanks(text);
    if (t.empty()) {
        std::fill_n(out, f.length, ' ');
        return true;
    }
    CivilDate date{};
    if (!parseDate(t, date)) {
        *fault = quoted(text) + " není datum";
        return false;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", date.year, date.month, date.day);
    std::memcpy(out, buf, 8);
    return true;
}

bool writeDateTime(const FieldDescriptor&, std::string_view text, const CodePage&, char* out, std::string* fault)
{
    const std::string_view t = trimmedBlanks(text);
    if (t.empty()) {
        std::fill_n(out, 8, '\0');
        return true;
    }
    // Without a space the text is a date alone and the time stays at midnight; substr with npos
    // then takes all of it.
    const auto space = t.find(' ');
    CivilDate date{};
    int hh = 0, mi = 0, ss = 0;
    const bool timeOk = space == std::string_view::npos
                        || std::sscanf(std::string(t.substr(space + 1)).c_str(), "%2d:%2d:%2d", &hh, &mi, &ss) == 3;
    if (!parseDate(t.substr(0, space), date) || !timeOk || hh < 0 || hh > 23 || mi < 0 || mi > 59 || ss < 0 || ss > 59) {
        *fault = quoted(text) + " není datum a čas";
        return false;
    }
    putLE(out, std::uint32_t(toJulianDay(date.year, date.month, date.day)), 4);
    // Milliseconds since midnight: 12:34:56 is 45296 s, stored as 45296000. The largest, 86399000,
    // fits an int.
    putLE(out + 4, std::uint32_t((hh * 3600 + mi * 60 + ss) * 1000), 4);
    return true;
}

bool writeLogical(const FieldDescriptor&, std::string_view text, const CodePage&, char* out, std::string* fault)
{
    // Dots are cut along with blanks, so ".T." is taken as "T".
    const std::string_view t = trimmedBlanks(text, " .");
    if (t == "T" || t == "t" || t == "Y" || t == "y")
        *out = 'T';
    else if (t == "F" || t == "f" || t == "N" || t == "n")
        *out = 'F';
    else if (t.empty())
        *out = ' ';
    else {
        *fault = quoted(text) + " není logická hodnota";
        return false;
    }
    return true;
}

using Reader = bool (*)(std::string_view, const CodePage&, std::string&, std::string*);
using Writer = bool (*)(const FieldDescriptor&, std::string_view, const CodePage&, char*, std::string*);

// One row of the dispatch table. A new fixed-width type needs only a reader, a writer and a row in
// kCodecs.
struct Codec {
    char type;
    Reader read;
    Writer write;
    char blank;   // the byte an empty value is made of
};

// The fill byte must suit the reader: blanks read as empty in the text types, while zero bytes
// read as 0 for I, Y and B and as empty for T.
constexpr Codec kCodecs[] = {
    {'C', readCharacter, writeCharacter, ' '}, {'N', readNumber, writeNumber, ' '},
    {'F', readNumber, writeNumber, ' '},       {'D', readDate, writeDate, ' '},
    {'L', readLogical, writeLogical, ' '},     {'I', readInteger, writeInteger, '\0'},
    {'Y', readCurrency, writeCurrency, '\0'},  {'T', readDateTime, writeDateTime, '\0'},
    {'B', readDouble, writeDouble, '\0'},
};

const Codec* codecFor(char type)
{
    for (const auto& c : kCodecs)
        if (c.type == type)
            return &c;
    return nullptr;
}

} // namespace

bool isFixedType(char type)
{
    return codecFor(type) != nullptr;
}

// fault must point to a string, since failures are reported through it. The readers of binary
// types take their 4 or 8 bytes without looking at the length, so stored has to be the full field.
bool read(char type, std::string_view stored, const CodePage& codePage, std::string& text, std::string* fault)
{
    const Codec* c = codecFor(type);
    if (!c || stored.empty()) {
        *fault = "pole nelze přečíst";
        return false;
    }
    return c->read(stored, codePage, text, fault);
}

bool write(const FieldDescriptor& field, std::string_view text, const CodePage& codePage, char* out, std::string* fault)
{
    const Codec* c = codecFor(field.type);
    if (!c) {
        *fault = "do pole tohoto typu se nezapisuje";
        return false;
    }
    return c->write(field, text, codePage, out, fault);
}

void blank(const FieldDescriptor& field, char* out)
{
    const Codec* c = codecFor(field.type);
    // A type without a codec is filled with NULs over its whole length.
    std::fill_n(out, field.length, c ? c->blank : '\0');
}

std::string_view withoutPadding(std::string_view s)
{
    // A plain loop: this runs for every value read.
    std::size_t n = s.size();
    while (n > 0 && isPadding(s[n - 1]))
        --n;
    return s.substr(0, n);
}

// Returns a view into s; a value of nothing but padding gives an empty one.
std::string_view trimmedPadding(std::string_view s)
{
    s = withoutPadding(s);
    std::size_t first = 0;
    while (first < s.size() && isPadding(s[first]))
        ++first;
    return s.substr(first);
}

std::string hexText(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // The high half comes first, so byte 0x0A gives "0A".
        out += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
        out += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return out;
}

CivilDate today()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    // Local time; tm counts years from 1900 and months from 0.
    return CivilDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

} // namespace engine::codec
