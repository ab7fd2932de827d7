#pragma once

// A builder of small molecules with exact positions, through the test access to the private
// members of the model.

#include <vector>

#include "molstruct/model/atom.h"
#include "molstruct/model/bond.h"
#include "molstruct/model/molecule.h"
#include "support/private_access.h"

namespace molstruct {

namespace testing {

struct TestAtom {
    double x;
    double y;
    const wchar_t* symbol = L"C";
    short hydrogens = 0;
    int charge = 0;
    int radical = 0;
};

struct TestBond {
    int atom1;
    int atom2;
    int order = 1;
};

// Fills m with the atoms (user numbers 1, 2, ...) and bonds, measured as a parse measures it.
inline void Build(CMolecule& m, const std::vector<TestAtom>& atoms,
                  const std::vector<TestBond>& bonds = {}) {
    using M = MoleculeInspector;
    M::Atoms(m).RemoveAll();
    M::Bonds(m).RemoveAll();
    for (const TestAtom& given : atoms) {
        Atom& atom = M::Atoms(m).GetAt(M::Atoms(m).AddNew());
        AtomInspector::Set(atom, given.x, given.y, given.symbol);
        atom.SetNumHydrogens(given.hydrogens);
        atom.SetUserNumber(M::Atoms(m).GetCount());
        AtomInspector::Charge(atom) = given.charge;
        AtomInspector::Radical(atom) = given.radical;
    }
    for (const TestBond& given : bonds) {
        Bond& bond = M::Bonds(m).GetAt(M::Bonds(m).AddNew());
        AtomInspector::SetBond(bond, given.atom1, given.atom2, given.order);
    }
    M::CalcBounds(m);
}

}  // namespace testing

}  // namespace molstruct
