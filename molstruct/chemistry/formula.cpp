#include "molstruct/chemistry/periodic_table.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/string_array.h"

namespace molstruct {
namespace {

// An element entry: the symbol alone for a count below 2, else the symbol and the count.
CString EntryText(const CString& symbol, int count) {
    if (count < 2) {
        return symbol;
    }
    CString text;
    text.Format(L"%s%d", symbol.GetString(), count);
    return text;
}

// One entry text per map entry, in ascending key order.
CStringArray EntryTexts(Hash<CString, int>& counts) {
    CStringArray texts;
    for (int i = 0; i < counts.GetCount(); ++i) {
        texts.Add(EntryText(counts.GetKeyAt(i), counts.GetValueAt(i)));
    }
    return texts;
}

void AppendAll(CString& formula, const CStringArray& texts) {
    for (int i = 0; i < texts.GetSize(); ++i) {
        formula += texts.GetAt(i);
    }
}

}  // namespace

// Metals first, then carbon and hydrogen, then the other elements.
CString CMolecule::GetFormula() {
    const CString carbon(L"C");
    const CString hydrogen(L"H");
    Hash<CString, int> metalCounts;
    Hash<CString, int> otherCounts;
    int carbonCount = 0;
    int hydrogenCount = 0;
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        const Atom& atom = m_atoms.GetAt(i);
        const CString id = atom.GetId();
        if (PeriodicTable::IsMetal(PeriodicTable::GetAtomicNumber(id))) {
            ++metalCounts[id];
        } else if (id == carbon) {
            ++carbonCount;
        } else if (id == hydrogen) {
            ++hydrogenCount;
            ++otherCounts[hydrogen];
        } else {
            ++otherCounts[id];
        }
        const int implicit = atom.GetNumHydrogens();
        if (implicit > 0) {
            otherCounts[hydrogen] += implicit;
            hydrogenCount += implicit;
        }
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

double CMolecule::GetMolWt() {
    const CString hydrogen(L"H");
    Hash<CString, int> counts;
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        const Atom& atom = m_atoms.GetAt(i);
        ++counts[atom.GetId()];
        counts[hydrogen] += atom.GetNumHydrogens();
    }
    return PeriodicTable::GetWeightOfCounts(counts);
}

}  // namespace molstruct
