#pragma once
// A small seeded generator whose sequence is the same on every platform and library
// (the standard distributions are not), so a seed always gives the same data set.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sample {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // A generator of its own for one part of the data (a table, a record), so that one part
    // does not shift when another grows.
    static Random derived(std::uint64_t seed, std::uint64_t part)
    {
        Random mixer(seed ^ (part * 0xD1B54A32D192ED03ull));
        return Random(mixer.next());
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 <= result < n, for n > 0.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    int between(int low, int high) { return low + static_cast<int>(below(static_cast<std::size_t>(high - low + 1))); }
    bool chance(double probability) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < probability; }

    template <class T>
    const T& pick(const std::vector<T>& items) { return items[below(items.size())]; }

private:
    std::uint64_t m_state;
};

} // namespace sample
