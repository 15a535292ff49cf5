/*
 * Converts table text between single-byte code pages and UTF-8 through lookup tables filled once
 * for each code page. The constructor asks ICU for the character of each upper byte, then derives
 * a sorted reverse list and a lower-case map from the result. After that decode() is a plain array
 * lookup, while encode() splits the UTF-8 into code points and finds each non-ASCII one by binary
 * search. Callers get shared instances from forMark().
 */
#include "engine/CodePage.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <algorithm>

namespace engine {

namespace {

// The first byte carries the length and the top bits, and each further byte carries six bits.
// U+010D becomes C4 8D: 0x10D >> 6 is 4, and the low six bits are 0x0D.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Next code point of UTF-8 text; a malformed sequence yields U+FFFD and skips one byte.
char32_t nextCodePoint(std::string_view s, std::size_t& i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    // extra is the number of bytes that must follow the first one, or -1 if no sequence can start
    // with this byte. The caller guarantees that i is inside the text.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b;
    }
    // This also catches text that ends too early: a two-byte lead as the last byte leaves 1 <= 1.
    if (extra < 0 || s.size() - i <= std::size_t(extra)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes.
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (t & 0x3F);
    }
    i += extra + 1;
    return c;
}

} // namespace

CodePage::CodePage(std::uint8_t mark, const char* name, const char* icuName)
    : m_mark(mark), m_name(name)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open(icuName, &status);
    // The lower half is ASCII in every code page the tables use, and decode() relies on it.
    for (int b = 0; b < 0x80; ++b)
        m_toUnicode[b] = char32_t(b);
    // Bytes that do not convert to exactly one UTF-16 unit stay U+FFFD. If the converter cannot be
    // opened, that holds for the whole upper half.
    for (int b = 0x80; b < 256; ++b) {
        char32_t c = 0xFFFD;
        if (conv && U_SUCCESS(status)) {
            // Each byte gets its own status, because ICU functions do nothing when they are handed
            // one that already holds an error.
            UErrorCode st = U_ZERO_ERROR;
            const char in = char(b);
            UChar out[4];
            ucnv_reset(conv);
            const int32_t n = ucnv_toUChars(conv, out, 4, &in, 1, &st);
            if (U_SUCCESS(st) && n == 1)
                c = out[0];
        }
        m_toUnicode[b] = c;
    }
    if (conv)
        ucnv_close(conv);

    // Unmapped bytes are left out, so encode() cannot turn a U+FFFD into one of them.
    for (int b = 0; b < 256; ++b)
        if (m_toUnicode[b] != 0xFFFD)
            m_fromUnicode.emplace_back(m_toUnicode[b], std::uint8_t(b));
    // Pairs sort by character and then by byte. The removal of duplicates and the search in
    // byteFor() both depend on this order.
    std::sort(m_fromUnicode.begin(), m_fromUnicode.end());
    // Several bytes may map to one character (control codes); keep the lowest byte.
    m_fromUnicode.erase(std::unique(m_fromUnicode.begin(), m_fromUnicode.end(),
                                    [](const auto& a, const auto& b) { return a.first == b.first; }),
                        m_fromUnicode.end());

    // This must come after the reverse list is complete, because byteFor() searches it. A
    // character whose lower-case form is not in the code page maps to itself.
    for (int b = 0; b < 256; ++b) {
        m_lower[b] = std::uint8_t(b);
        const char32_t c = m_toUnicode[b];
        if (c == 0xFFFD)
            continue;
        const char32_t lower = char32_t(u_tolower(UChar32(c)));
        if (lower == c)
            continue;
        if (const int lb = byteFor(lower); lb >= 0)
            m_lower[b] = std::uint8_t(lb);
    }
}

int CodePage::byteFor(char32_t c) const
{
    // Zero is the smallest byte, so the search stops at the entry for c if there is one.
    const auto it = std::lower_bound(m_fromUnicode.begin(), m_fromUnicode.end(), std::make_pair(c, std::uint8_t(0)));
    if (it != m_fromUnicode.end() && it->first == c)
        return it->second;
    return -1;
}

const CodePage& CodePage::forMark(std::uint8_t mark)
{
    // All four code pages are built on the first call and live until the program ends, so the
    // returned references stay valid.
    static const CodePage cp1250(0xC8, "Windows-1250", "windows-1250");
    static const CodePage cp1252(0x03, "Windows-1252", "windows-1252");
    static const CodePage cp852(0x64, "CP852", "ibm-852");
    static const CodePage cp437(0x01, "CP437", "ibm-437");
    switch (mark) {
    case 0x03: return cp1252;
    case 0x64: return cp852;
    case 0x01: return cp437;
    // Windows-1250 serves its own mark and every mark not listed above.
    default: return cp1250;
    }
}

const CodePage& CodePage::windows1250()
{
    return forMark(0xC8);
}

std::string CodePage::decode(std::string_view bytes) const
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else
            appendUtf8(out, m_toUnicode[b]);
    }
    return out;
}

// out is cleared first, so utf8 must not view the same string. Each character without a byte, and
// each malformed byte, becomes one '?' and makes the result false, but the conversion runs to the
// end.
bool CodePage::encode(std::string_view utf8, std::string& out) const
{
    out.clear();
    out.reserve(utf8.size());
    bool complete = true;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = nextCodePoint(utf8, i);
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        const int b = byteFor(c);
        if (b < 0) {
            out += '?';
            complete = false;
        } else {
            out += char(b);
        }
    }
    return complete;
}

} // namespace engine
