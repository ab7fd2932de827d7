// Rings, aromaticity and groups of polyhedral cages: every face is a ring, and the sum of all
// faces of a closed cage has no edge left, which no combination of rings may take for a ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "chem_molecules.h"
#include "molstruct/groups/molecule_perceiver.h"

namespace molstruct::testing {
namespace {

constexpr int kAr = 4;  // the aromatic bond type

std::vector<int> AromaticAtoms(const AromaticityFlags& flags) {
    std::vector<int> atoms;
    for (std::size_t i = 0; i < flags.atoms.size(); ++i) {
        if (flags.atoms[i]) {
            atoms.push_back(static_cast<int>(i));
        }
    }
    return atoms;
}

std::vector<int> FirstAtoms(int n) {
    std::vector<int> atoms(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        atoms[static_cast<std::size_t>(i)] = i;
    }
    return atoms;
}

// A prism over two n-gons: atoms 1..n below, n+1..2n above, atom i joined to i + n by a bond of
// order pillar; the n-gons have bonds of order rim.
MoleculeSketch Prism(int n, int rim, int pillar) {
    MoleculeSketch sketch{std::vector<const wchar_t*>(static_cast<std::size_t>(2 * n), L"C"), {}};
    for (int i = 1; i <= n; ++i) {
        const int next = i % n + 1;
        sketch.bonds.push_back({i, next, rim});
        sketch.bonds.push_back({i + n, next + n, rim});
        sketch.bonds.push_back({i, i + n, pillar});
    }
    return sketch;
}

// Cubane with the bond between atoms 1 and 2 made double.
MoleculeSketch Cubene() {
    MoleculeSketch sketch = Prism(4, 1, 1);
    sketch.bonds.front().order = 2;
    return sketch;
}

// Tetrahedrane with two opposite double bonds: 1=2 and 3=4.
MoleculeSketch Tetrahedrene() {
    return {{L"C", L"C", L"C", L"C"},
            {{1, 2, 2}, {1, 3, 1}, {1, 4, 1}, {2, 3, 1}, {2, 4, 1}, {3, 4, 2}}};
}

struct CageCase {
    const char* name;
    MoleculeSketch sketch;
    std::vector<int> smallest;
    std::vector<int> symmetrized;
    std::vector<int> aromatic;
};

// A carbon with four neighbours or hydrogens rules its rings out, so saturated cages and cubene
// have no aromatic atom. Where every atom gives one electron, each face alone has 3, 4 or 5, but
// two faces that share a pillar have a six-membered outline with 6 electrons: all atoms are
// aromatic. The tetrahedrene's faces and pairs have 3 and 4 electrons: none is.
TEST(CagePerceptionTest, FacesAreRingsAndTheEmptySumIsNoRing) {
    const CageCase cases[] = {
        {"cubane", Prism(4, 1, 1), {4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, {}},
        {"cubene", Cubene(), {4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, {}},
        {"cube with four pillar double bonds",
         Prism(4, 1, 2),
         {4, 4, 4, 4, 4},
         {4, 4, 4, 4, 4, 4},
         FirstAtoms(8)},
        {"cube of aromatic bonds",
         Prism(4, kAr, kAr),
         {4, 4, 4, 4, 4},
         {4, 4, 4, 4, 4, 4},
         FirstAtoms(8)},
        {"[3]-prismane", Prism(3, 1, 1), {3, 3, 4, 4}, {3, 3, 4, 4, 4}, {}},
        {"[3]-prismane with three pillar double bonds",
         Prism(3, 1, 2),
         {3, 3, 4, 4},
         {3, 3, 4, 4, 4},
         FirstAtoms(6)},
        {"[5]-prismane", Prism(5, 1, 1), {4, 4, 4, 4, 4, 5}, {4, 4, 4, 4, 4, 5, 5}, {}},
        {"[5]-prismane with five pillar double bonds",
         Prism(5, 1, 2),
         {4, 4, 4, 4, 4, 5},
         {4, 4, 4, 4, 4, 5, 5},
         FirstAtoms(10)},
        {"tetrahedrene", Tetrahedrene(), {3, 3, 3}, {3, 3, 3, 3}, {}},
    };
    MoleculePerceiver perceiver;
    for (const CageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto molecule = Build(c.sketch);
        const MoleculePerception& perception = perceiver.Perceive(*molecule);
        EXPECT_EQ(RingSizes(perception.smallestRings), c.smallest);
        EXPECT_EQ(RingSizes(perception.symmetrizedRings), c.symmetrized);
        EXPECT_EQ(AromaticAtoms(perception.aromaticity), c.aromatic);
        const bool allBondsAromatic =
            std::all_of(perception.aromaticity.bonds.begin(), perception.aromaticity.bonds.end(),
                        [](bool aromatic) { return aromatic; });
        EXPECT_EQ(allBondsAromatic, !c.aromatic.empty());
    }
}

}  // namespace
}  // namespace molstruct::testing
