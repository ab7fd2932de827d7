#include "molstruct/chemistry/atom_fields.h"

#include <cmath>

#include "molstruct/model/periodic_table.h"

namespace molstruct {
namespace {

constexpr int kMaxMassNumber = 999;

int WithinMassRange(int mass) {
    return mass > 0 && mass <= kMaxMassNumber ? mass : 0;
}

}  // namespace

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

int AtomWrittenValence(const Atom& atom) {
    return atom.m_writtenValence;
}

int AtomWrittenMassNumber(const Atom& atom) {
    if (atom.m_massNumber != 0 || atom.m_massDifference == 0) {
        return WithinMassRange(atom.m_massNumber);
    }
    const auto natural = static_cast<int>(std::lround(PeriodicTable::GetWeight(atom.m_id)));
    return WithinMassRange(natural + atom.m_massDifference);
}

StereoMark BondStereo(const Bond& bond) {
    return bond.m_stereo;
}

}  // namespace molstruct
