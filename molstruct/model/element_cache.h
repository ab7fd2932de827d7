#pragma once

#include <cstddef>
#include <vector>

#include "molstruct/chemistry/periodic_table.h"
#include "molstruct/platform/cstring.h"

namespace molstruct {

// The periodic table's answers for the symbols of one molecule, which has few distinct ones:
// a short linear list in front of the table's map.
class ElementCache {
  public:
    int GetValence(const CString& symbol) { return Find(symbol).valence; }
    int GetAtomicNumber(const CString& symbol) { return Find(symbol).atomicNumber; }

  private:
    struct Entry {
        CString symbol;
        int valence;
        int atomicNumber;
    };

    const Entry& Find(const CString& symbol) {
        for (const Entry& entry : m_entries) {
            if (entry.symbol == symbol) {
                return entry;
            }
        }
        if (m_entries.size() >= kCapacity) {
            m_overflow = Entry{symbol, PeriodicTable::GetValence(symbol),
                               PeriodicTable::GetAtomicNumber(symbol)};
            return m_overflow;
        }
        if (m_entries.empty()) {
            m_entries.reserve(kCapacity);
        }
        m_entries.push_back(Entry{symbol, PeriodicTable::GetValence(symbol),
                                  PeriodicTable::GetAtomicNumber(symbol)});
        return m_entries.back();
    }

    static constexpr std::size_t kCapacity = 16;
    std::vector<Entry> m_entries;
    Entry m_overflow;
};

}  // namespace molstruct
