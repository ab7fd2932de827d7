#pragma once
// A set of 64-bit keys in one open-addressed table: an insert allocates only when the table
// grows, so checking thousands of atom numbers or bonded pairs costs a few allocations.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace molstruct {

class KeySet {
  public:
    // Room for count keys without growing.
    void Reserve(std::size_t count) {
        std::size_t slots = kMinSlots;
        while (slots < 2 * count) {
            slots *= 2;
        }
        if (slots > m_slots.size()) {
            Rehash(slots);
        }
    }

    // False when key was in the set already.
    bool Insert(std::uint64_t key) {
        if (key == kEmpty) {
            const bool added = !m_hasEmptyKey;
            m_hasEmptyKey = true;
            m_size += added ? 1 : 0;
            return added;
        }
        if (2 * (m_size + 1) > m_slots.size()) {
            Rehash(m_slots.empty() ? kMinSlots : 2 * m_slots.size());
        }
        std::uint64_t& slot = m_slots[Find(key)];
        if (slot == key) {
            return false;
        }
        slot = key;
        ++m_size;
        return true;
    }

    bool Contains(std::uint64_t key) const {
        if (key == kEmpty) {
            return m_hasEmptyKey;
        }
        return !m_slots.empty() && m_slots[Find(key)] == key;
    }

    std::size_t Size() const { return m_size; }

  private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    static constexpr std::size_t kMinSlots = 16;

    // The slot that holds key, or the empty slot where it would go.
    std::size_t Find(std::uint64_t key) const {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 20) & mask;
        while (m_slots[slot] != kEmpty && m_slots[slot] != key) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    void Rehash(std::size_t slots) {
        std::vector<std::uint64_t> old(slots, kEmpty);
        old.swap(m_slots);
        for (const std::uint64_t key : old) {
            if (key != kEmpty) {
                m_slots[Find(key)] = key;
            }
        }
    }

    std::vector<std::uint64_t> m_slots;
    std::size_t m_size = 0;
    bool m_hasEmptyKey = false;
};

}  // namespace molstruct
