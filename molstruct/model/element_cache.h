#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "molstruct/model/periodic_table.h"
#include "molstruct/platform/cstring.h"

namespace molstruct {

// The periodic table's valence and atomic number of atom symbols, answered from a table of
// the elements' symbols packed into machine words, which is made once per process and never
// changed: a lookup costs a few comparisons instead of a string-keyed map. Symbols that the
// packed table does not hold go to the periodic table itself, so the answers are always the
// periodic table's.
class ElementCache {
  public:
    int GetValence(const CString& symbol) const {
        const Element* element = Table().Find(symbol.View());
        return element != nullptr ? element->valence : PeriodicTable::GetValence(symbol);
    }

    int GetAtomicNumber(const CString& symbol) const {
        const Element* element = Table().Find(symbol.View());
        return element != nullptr ? element->atomicNumber : PeriodicTable::GetAtomicNumber(symbol);
    }

  private:
    // A symbol of up to three characters and its length, packed without loss.
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        bool operator==(const Key&) const = default;
    };

    struct Element {
        Key key;
        int valence = 0;
        int atomicNumber = 0;
        bool used = false;
    };

    // Open addressing over a power of two comfortably above the number of elements.
    class PackedTable {
      public:
        PackedTable();
        const Element* Find(std::wstring_view symbol) const;

      private:
        static constexpr std::size_t kSlots = 256;
        static std::size_t SlotOf(const Key& key);
        std::array<Element, kSlots> m_slots{};
    };

    static constexpr std::size_t kMaxKeyLength = 3;

    static bool KeyOf(std::wstring_view symbol, Key& key);
    static const PackedTable& Table();
};

}  // namespace molstruct
