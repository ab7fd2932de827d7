#include "molstruct/groups/type_text_memo.h"

#include <algorithm>

namespace molstruct {

std::uint64_t TypeTextMemo::Hash(std::span<const std::uint64_t> key) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ key.size();
    for (const std::uint64_t word : key) {
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 31;
    }
    return hash;
}

// The slot that holds key, or the empty slot where it would go (linear probing).
std::size_t TypeTextMemo::SlotOf(std::span<const std::uint64_t> key, std::uint64_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hash) & mask;
    while (m_slots[slot].typeLength != 0) {
        const Slot& candidate = m_slots[slot];
        if (candidate.hash == hash && candidate.keyLength == key.size() &&
            std::equal(key.begin(), key.end(),
                       m_keys.begin() + static_cast<std::ptrdiff_t>(candidate.keyStart))) {
            return slot;
        }
        slot = (slot + 1) & mask;
    }
    return slot;
}

bool TypeTextMemo::Find(std::span<const std::uint64_t> key, Texts& texts) const {
    if (m_slots.empty()) {
        return false;
    }
    const Slot& slot = m_slots[SlotOf(key, Hash(key))];
    if (slot.typeLength == 0) {
        return false;
    }
    texts.type = std::wstring_view(m_types).substr(slot.typeStart, slot.typeLength);
    texts.name = slot.name;
    return true;
}

void TypeTextMemo::Add(std::span<const std::uint64_t> key, std::wstring_view type,
                       std::wstring_view name) {
    if (type.empty() || key.size() > kMaxKeyWords || type.size() > kMaxTypeLength) {
        return;
    }
    if (m_slots.empty()) {
        m_slots.assign(kFirstSlots, Slot());
    } else if (2 * (m_entries + 1) > m_slots.size()) {
        if (m_entries == kMaxEntries) {
            Clear();
        } else {
            Grow();
        }
    }
    const std::uint64_t hash = Hash(key);
    Slot& slot = m_slots[SlotOf(key, hash)];
    if (slot.typeLength != 0) {
        return;
    }
    slot = Slot{hash,
                name,
                static_cast<std::uint32_t>(m_keys.size()),
                static_cast<std::uint32_t>(key.size()),
                static_cast<std::uint32_t>(m_types.size()),
                static_cast<std::uint32_t>(type.size())};
    m_keys.insert(m_keys.end(), key.begin(), key.end());
    m_types.append(type);
    ++m_entries;
}

// Twice the slots, every entry moved to its slot there.
void TypeTextMemo::Grow() {
    m_old.swap(m_slots);
    m_slots.assign(2 * m_old.size(), Slot());
    for (const Slot& slot : m_old) {
        if (slot.typeLength == 0) {
            continue;
        }
        std::size_t at = static_cast<std::size_t>(slot.hash) & (m_slots.size() - 1);
        while (m_slots[at].typeLength != 0) {
            at = (at + 1) & (m_slots.size() - 1);
        }
        m_slots[at] = slot;
    }
}

void TypeTextMemo::Clear() {
    m_slots.assign(m_slots.size(), Slot());
    m_keys.clear();
    m_types.clear();
    m_entries = 0;
}

}  // namespace molstruct
