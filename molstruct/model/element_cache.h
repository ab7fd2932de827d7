#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "molstruct/chemistry/periodic_table.h"
#include "molstruct/platform/cstring.h"

namespace molstruct {

// The periodic table's answers for the symbols of one molecule, which has few distinct ones:
// a short linear list in front of the table's map, each answer looked up when first asked for.
class ElementCache {
  public:
    int GetValence(const CString& symbol) {
        Entry& entry = Find(symbol);
        if (entry.valence < 0) {
            entry.valence = PeriodicTable::GetValence(symbol);
        }
        return entry.valence;
    }

    int GetAtomicNumber(const CString& symbol) {
        Entry& entry = Find(symbol);
        if (entry.atomicNumber < 0) {
            entry.atomicNumber = PeriodicTable::GetAtomicNumber(symbol);
        }
        return entry.atomicNumber;
    }

  private:
    // A negative value is not looked up yet; the table's values are never negative.
    struct Entry {
        CString symbol;
        int valence = -1;
        int atomicNumber = -1;
    };

    static bool SameSymbol(std::wstring_view a, std::wstring_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    Entry& Find(const CString& symbol) {
        for (Entry& entry : m_entries) {
            if (SameSymbol(entry.symbol.View(), symbol.View())) {
                return entry;
            }
        }
        if (m_entries.size() >= kCapacity) {
            m_overflow = Entry{symbol};
            return m_overflow;
        }
        if (m_entries.empty()) {
            m_entries.reserve(kCapacity);
        }
        m_entries.push_back(Entry{symbol});
        return m_entries.back();
    }

    static constexpr std::size_t kCapacity = 16;
    std::vector<Entry> m_entries;
    Entry m_overflow;
};

}  // namespace molstruct
