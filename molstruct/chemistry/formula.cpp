#include <cstddef>
#include <string_view>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/model/periodic_table.h"
#include "molstruct/platform/string_array.h"

namespace molstruct {
namespace {

// Counts per symbol in ascending (ordinal) symbol order. A molecule has few distinct symbols,
// so a sorted vector with linear insertion beats a node-based map.
class SymbolCounts {
  public:
    struct Entry {
        CString symbol;
        int count = 0;
    };

    SymbolCounts() { m_entries.reserve(8); }

    // Adds n to the symbol's count; a new symbol starts at 0.
    void Add(const CString& symbol, int n) { FindOrInsert(symbol).count += n; }

    void Remove(const CString& symbol) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->symbol == symbol) {
                m_entries.erase(it);
                m_last = 0;
                return;
            }
        }
    }

    const std::vector<Entry>& Entries() const { return m_entries; }

  private:
    // Ordinal order of the characters, then of the lengths: the order of CString.
    static int Compare(std::wstring_view a, std::wstring_view b) {
        const std::size_t common = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < common; ++i) {
            if (a[i] != b[i]) {
                return a[i] < b[i] ? -1 : 1;
            }
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }

    // Consecutive atoms often share their symbol, so the last entry found is tried first.
    Entry& FindOrInsert(const CString& symbol) {
        const std::wstring_view key = symbol.View();
        if (m_last < m_entries.size() && Compare(m_entries[m_last].symbol.View(), key) == 0) {
            return m_entries[m_last];
        }
        std::size_t i = 0;
        int order = -1;
        while (i < m_entries.size() && (order = Compare(m_entries[i].symbol.View(), key)) < 0) {
            ++i;
        }
        if (i == m_entries.size() || order != 0) {
            m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(i), Entry{symbol, 0});
        }
        m_last = i;
        return m_entries[i];
    }

    std::vector<Entry> m_entries;
    std::size_t m_last = 0;
};

void AppendDecimal(CString& text, int value) {
    wchar_t digits[12];
    int length = 0;
    auto magnitude = static_cast<unsigned int>(value);
    if (value < 0) {
        text += L'-';
        magnitude = 0U - magnitude;
    }
    do {
        digits[length++] = static_cast<wchar_t>(L'0' + magnitude % 10U);
        magnitude /= 10U;
    } while (magnitude != 0U);
    while (length > 0) {
        text += digits[--length];
    }
}

// An element entry: the symbol alone for a count below 2, else the symbol and the count. As
// with "%s%d", the symbol ends at a zero character in front of a count.
CString EntryText(const CString& symbol, int count) {
    if (count < 2) {
        return symbol;
    }
    const std::wstring_view view = symbol.View();
    CString text(view.substr(0, view.find(L'\0')));
    AppendDecimal(text, count);
    return text;
}

// One entry text per symbol, in ascending symbol order.
CStringArray EntryTexts(const SymbolCounts& counts) {
    CStringArray texts;
    for (const SymbolCounts::Entry& entry : counts.Entries()) {
        texts.Add(EntryText(entry.symbol, entry.count));
    }
    return texts;
}

void AppendAll(CString& formula, const CStringArray& texts) {
    for (int i = 0; i < texts.GetSize(); ++i) {
        formula += texts.GetAt(i);
    }
}

}  // namespace

// Metals first, then carbon and hydrogen, then the other elements. The atoms are counted per
// symbol first, and each symbol is classified once.
CString CMolecule::GetFormula() {
    const CString carbon(L"C");
    const CString hydrogen(L"H");
    SymbolCounts atomCounts;
    int implicitHydrogens = 0;
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        const Atom& atom = m_atoms.GetAt(i);
        atomCounts.Add(atom.m_id, 1);
        const int implicit = atom.GetNumHydrogens();
        if (implicit > 0) {
            implicitHydrogens += implicit;
        }
    }
    SymbolCounts metalCounts;
    SymbolCounts otherCounts;
    int carbonCount = 0;
    int hydrogenCount = implicitHydrogens;
    for (const SymbolCounts::Entry& entry : atomCounts.Entries()) {
        if (PeriodicTable::IsMetal(PeriodicTable::GetAtomicNumber(entry.symbol))) {
            metalCounts.Add(entry.symbol, entry.count);
        } else if (entry.symbol == carbon) {
            carbonCount += entry.count;
        } else {
            otherCounts.Add(entry.symbol, entry.count);
            if (entry.symbol == hydrogen) {
                hydrogenCount += entry.count;
            }
        }
    }
    if (implicitHydrogens > 0) {
        otherCounts.Add(hydrogen, implicitHydrogens);
    }

    CString formula;
    CStringArray metals = EntryTexts(metalCounts);
    SortStringArray(metals);
    AppendAll(formula, metals);

    if (carbonCount > 0) {
        formula += EntryText(carbon, carbonCount);
        if (hydrogenCount > 0) {
            formula += EntryText(hydrogen, hydrogenCount);
            otherCounts.Remove(hydrogen);
        }
    }

    CStringArray others = EntryTexts(otherCounts);
    if (others.GetSize() == 2) {
        SortStringArray216(others);
    } else {
        SortStringArray(others);
    }
    AppendAll(formula, others);
    return formula;
}

// Sum of weight times count, in ascending symbol order (hydrogen always has an entry).
double CMolecule::GetMolWt() {
    const CString hydrogen(L"H");
    SymbolCounts counts;
    int implicitHydrogens = 0;
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        const Atom& atom = m_atoms.GetAt(i);
        counts.Add(atom.m_id, 1);
        implicitHydrogens += atom.GetNumHydrogens();
    }
    counts.Add(hydrogen, implicitHydrogens);
    double sum = 0.0;
    for (const SymbolCounts::Entry& entry : counts.Entries()) {
        sum += PeriodicTable::GetWeight(entry.symbol) * entry.count;
    }
    return sum;
}

}  // namespace molstruct
