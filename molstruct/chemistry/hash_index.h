#pragma once

// A small open-addressing index from 64-bit hashes to int values, for finding equal rings and
// equal atom sets by hash. Several values may share one hash; the caller decides which of them
// is equal to what it looks for. Clearing keeps the table, so a reused index does not allocate.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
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

// Atom sets found by an order-free hash (the sum of AtomKey over the atoms, mixed with the set's
// size by the caller), each kept once with its atoms in the order first given. Equal hashes are
// told apart by stamping the atoms of the set looked for and checking the atoms of each
// candidate. Sets hold each atom at most once. Reset keeps the storage.
class AtomSetIndex {
  public:
    void Reset(int atomCount) {
        m_byHash.Clear();
        m_atoms.clear();
        m_sets.clear();
        if (m_stamp.size() < static_cast<std::size_t>(atomCount)) {
            m_stamp.resize(static_cast<std::size_t>(atomCount), 0);
        }
    }

    // Is a set equal to the length atoms atomAt(0) to atomAt(length - 1) kept under hash? Adds
    // to compared the atoms stamped and checked.
    template <typename AtomAt>
    bool Contains(std::uint64_t hash, int length, const AtomAt& atomAt, std::int64_t& compared) {
        bool stamped = false;
        return m_byHash.Contains(hash, [&](int set) {
            if (!stamped) {
                ++m_epoch;
                for (int i = 0; i < length; ++i) {
                    m_stamp[static_cast<std::size_t>(atomAt(i))] = m_epoch;
                }
                compared += length;
                stamped = true;
            }
            compared += length;
            return HoldsStampedAtoms(set, length);
        });
    }

    // Keeps the set under hash and returns its number, from 0 in the order of adding.
    template <typename AtomAt>
    int Add(std::uint64_t hash, int length, const AtomAt& atomAt) {
        const int set = Count();
        m_sets.push_back({m_atoms.size(), length});
        for (int i = 0; i < length; ++i) {
            m_atoms.push_back(atomAt(i));
        }
        m_byHash.Insert(hash, set);
        return set;
    }

    // Keeps the set unless an equal one is kept already; true when it was new.
    bool AddIfNew(std::uint64_t hash, std::span<const int> atoms) {
        const int length = static_cast<int>(atoms.size());
        const auto atomAt = [atoms](int i) { return atoms[static_cast<std::size_t>(i)]; };
        std::int64_t compared = 0;
        if (Contains(hash, length, atomAt, compared)) {
            return false;
        }
        Add(hash, length, atomAt);
        return true;
    }

    int Count() const { return static_cast<int>(m_sets.size()); }
    std::span<const int> Atoms(int set) const {
        const Set& kept = m_sets[static_cast<std::size_t>(set)];
        return {m_atoms.data() + kept.first, static_cast<std::size_t>(kept.length)};
    }

  private:
    struct Set {
        std::size_t first;  // in m_atoms
        int length;
    };

    bool HoldsStampedAtoms(int set, int length) const {
        const std::span<const int> atoms = Atoms(set);
        return static_cast<int>(atoms.size()) == length &&
               std::all_of(atoms.begin(), atoms.end(), [this](int atom) {
                   return m_stamp[static_cast<std::size_t>(atom)] == m_epoch;
               });
    }

    HashIndex m_byHash;        // set hash -> set number
    std::vector<int> m_atoms;  // the atoms of all sets, one set after another
    std::vector<Set> m_sets;
    std::vector<std::uint64_t> m_stamp;  // per atom: the epoch of the set it was last stamped for
    std::uint64_t m_epoch = 0;
};

}  // namespace molstruct::ring_search
