#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "molstruct/chemistry/periodic_table.h"
#include "molstruct/platform/cstring.h"

namespace molstruct {

// The periodic table's answers for the symbols of one molecule, which has few distinct ones:
// a short linear list in front of the table's map, each answer looked up when first asked for.
// Symbols of up to three characters (every atom symbol read from a molfile) are kept as two
// machine words, so that finding one costs two comparisons per entry; longer ones and symbols
// past the list's capacity go to the table each time.
class ElementCache {
  public:
    int GetValence(const CString& symbol) {
        Entry* entry = Find(symbol.View());
        if (entry == nullptr) {
            return PeriodicTable::GetValence(symbol);
        }
        if (entry->valence < 0) {
            entry->valence = PeriodicTable::GetValence(symbol);
        }
        return entry->valence;
    }

    int GetAtomicNumber(const CString& symbol) {
        Entry* entry = Find(symbol.View());
        if (entry == nullptr) {
            return PeriodicTable::GetAtomicNumber(symbol);
        }
        if (entry->atomicNumber < 0) {
            entry->atomicNumber = PeriodicTable::GetAtomicNumber(symbol);
        }
        return entry->atomicNumber;
    }

  private:
    // A symbol of up to three characters and its length, packed without loss.
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        bool operator==(const Key&) const = default;
    };

    // A negative value is not looked up yet; the table's values are never negative.
    struct Entry {
        Key key;
        int valence = -1;
        int atomicNumber = -1;
    };

    static constexpr std::size_t kMaxKeyLength = 3;
    static constexpr std::size_t kCapacity = 16;

    static std::uint64_t Bits(wchar_t ch) {
        return static_cast<std::uint32_t>(ch);
    }

    static Key KeyOf(std::wstring_view symbol) {
        wchar_t ch[kMaxKeyLength] = {};
        for (std::size_t i = 0; i < symbol.size(); ++i) {
            ch[i] = symbol[i];
        }
        return Key{Bits(ch[0]) | (Bits(ch[1]) << 32), Bits(ch[2]) | (symbol.size() << 32)};
    }

    // The entry of the symbol, made when it is new; null when the symbol cannot be kept.
    Entry* Find(std::wstring_view symbol) {
        if (symbol.size() > kMaxKeyLength) {
            return nullptr;
        }
        const Key key = KeyOf(symbol);
        for (std::size_t i = 0; i < m_count; ++i) {
            if (m_entries[i].key == key) {
                return &m_entries[i];
            }
        }
        if (m_count == kCapacity) {
            return nullptr;
        }
        m_entries[m_count] = Entry{key};
        return &m_entries[m_count++];
    }

    std::array<Entry, kCapacity> m_entries;
    std::size_t m_count = 0;
};

}  // namespace molstruct
