#pragma once

#include <string_view>

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

class ElementCache;

// One atom of the molecule model, read from a V2000 atom line or a V3000 atom entry.
class MOLSTRUCT_API Atom {
  public:
    Atom();
    Atom(const Atom& other);
    ~Atom();
    // Copies coordinates, symbol, selection and hydrogen count; user number, decimal point,
    // charge, valence, radical, mass number and what the atom line wrote (its valence and mass
    // difference) stay as they were.
    void operator=(const Atom& other);

    CString GetId() const;
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    int GetUserNumber() const { return m_userNumber; }
    void SetUserNumber(int number) { m_userNumber = number; }
    short GetNumHydrogens() const { return m_numHydrogens; }
    void SetNumHydrogens(short count) { m_numHydrogens = count; }

    // Reads one atom line; always returns true.
    bool Parse(const CString& line);

  private:
    friend class CMolecule;
    friend class V2000Reader;
    friend class V3000Reader;
    friend class AtomInspector;  // tests
    // The library's own chemistry reads these fields (chemistry/atom_fields.h).
    friend const CString& AtomSymbol(const Atom& atom);
    friend int AtomCharge(const Atom& atom);
    friend int AtomRadical(const Atom& atom);
    friend int AtomMassNumber(const Atom& atom);
    friend double AtomZ(const Atom& atom);
    friend int AtomWrittenValence(const Atom& atom);
    friend int AtomWrittenMassNumber(const Atom& atom);

    // Converts a number written with "." under the current locale's decimal point.
    double aatof(CString text);
    // Parse on a view of the line; the default valence comes from elements when given.
    void parseFields(std::wstring_view line, ElementCache* elements = nullptr);
    // aatof of a field of the line, without copying it.
    double aatofField(std::wstring_view text) const;
    // aatofField of a coordinate field, the V2000 layout under the "." point read in place.
    double coordinate(std::wstring_view field) const;

    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    CString m_id;
    bool m_selected = false;
    int m_userNumber = 0;
    short m_numHydrogens = 0;
    wchar_t m_decimalPoint[8] = {};
    int m_charge = 0;
    int m_valence = 2;
    int m_radical = 0;
    // Mass number of the atom's isotope ("M  ISO", V3000 MASS=); 0 for the natural mixture.
    int m_massNumber = 0;
    // The total valence written for the atom (V2000 valence field, 15 meaning 0; V3000 VAL=,
    // -1 meaning 0), from 0 to 14; -1 where none is.
    int m_writtenValence = -1;
    // The V2000 atom line's mass difference from the element's rounded weight; 0 when the
    // property block holds isotope lines, which supersede it.
    int m_massDifference = 0;
};

}  // namespace molstruct
