// Aromaticity of atoms and bonds from Kekule structures and from aromatic bonds.
#include <gtest/gtest.h>

#include <vector>

#include "chem_molecules.h"
#include "molstruct/chemistry/aromaticity.h"

namespace molstruct::testing {
namespace {

constexpr int kAr = 4;  // the aromatic bond type

// Turns the flags into ascending 0-based atom indexes, whereas sketches number their atoms from 1:
// atom 1 of a ring is index 0 in the expected lists.
std::vector<int> AromaticAtoms(CMolecule& molecule) {
    const AromaticityFlags flags = PerceiveAromaticity(molecule);
    std::vector<int> atoms;
    for (std::size_t i = 0; i < flags.atoms.size(); ++i) {
        if (flags.atoms[i]) {
            atoms.push_back(static_cast<int>(i));
        }
    }
    return atoms;
}

// Adds one atom bonded to the given 1-based atom. The sketch is a copy, so calls can be nested to
// add several substituents. The charges replace those of the sketch, and leaving them out clears
// them.
MoleculeSketch With(MoleculeSketch sketch, const wchar_t* symbol, int atom, int order,
                    std::vector<std::pair<int, int>> charges = {}) {
    sketch.atoms.push_back(symbol);
    // The size is taken after the push, so it is the new atom's 1-based number: an H added to the
    // five atoms of pyrrole is atom 6.
    sketch.bonds.push_back({atom, static_cast<int>(sketch.atoms.size()), order});
    sketch.charges = std::move(charges);
    return sketch;
}

std::vector<const wchar_t*> Carbons(int n) {
    return std::vector<const wchar_t*>(std::size_t(n), L"C");
}

// The nitrogen comes first, so it is atom 1, the one that the cases below give a hydrogen or a
// methyl group.
const std::vector<const wchar_t*> kPyrroleAtoms{L"N", L"C", L"C", L"C", L"C"};

// Naphthalene and azulene share the atoms 1 and 6 (naphthalene) or 1 and 7 (azulene).
MoleculeSketch Naphthalene(int single, int doubled) {
    // The orders are parameters so that one skeleton serves both inputs: (1, 2) gives a Kekule
    // structure with one double bond at every atom, (kAr, kAr) makes all eleven bonds aromatic.
    // Bond 5-6 closes both six-membered rings.
    return {Carbons(10),
            {{1, 2, doubled},
             {2, 3, single},
             {3, 4, doubled},
             {4, 5, single},
             {5, 6, doubled},
             {6, 1, single},
             {5, 7, single},
             {7, 8, doubled},
             {8, 9, single},
             {9, 10, doubled},
             {10, 6, single}}};
}

// Atoms 1 to 7 form the seven-membered ring, and 7, 8, 9, 10 and 1 the five-membered one. Each
// atom has one double bond and gives one electron, so the rings alone count 7 and 5, while the
// outline of both counts 10, which is 4n + 2 with n = 2.
MoleculeSketch Azulene() {
    return {Carbons(10),
            {{1, 2, 2},
             {2, 3, 1},
             {3, 4, 2},
             {4, 5, 1},
             {5, 6, 2},
             {6, 7, 1},
             {7, 1, 1},
             {7, 8, 2},
             {8, 9, 1},
             {9, 10, 2},
             {10, 1, 1}}};
}

struct AromaticCase {
    const char* name;
    MoleculeSketch sketch;
    // 0-based and ascending, as AromaticAtoms returns them; empty when no atom is aromatic.
    std::vector<int> aromatic;
};

// The expected atoms follow from counting 4n + 2 electrons. Kekule pyrrole has 2 from N and 1 from
// each of four carbons, 6 in all; cyclooctatetraene has 8 and fails. Substituents are appended
// after the ring atoms, so the lists six and five also state that an added H, C or O is not
// aromatic itself.
TEST(AromaticityTest, HueckelRuleOnKekuleAndAromaticBondInput) {
    const std::vector<int> six{0, 1, 2, 3, 4, 5};
    const std::vector<int> five{0, 1, 2, 3, 4};
    const std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const AromaticCase cases[] = {
        {"benzene, Kekule", Ring(Carbons(6), {2, 1, 2, 1, 2, 1}), six},
        {"benzene, aromatic bonds", Ring(Carbons(6), {kAr, kAr, kAr, kAr, kAr, kAr}), six},
        {"pyridine, Kekule", Ring({L"C", L"C", L"C", L"C", L"C", L"N"}, {2, 1, 2, 1, 2, 1}), six},
        {"pyridine, aromatic bonds",
         Ring({L"C", L"C", L"C", L"C", L"C", L"N"}, {kAr, kAr, kAr, kAr, kAr, kAr}), six},
        {"pyrrole, Kekule", Ring(kPyrroleAtoms, {1, 2, 1, 2, 1}), five},
        {"pyrrole, aromatic bonds, explicit H",
         With(Ring(kPyrroleAtoms, {kAr, kAr, kAr, kAr, kAr}), L"H", 1, 1), five},
        {"N-methylpyrrole, aromatic bonds",
         With(Ring(kPyrroleAtoms, {kAr, kAr, kAr, kAr, kAr}), L"C", 1, 1), five},
        {"furan, Kekule", Ring({L"O", L"C", L"C", L"C", L"C"}, {1, 2, 1, 2, 1}), five},
        {"furan, aromatic bonds", Ring({L"O", L"C", L"C", L"C", L"C"}, {kAr, kAr, kAr, kAr, kAr}),
         five},
        {"thiophene, Kekule", Ring({L"S", L"C", L"C", L"C", L"C"}, {1, 2, 1, 2, 1}), five},
        {"thiophene, aromatic bonds",
         Ring({L"S", L"C", L"C", L"C", L"C"}, {kAr, kAr, kAr, kAr, kAr}), five},
        {"naphthalene, Kekule", Naphthalene(1, 2), ten},
        {"naphthalene, aromatic bonds", Naphthalene(kAr, kAr), ten},
        {"azulene: neither ring alone, the pair has 10 electrons", Azulene(), ten},
        {"cyclopentadienyl anion",
         [] {
             // Atom 1 is the only one without a double bond. Its charge of -1 lets it give two
             // electrons, 2 + 4 = 6; the cyclopentadiene case below has the same bonds without the
             // charge, and there atom 1 is saturated and breaks the ring.
             MoleculeSketch sketch = Ring(Carbons(5), {1, 2, 1, 2, 1});
             sketch.charges = {{1, -1}};
             return sketch;
         }(),
         five},
        {"cyclopentadiene", Ring(Carbons(5), {1, 2, 1, 2, 1}), {}},
        {"2-pyridone: the exocyclic C=O gives no electron",
         With(Ring({L"N", L"C", L"C", L"C", L"C", L"C"}, {1, 1, 2, 1, 2, 1}), L"O", 2, 2), six},
        {"2-pyridone, aromatic ring bonds, explicit H",
         With(With(Ring({L"N", L"C", L"C", L"C", L"C", L"C"}, {kAr, kAr, kAr, kAr, kAr, kAr}),
                   L"O", 2, 2),
              L"H", 1, 1),
         six},
        {"p-benzoquinone: four electrons",
         With(With(Ring(Carbons(6), {2, 1, 1, 2, 1, 1}), L"O", 1, 2), L"O", 4, 2), {}},
        {"cyclooctatetraene", Ring(Carbons(8), {2, 1, 2, 1, 2, 1, 2, 1}), {}},
        {"pyridinium",
         [] {
             // Atom 6 is the nitrogen. It keeps its double bond to atom 5 and gives one electron
             // like each carbon, so the charge leaves the count at 6.
             MoleculeSketch sketch = Ring({L"C", L"C", L"C", L"C", L"C", L"N"}, {2, 1, 2, 1, 2, 1});
             sketch.charges = {{6, 1}};
             return sketch;
         }(),
         six},
        {"cyclohexane", Ring(Carbons(6), {1, 1, 1, 1, 1, 1}), {}},
    };
    for (const AromaticCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto molecule = Build(c.sketch);
        EXPECT_EQ(AromaticAtoms(*molecule), c.aromatic);
    }
}

// A bond is aromatic when it lies in an aromatic ring: the fusion bond of azulene is, the bond
// between the rings of biphenyl is not, and a repeated bond shares the flag of its pair.
TEST(AromaticityTest, BondFlagsFollowTheBondList) {
    auto azulene = Build(Azulene());
    const AromaticityFlags azuleneFlags = PerceiveAromaticity(*azulene);
    // Stops the test here if the count is off, since bonds[6] below would otherwise be read
    // without knowing that it exists.
    ASSERT_EQ(azuleneFlags.bonds.size(), 11U);
    EXPECT_TRUE(azuleneFlags.bonds[6]);  // 7-1, the fusion bond

    MoleculeSketch biphenyl = Ring(Carbons(6), {2, 1, 2, 1, 2, 1});
    for (int i = 0; i < 6; ++i) {
        biphenyl.atoms.push_back(L"C");
    }
    const int orders[] = {2, 1, 2, 1, 2, 1};
    for (int i = 0; i < 6; ++i) {
        // Second ring on atoms 7 to 12; the modulo closes it, as i = 5 gives the bond 12-7.
        biphenyl.bonds.push_back({7 + i, 7 + (i + 1) % 6, orders[i]});
    }
    // The twelve ring bonds have the indexes 0 to 11. The five added from here on take 12 to 16,
    // in the order in which the checks at the end read them.
    biphenyl.bonds.push_back({1, 7, 1});
    biphenyl.bonds.push_back({7, 1, 1});   // repeated
    biphenyl.bonds.push_back({2, 3, 1});   // repeats a ring bond
    biphenyl.bonds.push_back({3, 3, 1});   // to itself
    biphenyl.bonds.push_back({3, 40, 1});  // to a missing atom
    auto molecule = Build(biphenyl);
    const AromaticityFlags flags = PerceiveAromaticity(*molecule);
    // 12 ring bonds and 5 added ones: the flags keep a place even for the bond to itself and the
    // bond to a missing atom, so that an index means the same bond in both lists.
    ASSERT_EQ(flags.bonds.size(), 17U);
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(flags.bonds[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_FALSE(flags.bonds[12]);
    EXPECT_FALSE(flags.bonds[13]);
    EXPECT_TRUE(flags.bonds[14]);
    EXPECT_FALSE(flags.bonds[15]);
    EXPECT_FALSE(flags.bonds[16]);
    // All twelve atoms stay aromatic, so the odd bonds at atom 3 do not spoil its ring.
    EXPECT_EQ(flags.atoms, std::vector<bool>(12, true));
}

TEST(AromaticityTest, EmptyMoleculeHasNoFlags) {
    // Never parsed, so it has neither atoms nor bonds; the call must return empty lists.
    CMolecule empty;
    const AromaticityFlags flags = PerceiveAromaticity(empty);
    EXPECT_TRUE(flags.atoms.empty());
    EXPECT_TRUE(flags.bonds.empty());
}

}  // namespace
}  // namespace molstruct::testing
