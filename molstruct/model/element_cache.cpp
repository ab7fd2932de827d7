#include "molstruct/model/element_cache.h"

namespace molstruct {

bool ElementCache::KeyOf(std::wstring_view symbol, Key& key) {
    if (symbol.size() > kMaxKeyLength) {
        return false;
    }
    std::uint64_t ch[kMaxKeyLength] = {};
    for (std::size_t i = 0; i < symbol.size(); ++i) {
        ch[i] = static_cast<std::uint32_t>(symbol[i]);
    }
    key = Key{ch[0] | (ch[1] << 32), ch[2] | (static_cast<std::uint64_t>(symbol.size()) << 32)};
    return true;
}

std::size_t ElementCache::PackedTable::SlotOf(const Key& key) {
    const std::uint64_t mixed =
        (key.low ^ (key.high * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::size_t>(mixed >> 56) & (kSlots - 1);
}

// Filled in table order, a later record of a symbol replacing an earlier one, as in the
// periodic table's own map.
ElementCache::PackedTable::PackedTable() {
    for (const ElementData& data : PeriodicTable::s_elements) {
        const CString symbol(data.symbol);
        Key key;
        if (!KeyOf(symbol.View(), key)) {
            continue;
        }
        std::size_t slot = SlotOf(key);
        while (m_slots[slot].used && !(m_slots[slot].key == key)) {
            slot = (slot + 1) & (kSlots - 1);
        }
        m_slots[slot] = Element{key, data.valence, data.atomicNumber, true};
    }
}

const ElementCache::Element* ElementCache::PackedTable::Find(std::wstring_view symbol) const {
    Key key;
    if (!KeyOf(symbol, key)) {
        return nullptr;
    }
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & (kSlots - 1)) {
        const Element& element = m_slots[slot];
        if (!element.used) {
            return nullptr;
        }
        if (element.key == key) {
            return &element;
        }
    }
}

const ElementCache::PackedTable& ElementCache::Table() {
    static const PackedTable table;
    return table;
}

}  // namespace molstruct
