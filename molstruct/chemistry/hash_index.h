#pragma once

// A small open-addressing index from 64-bit hashes to int values, for finding equal rings and
// equal atom sets by hash. Several values may share one hash; the caller decides which of them
// is equal to what it looks for. Clearing keeps the table, so a reused index does not allocate.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace molstruct::ring_search {

class HashIndex {
  public:
    // True when isEqual(value) holds for one of the values stored under hash.
    template <typename IsEqual>
    bool Contains(std::uint64_t hash, IsEqual isEqual) const {
        if (m_values.empty()) {
            return false;
        }
        const std::size_t mask = m_values.size() - 1;
        for (std::size_t slot = hash & mask; m_values[slot] >= 0; slot = (slot + 1) & mask) {
            if (m_hashes[slot] == hash && isEqual(m_values[slot])) {
                return true;
            }
        }
        return false;
    }

    void Insert(std::uint64_t hash, int value) {
        if ((m_count + 1) * 2 > m_values.size()) {
            Grow();
        }
        Place(hash, value);
        ++m_count;
    }

    // Forgets every value and keeps the table.
    void Clear() {
        if (m_count > 0) {
            std::fill(m_values.begin(), m_values.end(), -1);
            m_count = 0;
        }
    }

  private:
    void Place(std::uint64_t hash, int value) {
        const std::size_t mask = m_values.size() - 1;
        std::size_t slot = hash & mask;
        while (m_values[slot] >= 0) {
            slot = (slot + 1) & mask;
        }
        m_hashes[slot] = hash;
        m_values[slot] = value;
    }

    void Grow() {
        std::vector<std::uint64_t> hashes(m_values.empty() ? 16 : m_values.size() * 2, 0);
        std::vector<int> values(hashes.size(), -1);
        hashes.swap(m_hashes);
        values.swap(m_values);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] >= 0) {
                Place(hashes[i], values[i]);
            }
        }
    }

    std::vector<std::uint64_t> m_hashes;
    std::vector<int> m_values;  // -1 marks an empty slot
    std::size_t m_count = 0;
};

// A well-mixed 64-bit key per atom; the sum of the keys of a set is its order-free hash.
inline std::uint64_t AtomKey(int atom) {
    std::uint64_t z = static_cast<std::uint64_t>(atom) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace molstruct::ring_search
