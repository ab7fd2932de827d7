#pragma once

#include <string_view>

#include "molstruct/model/stereo_mark.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// The bond type of an aromatic bond in a V2000 bond line; types 1 to 3 are the bond orders.
inline constexpr int kAromaticBondType = 4;

// One bond of the molecule model, read from a V2000 bond line or a V3000 bond entry. Atom
// numbers are the 1-based positions of the atoms in the molfile.
class MOLSTRUCT_API Bond {
  public:
    Bond() = default;
    // Copies every field, the stereo mark too.
    Bond(const Bond& other) = default;
    // Copies the two atoms and the order; the stereo mark stays as it was.
    void operator=(const Bond& other) {
        m_atom1 = other.m_atom1;
        m_atom2 = other.m_atom2;
        m_order = other.m_order;
    }

    int GetAtom1() const { return m_atom1; }
    int GetAtom2() const { return m_atom2; }
    int GetOrder() const { return m_order; }

    // Reads one bond line; false, and the bond unchanged, for a line shorter than 9 characters.
    bool Parse(const CString& line);

  private:
    friend class CMolecule;
    friend class V2000Reader;
    friend class V3000Reader;
    friend class AtomInspector;  // tests
    // The depiction and the writers read the mark (chemistry/atom_fields.h).
    friend StereoMark BondStereo(const Bond& bond);

    // Parse on a view of the line.
    bool parseFields(std::wstring_view line);

    int m_atom1 = -1;
    int m_atom2 = -1;
    int m_order = 1;
    // The V2000 stereo field or the V3000 CFG= option, as a mark for the bond's order.
    StereoMark m_stereo = StereoMark::kNone;
};

}  // namespace molstruct
