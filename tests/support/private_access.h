#pragma once

// Test access to the private members of the model classes.

#include "molstruct/model/atom.h"
#include "molstruct/model/bond.h"
#include "molstruct/model/molecule.h"

namespace molstruct {

class AtomInspector {
  public:
    static double& Z(Atom& atom) { return atom.m_z; }
    static int& Charge(Atom& atom) { return atom.m_charge; }
    static int& Valence(Atom& atom) { return atom.m_valence; }
    static int& Radical(Atom& atom) { return atom.m_radical; }
    static int& MassNumber(Atom& atom) { return atom.m_massNumber; }
    static wchar_t* DecimalPoint(Atom& atom) { return atom.m_decimalPoint; }
    static double Aatof(Atom& atom, const CString& text) { return atom.aatof(text); }
    static void SetPosition(Atom& atom, double x, double y) {
        atom.m_x = x;
        atom.m_y = y;
    }
    static void SetId(Atom& atom, const CString& id) { atom.m_id = id; }
    static void Set(Atom& atom, double x, double y, const CString& id) {
        SetPosition(atom, x, y);
        SetId(atom, id);
    }
    static void SetBond(Bond& bond, int atom1, int atom2, int order) {
        bond.m_atom1 = atom1;
        bond.m_atom2 = atom2;
        bond.m_order = order;
    }
};

class MoleculeInspector {
  public:
    // Fields.
    static List<Atom>& Atoms(CMolecule& m) { return m.m_atoms; }
    static List<Bond>& Bonds(CMolecule& m) { return m.m_bonds; }
    static int& NumSelectedAtoms(CMolecule& m) { return m.m_numSelectedAtoms; }
    static double& MinSpacing(CMolecule& m) { return m.m_minSpacing; }
    static double& MaxSpacing(CMolecule& m) { return m.m_maxSpacing; }
    static double& ScaledMinSpacing(CMolecule& m) { return m.m_scaledMinSpacing; }
    static double& ScaledMaxSpacing(CMolecule& m) { return m.m_scaledMaxSpacing; }
    static double& MinX(CMolecule& m) { return m.m_minX; }
    static double& MinY(CMolecule& m) { return m.m_minY; }
    static double& MaxX(CMolecule& m) { return m.m_maxX; }
    static double& MaxY(CMolecule& m) { return m.m_maxY; }
    static double& ExtentX(CMolecule& m) { return m.m_extentX; }
    static double& ExtentY(CMolecule& m) { return m.m_extentY; }
    static double& Scale(CMolecule& m) { return m.m_scale; }
    static double& OffsetX(CMolecule& m) { return m.m_offsetX; }
    static double& OffsetY(CMolecule& m) { return m.m_offsetY; }
    static CRect& DrawRect(CMolecule& m) { return m.m_drawRect; }
    static Hash<int, CString>& MethodNames(CMolecule& m) { return m.m_methodNames; }
    static Hash<int, Hash<int, CAtomGroup>>& MethodGroups(CMolecule& m) { return m.m_methodGroups; }
    static CMolFile& File(CMolecule& m) { return m.m_file; }
    static LOGFONTW& LogFont(CMolecule& m) { return m.m_logFont; }

    // Private operations.
    static void Init(CMolecule& m) { m.init(); }
    static void ParseLines(CMolecule& m, Array<CString>& lines) { m.ParseLines(lines); }
    static int ParseNumAtoms(CMolecule& m, const CString& line) { return m.ParseNumAtoms(line); }
    static int ParseNumBonds(CMolecule& m, const CString& line) { return m.ParseNumBonds(line); }
    static void CalcHydrogens(CMolecule& m) { m.calcHydrogens(); }
    static void CalcBounds(CMolecule& m) { m.CalcBounds(); }
    static void SetBoundingRatio(CMolecule& m, const CRect& rect) { m.setBoundingRatio(rect); }
    static CPoint GetAtomCoords(CMolecule& m, int index) { return m.getAtomCoords(index); }
    static void DrawBond(CMolecule& m, CDC* dc, int x1, int y1, int x2, int y2, int order) {
        m.drawBond(dc, x1, y1, x2, y2, order, 0);
    }
    static CString Label(CMolecule& m, int index) { return m.getAtomLabelAt(index); }
    static double BigFontHeight(CMolecule& m) { return m.GetBigFontHeight(); }
    static double BigFontWidth(CMolecule& m) { return m.GetBigFontWidth(); }
    static double SmallFontHeight(CMolecule& m) { return m.GetSmallFontHeight(); }
    static double SmallFontWidth(CMolecule& m) { return m.GetSmallFontWidth(); }
};

}  // namespace molstruct
