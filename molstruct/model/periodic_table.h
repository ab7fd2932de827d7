#pragma once

#include "molstruct/containers/hash.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// One element of the table.
struct ElementData {
    int atomicNumber;
    const char* name;
    const char* symbol;
    double weight;  // standard atomic weight, g/mol
    int valence;    // default valence when a molfile atom line gives none
};

// The library's element data: 88 elements, looked up by symbol (case-sensitive) through a map
// that is filled on first use. All members are static.
class MOLSTRUCT_API PeriodicTable {
  public:
    PeriodicTable() = default;
    virtual ~PeriodicTable() = default;

    static void EnsureLoaded();
    static int GetAtomicNumber(const CString& symbol);
    static double GetWeight(const CString& symbol);
    static int GetValence(const CString& symbol);
    // Group 1 to 18 of the 18-column table; 0 for the lanthanides, actinides and any number
    // outside 1 to 112.
    static int GetGroup(int atomicNumber);
    static bool IsMetal(int atomicNumber);
    // Sum of weight times count over the entries, in ascending key order.
    static double GetWeightOfCounts(Hash<CString, int>& counts);

    static constexpr int kElementCount = 88;
    static const ElementData s_elements[kElementCount];

  private:
    // Index of the symbol's record, or -1.
    static int IndexOf(const CString& symbol);

    static bool s_loaded;
    static Hash<CString, int> s_symbolIndex;
};

}  // namespace molstruct
