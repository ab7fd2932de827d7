#include "molstruct/model/molecule.h"

namespace molstruct {
namespace {

// Room for at least n items; an array that already has it is left alone.
template <typename T>
void Reserve(Array<T>& items, int n) {
    if (items.GetCapacity() < n) {
        items.Grow(n - items.GetCapacity());
    }
}

}  // namespace

// One row per bond. A bond end that names an atom outside the atom list has no atom: its row
// gets user number 0 and an empty symbol.
bool CMolecule::GetBondInfo(Array<long>& atom1Numbers, Array<long>& atom2Numbers,
                            Array<CString>& atom1Symbols, Array<CString>& atom2Symbols,
                            Array<wchar_t>& bondTypes) {
    const int bondCount = m_bonds.GetCount();
    if (bondCount == 0) {
        return false;
    }
    atom1Numbers.RemoveAll();
    atom2Numbers.RemoveAll();
    atom1Symbols.RemoveAll();
    atom2Symbols.RemoveAll();
    bondTypes.RemoveAll();
    Reserve(atom1Numbers, bondCount);
    Reserve(atom2Numbers, bondCount);
    Reserve(atom1Symbols, bondCount);
    Reserve(atom2Symbols, bondCount);
    Reserve(bondTypes, bondCount);

    const int atomCount = m_atoms.GetCount();
    const auto addEnd = [&](int number, Array<long>& numbers, Array<CString>& symbols) {
        const int index = number - 1;
        if (index < 0 || index >= atomCount) {
            numbers.Add(0);
            symbols.Add(CString());
            return;
        }
        const Atom& atom = m_atoms.GetAt(index);
        numbers.Add(atom.GetUserNumber());
        symbols.Add(atom.m_id);
    };
    for (int i = 0; i < bondCount; ++i) {
        const Bond& bond = m_bonds.GetAt(i);
        addEnd(bond.GetAtom1(), atom1Numbers, atom1Symbols);
        addEnd(bond.GetAtom2(), atom2Numbers, atom2Symbols);
        bondTypes.Add(static_cast<wchar_t>(static_cast<unsigned short>(bond.GetOrder())));
    }
    return true;
}

}  // namespace molstruct
