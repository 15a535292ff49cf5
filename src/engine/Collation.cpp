/*
 * Turns text into byte strings whose plain byte order is Czech letter order, and a sought text
 * into the byte range of the keys that begin with it. Full keys also weigh accents and case,
 * primary keys the letters alone, and both have to fall on the same side of a range. One prototype
 * builds the ICU collators and holds the shared tables; each thread works with its own clone and
 * reaches those tables through the shared pointer. Without a collator, keys and ranges both fall
 * back to UTF-8 bytes, so they still fit each other.
 */
#include "engine/Collation.h"
#include "engine/Text.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// ICU's Czech tailoring has č, ch, ř, š and ž as letters; the letter bar also needs ď, ň and ť,
// which ICU only tells apart from d, n and t by their accent.
constexpr char16_t extraRules[] = u"&D<ď<<<Ď&N<ň<<<Ň&T<ť<<<Ť";

// Bounds of an empty text: every key of a text begins with 0x01 or more, and no key begins with
// four 0xFF bytes; the empty key of a NULL stays outside.
const Collation::Bounds everyText{std::string("\x01", 1), std::string(4, '\xFF')};

// A UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair four for its two units, so
// the buffer always suffices. Lone surrogates become U+FFFD.
void appendUtf8(std::u16string_view text, std::string& out)
{
    std::string utf8(text.size() * 3 + 1, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_SUCCESS(status))
        out.append(utf8.data(), static_cast<std::size_t>(length));
}

// Appends ICU's sort key without its terminating zero byte.
void appendKey(const UCollator* collator, std::u16string_view text, std::string& out)
{
    // Whatever out already holds is kept; the key goes after it. If the first guess is too small,
    // ICU returns the size it needs and the second round uses exactly that. Three characters start
    // with 28 bytes of room; a key of 40 takes another round.
    const std::size_t start = out.size();
    std::size_t room = text.size() * 4 + 16;
    for (;;) {
        out.resize(start + room);
        const int32_t needed = ucol_getSortKey(collator, text.data(), static_cast<int32_t>(text.size()),
                                               reinterpret_cast<uint8_t*>(out.data() + start),
                                               static_cast<int32_t>(room));
        if (needed <= 0) {
            out.resize(start);
            return;
        }
        if (static_cast<std::size_t>(needed) <= room) {
            out.resize(start + static_cast<std::size_t>(needed) - 1);
            return;
        }
        room = static_cast<std::size_t>(needed);
    }
}

} // namespace

struct Collation::Impl {
    UCollator* full = nullptr;
    // A clone of full that compares letters only. Both pointers are set or both are null, so
    // testing one speaks for the other.
    UCollator* primary = nullptr;
    // The instance that holds what does not depend on the collator: a clone uses its prototype's.
    Impl* shared = this;
    // Guards the prototype's collators while several threads make their clones at once.
    std::mutex cloneMutex;
    // Neighbouring characters within a contraction ("c" "h"): a text must not be cut between them.
    std::bitset<0x10000> contractionStart;
    // Consulted only when contractionStart has the first character. Filled and sorted while the
    // prototype is built and not changed later, so clones read it without a lock.
    std::vector<std::uint32_t> contractionPairs;   // (first << 16) | second, sorted

    std::mutex weightsMutex;
    // The weights sit behind unique_ptr so that references given out by byteWeights stay valid
    // when the vector grows.
    std::vector<std::pair<std::array<char16_t, 256>, std::unique_ptr<ByteWeights>>> weights;

    void collectContractions();
    bool canCut(std::u16string_view text, std::size_t at) const;
};

void Collation::Impl::collectContractions()
{
    UErrorCode status = U_ZERO_ERROR;
    USet* contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(full, contractions, nullptr, true, &status);
    if (U_SUCCESS(status)) {
        UChar text[64];
        for (int32_t i = 0; i < uset_getItemCount(contractions); ++i) {
            UChar32 start, end;
            // A status for each item, so that a string too long for the buffer is skipped without
            // stopping the rest.
            UErrorCode itemStatus = U_ZERO_ERROR;
            const int32_t length = uset_getItem(contractions, i, &start, &end, text, 64, &itemStatus);
            // Ranges of single characters give length 0 and add nothing. "ch" adds the pair c, h;
            // a string of three units adds two overlapping pairs.
            for (int32_t j = 0; U_SUCCESS(itemStatus) && j + 1 < length; ++j) {
                contractionStart.set(text[j]);
                contractionPairs.push_back((std::uint32_t(text[j]) << 16) | text[j + 1]);
            }
        }
    }
    uset_close(contractions);
    std::sort(contractionPairs.begin(), contractionPairs.end());
}

// Whether the letters of text[0, at) weigh as they do at the start of the whole text.
bool Collation::Impl::canCut(std::u16string_view text, std::size_t at) const
{
    // Needs 0 < at < text.size(). A cut is refused inside a surrogate pair, before a combining
    // mark and within a contraction: "chata" can't be cut after its c, which would then weigh as a
    // letter of its own.
    const char16_t before = text[at - 1], after = text[at];
    if (U16_IS_LEAD(before) || u_getCombiningClass(after) != 0)
        return false;
    return !shared->contractionStart.test(before)
           || !std::binary_search(shared->contractionPairs.begin(), shared->contractionPairs.end(),
                                  (std::uint32_t(before) << 16) | after);
}

Collation::Collation() : d(new Impl)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* czech = ucol_open("cs", &status);
    if (U_FAILURE(status)) {
        ucol_close(czech);
        return;
    }
    int32_t length = 0;
    const UChar* base = ucol_getRules(czech, &length);
    // The rules belong to the collator, so they are copied before it is closed.
    std::u16string rules(base, static_cast<std::size_t>(length));
    rules += extraRules;
    ucol_close(czech);

    UParseError parseError;
    d->full = ucol_openRules(rules.data(), static_cast<int32_t>(rules.size()), UCOL_DEFAULT,
                             UCOL_TERTIARY, &parseError, &status);
    if (U_SUCCESS(status))
        d->primary = ucol_clone(d->full, &status);
    if (U_FAILURE(status)) {
        ucol_close(d->full);
        ucol_close(d->primary);
        d->full = d->primary = nullptr;
        return;
    }
    ucol_setStrength(d->primary, UCOL_PRIMARY);
    d->collectContractions();
}

Collation::Collation(Impl& prototype) : d(new Impl)
{
    // Set even when the prototype has no collator, so that byteWeights finds the shared tables;
    // the clone then falls back to UTF-8 as the prototype does.
    d->shared = &prototype;
    if (!prototype.full)
        return;
    const std::lock_guard<std::mutex> lock(prototype.cloneMutex);
    UErrorCode status = U_ZERO_ERROR;
    d->full = ucol_clone(prototype.full, &status);
    if (U_SUCCESS(status))
        d->primary = ucol_clone(prototype.primary, &status);
    if (U_FAILURE(status)) {
        ucol_close(d->full);
        ucol_close(d->primary);
        d->full = d->primary = nullptr;
    }
}

Collation::~Collation()
{
    ucol_close(d->full);
    ucol_close(d->primary);
    delete d;
}

const Collation& Collation::czech()
{
    static Collation prototype;
    // Made at a thread's first call and destroyed with the thread, so the returned reference must
    // not be kept beyond it or handed to another one.
    thread_local const Collation own(*prototype.d);
    return own;
}

bool Collation::isValid() const
{
    return d->full != nullptr;
}

void Collation::appendSortKey(std::u16string_view text, std::string& out) const
{
    if (d->full)
        appendKey(d->full, text, out);
    else
        appendUtf8(text, out);
}

void Collation::appendPrimaryKey(std::u16string_view text, std::string& out) const
{
    if (!d->primary) {
        appendUtf8(text, out);
        return;
    }
    appendKey(d->primary, text, out);
    // The level separator that a full key has after its letters. Without it the key of an empty
    // text would be empty like that of a NULL and fall below everyText, whose lower bound is 0x01.
    out.push_back('\x01');
}

void Collation::appendPrimaryPrefix(std::u16string_view text, std::size_t boundLength, std::string& out) const
{
    // Letters weigh at least one byte each, so boundLength + 2 characters nearly always suffice.
    std::size_t cut = boundLength + 2;
    if (!d->primary || cut >= text.size()) {
        appendPrimaryKey(text, out);
        return;
    }
    // Moves the cut on until the part before it weighs as it does in the whole text. With a bound
    // of two bytes "Procházka" would be cut after four characters, between c and h, so at least
    // "Proch" is taken.
    while (cut < text.size() && !d->canCut(text, cut))
        ++cut;
    if (cut < text.size()) {
        const std::size_t start = out.size();
        appendKey(d->primary, text.substr(0, cut), out);
        // A key longer than the bound has every byte that decides on which side it falls.
        // Ignorable characters can leave it too short; it is then dropped and the whole text
        // weighed.
        if (out.size() - start > boundLength)
            return;
        out.resize(start);
    }
    appendPrimaryKey(text, out);
}

const Collation::ByteWeights& Collation::byteWeights(const std::array<char16_t, 256>& characters) const
{
    Impl& shared = *d->shared;
    // Held while the weights are built, so a second thread with the same table waits for them
    // instead of weighing over 65,000 pairs again.
    const std::lock_guard<std::mutex> lock(shared.weightsMutex);
    for (const auto& [known, weights] : shared.weights)
        if (known == characters)
            return *weights;
    auto weights = std::make_unique<ByteWeights>();
    if (d->primary) {
        for (int byte = 0; byte < 256; ++byte)
            appendKey(d->primary, std::u16string_view(&characters[byte], 1), weights->weight[byte]);
        std::string together;
        for (int first = 0; first < 256; ++first) {
            for (int second = 0; second < 256; ++second) {
                const char16_t pair[2] = {characters[first], characters[second]};
                together.clear();
                appendKey(d->primary, std::u16string_view(pair, 2), together);
                // A pair is bad when its key isn't the two single keys joined, as with c and h in
                // one contraction. In Windows-1250 these are 0x63 and 0x68, which sets bit 0x6368.
                if (together != weights->weight[first] + weights->weight[second])
                    weights->badPair.set((first << 8) | second);
            }
        }
    }
    shared.weights.emplace_back(characters, std::move(weights));
    return *shared.weights.back().second;
}

std::string Collation::sortKey(std::string_view utf8) const
{
    std::string key;
    appendSortKey(toUtf16(utf8), key);
    return key;
}

// Since ch is a letter of its own, the bounds of a text ending in c leave out texts that go on
// with h. For "Proc" this gives "Proch" as a second text to look for; other endings give nothing.
std::optional<std::string> Collation::chContinuation(std::string_view utf8)
{
    if (utf8.empty() || (utf8.back() != 'c' && utf8.back() != 'C'))
        return std::nullopt;
    return std::string(utf8) + 'h';
}

Collation::Bounds Collation::prefixBounds(std::string_view utf8) const
{
    if (!d->full) {
        if (utf8.empty())
            return everyText;
        // The byte 0xFF doesn't occur in UTF-8, so this upper bound lies above every continuation
        // of the text.
        return {std::string(utf8), std::string(utf8) + "\xFF\xFF"};
    }
    // The letters-only key with its level separator, the form ucol_getBound reads. Seeks are
    // short texts: they stay in buffers on the stack.
    UChar text[128];
    std::u16string longText;
    std::u16string_view source;
    // UTF-8 never has fewer bytes than the same text has UTF-16 units, so anything under 128 bytes
    // fits the buffer.
    if (utf8.size() < std::size(text)) {
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(text, static_cast<int32_t>(std::size(text)), &length, utf8.data(),
                             static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
        source = std::u16string_view(text, U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    } else {
        longText = toUtf16(utf8);
        source = longText;
    }
    uint8_t stackKey[512];
    std::string longKey;
    uint8_t* key = stackKey;
    // One byte of the buffer is held back, because the separator written below makes the key one
    // byte longer.
    int32_t keyLength = ucol_getSortKey(d->primary, source.data(), static_cast<int32_t>(source.size()), stackKey,
                                        static_cast<int32_t>(sizeof stackKey) - 1);
    if (keyLength >= static_cast<int32_t>(sizeof stackKey) - 1) {
        appendKey(d->primary, source, longKey);
        longKey.push_back('\0');
        key = reinterpret_cast<uint8_t*>(longKey.data());
        keyLength = static_cast<int32_t>(longKey.size());
    }
    // A text without letters (empty, or only ignorable characters) begins every text.
    if (keyLength <= 1)
        return everyText;
    // For example, 3A 4C 00 becomes 3A 4C 01 00. For longKey the added zero falls on the string's
    // own terminator.
    key[keyLength - 1] = 0x01;   // the separator in place of the terminating zero
    key[keyLength] = 0x00;
    ++keyLength;

    const auto bound = [&](UColBoundMode mode) {
        uint8_t stackOut[520];
        std::string longOut;
        uint8_t* out = stackOut;
        if (keyLength + 3 > static_cast<int32_t>(sizeof stackOut)) {
            longOut.resize(static_cast<std::size_t>(keyLength) + 3);
            out = reinterpret_cast<uint8_t*>(longOut.data());
        }
        UErrorCode status = U_ZERO_ERROR;
        // The 1 keeps the letter level only. The room of keyLength + 3 covers what the long upper
        // bound adds, and the returned length counts the terminating zero, which is dropped.
        const int32_t length = ucol_getBound(key, keyLength, mode, 1, out, keyLength + 3, &status);
        if (U_FAILURE(status) || length <= 0)
            return std::string();
        return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length) - 1);
    };
    // The range is half-open: a key belongs to it when lower <= key and key < upper.
    return {bound(UCOL_BOUND_LOWER), bound(UCOL_BOUND_UPPER_LONG)};
}

} // namespace engine
