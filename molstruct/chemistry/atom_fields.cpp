#include "molstruct/chemistry/atom_fields.h"

namespace molstruct {

const CString& AtomSymbol(const Atom& atom) {
    return atom.m_id;
}

int AtomCharge(const Atom& atom) {
    return atom.m_charge;
}

int AtomRadical(const Atom& atom) {
    return atom.m_radical;
}

int AtomMassNumber(const Atom& atom) {
    return atom.m_massNumber;
}

double AtomZ(const Atom& atom) {
    return atom.m_z;
}

}  // namespace molstruct
