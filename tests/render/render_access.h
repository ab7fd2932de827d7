#pragma once

// Test access to the private members that the drawing pass reads and writes, and a builder of
// small molecules with exact positions.

#include <vector>

#include "molstruct/model/atom.h"
#include "molstruct/model/bond.h"
#include "molstruct/model/molecule.h"

namespace molstruct {

class AtomInspector {
  public:
    static void Set(Atom& atom, double x, double y, const CString& id) {
        atom.m_x = x;
        atom.m_y = y;
        atom.m_id = id;
    }
    static int& Charge(Atom& atom) { return atom.m_charge; }
    static int& Radical(Atom& atom) { return atom.m_radical; }
    static void SetBond(Bond& bond, int atom1, int atom2, int order) {
        bond.m_atom1 = atom1;
        bond.m_atom2 = atom2;
        bond.m_order = order;
    }
};

class MoleculeInspector {
  public:
    static List<Atom>& Atoms(CMolecule& m) { return m.m_atoms; }
    static List<Bond>& Bonds(CMolecule& m) { return m.m_bonds; }
    static double& Scale(CMolecule& m) { return m.m_scale; }
    static CRect& DrawRect(CMolecule& m) { return m.m_drawRect; }
    static LOGFONTW& LogFont(CMolecule& m) { return m.m_logFont; }
    static Hash<int, Hash<int, CAtomGroup>>& MethodGroups(CMolecule& m) { return m.m_methodGroups; }
    static void CalcBounds(CMolecule& m) { m.CalcBounds(); }
    static CPoint GetAtomCoords(CMolecule& m, int index) { return m.getAtomCoords(index); }
    static void DrawBond(CMolecule& m, CDC* dc, int x1, int y1, int x2, int y2, int order) {
        m.drawBond(dc, x1, y1, x2, y2, order, 0);
    }
    static CString Label(CMolecule& m, int index) { return m.getAtomLabelAt(index); }
};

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
