#include <cmath>

#include "molstruct/model/molecule.h"

namespace molstruct {
namespace {

double DistanceBetween(CPoint a, CPoint b) {
    const double dx = static_cast<double>(a.x) - static_cast<double>(b.x);
    const double dy = static_cast<double>(a.y) - static_cast<double>(b.y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Gives the atom nearest to the point the number and its old number to every other atom that
// had the new one; of equally near atoms the lowest index wins.
void CMolecule::SetAtomNumber(CPoint point, int number) {
    const int atomCount = m_atoms.GetCount();
    if (number < 1 || number > atomCount) {
        return;
    }
    int best = 0;
    double bestDistance = DistanceBetween(getAtomCoords(0), point);
    for (int i = 1; i < atomCount; ++i) {
        const double distance = DistanceBetween(getAtomCoords(i), point);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    Atom& chosen = m_atoms.GetAt(best);
    const int old = chosen.GetUserNumber();
    chosen.SetUserNumber(number);
    for (int i = 0; i < atomCount; ++i) {
        Atom& atom = m_atoms.GetAt(i);
        if (i != best && atom.GetUserNumber() == number) {
            atom.SetUserNumber(old);
        }
    }
}

void CMolecule::MolToUser(int& number) {
    if (number >= 1 && number <= m_atoms.GetCount()) {
        number = m_atoms.GetAt(number - 1).GetUserNumber();
    }
}

void CMolecule::UserToMol(int& number) {
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        if (m_atoms.GetAt(i).GetUserNumber() == number) {
            number = i + 1;
            return;
        }
    }
}

}  // namespace molstruct
