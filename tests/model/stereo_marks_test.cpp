// What the readers keep for the depiction: the stereo mark of each bond, the mass number and
// the valence written for each atom, in both molfile formats; and which copies keep them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "molstruct/chemistry/atom_fields.h"
#include "molstruct/model/molecule.h"
#include "support/molfile_builder.h"

namespace molstruct {
namespace {

using testing::Molfile;
using M = StereoMark;

constexpr const wchar_t* kV2000Header = L"x\n\n\n";

// A V3000 molfile of the given "M  V30" lines of the atom and bond blocks.
std::wstring V3000(int atoms, int bonds, const std::wstring& atomLines,
                   const std::wstring& bondLines) {
    return L"x\n\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS " +
           std::to_wstring(atoms) + L" " + std::to_wstring(bonds) + L" 0 0 0\nM  V30 BEGIN ATOM\n" +
           atomLines + L"M  V30 END ATOM\nM  V30 BEGIN BOND\n" + bondLines +
           L"M  V30 END BOND\nM  V30 END CTAB\nM  END\n";
}

struct MarksCase {
    const char* name;
    std::wstring molfile;
    std::vector<StereoMark> marks;
    std::vector<int> massNumbers;
    std::vector<int> valences;
};

void PrintTo(const MarksCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<MarksCase> Cases() {
    return {
        {"V2000SingleBondMarks",
         Molfile({{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}},
                 {{1, 2, 1, 1}, {1, 3, 1, 6}, {1, 4, 1, 4}, {1, 5, 1, 0}}),
         {M::kWedge, M::kHash, M::kEither, M::kNone},
         {0, 0, 0, 0, 0},
         {-1, -1, -1, -1, -1}},
        // Code 3 is unknown geometry only on a double bond; the single-bond codes mean nothing
        // on one.
        {"V2000DoubleBondOfUnknownGeometry",
         Molfile({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{1, 2, 2, 3}, {2, 3, 1, 3}, {3, 4, 2, 4}}),
         {M::kEitherDouble, M::kNone, M::kNone},
         {0, 0, 0, 0},
         {-1, -1, -1, -1}},
        // Mass differences from the rounded weight: 12 + 1 for carbon, 35 - 1 for chlorine.
        {"V2000MassDifferences",
         std::wstring(kV2000Header) + L"  3  1  0  0  0  0  0  0  0  0999 V2000\n"
                                      L"    0.0000    0.0000    0.0000 C   1  0  0  0  0  0\n"
                                      L"    1.5000    0.0000    0.0000 O   0  0  0  0  0  0\n"
                                      L"    3.0000    0.0000    0.0000 Cl -1  0  0  0  0  0\n"
                                      L"  1  2  1  1\nM  END\n",
         {M::kWedge},
         {13, 0, 34},
         {-1, -1, -1}},
        {"V2000IsotopeLinesSupersedeDifferences",
         std::wstring(kV2000Header) + L"  2  1  0  0  0  0  0  0  0  0999 V2000\n"
                                      L"    0.0000    0.0000    0.0000 C   1  0  0  0  0  0\n"
                                      L"    1.5000    0.0000    0.0000 O   0  0  0  0  0  0\n"
                                      L"  1  2  1  0\nM  ISO  1   2  18\nM  END\n",
         {M::kNone},
         {0, 18},
         {-1, -1}},
        // The valence field: 0 writes none, 15 a valence of 0, 16 is no valence code.
        {"V2000WrittenValences",
         Molfile({{0, 0, L"N", 0, 0}, {1, 0, L"N", 0, 3}, {2, 0, L"N", 0, 15}, {3, 0, L"N", 0, 16}},
                 {{1, 2}, {2, 3}, {3, 4}}),
         {M::kNone, M::kNone, M::kNone},
         {0, 0, 0, 0},
         {-1, 3, 0, -1}},
        {"V3000Marks",
         V3000(4, 4,
               L"M  V30 1 C 0 0 0 0\nM  V30 2 C 1 0 0 0\nM  V30 3 C 0 1 0 0\n"
               L"M  V30 4 C -1 0 0 0\n",
               L"M  V30 1 1 1 2 CFG=1\nM  V30 2 1 1 3 CFG=3\nM  V30 3 1 1 4 CFG=2\n"
               L"M  V30 4 2 2 3 CFG=2\n"),
         {M::kWedge, M::kHash, M::kEither, M::kEitherDouble},
         {0, 0, 0, 0},
         {-1, -1, -1, -1}},
        // VAL=-1 writes a valence of 0, VAL=0 none.
        {"V3000MassesAndValences",
         V3000(4, 1,
               L"M  V30 1 C 0 0 0 0 MASS=13 VAL=4\nM  V30 2 N 1 0 0 0 VAL=-1\n"
               L"M  V30 3 N 2 0 0 0 VAL=0\nM  V30 4 O 3 0 0 0 MASS=1000\n",
               L"M  V30 1 1 1 2\n"),
         {M::kNone},
         {13, 0, 0, 0},
         {4, 0, -1, -1}},
        // A word cut by a continuation line is read whole; a "-" ending a line always
        // continues it.
        {"V3000ContinuationLines",
         V3000(2, 1,
               L"M  V30 1 C 0 0 0 0 MA-\nM  V30 SS=13\nM  V30 2 C 1.5 0 0 0 VAL=-\nM  V30 2\n",
               L"M  V30 1 1 1 2 -\nM  V30 CFG=3\n"),
         {M::kHash},
         {13, 0},
         {-1, 2}},
    };
}

class ReaderMarks : public ::testing::TestWithParam<MarksCase> {};

TEST_P(ReaderMarks, KeepsWhatTheLinesWrite) {
    const MarksCase& c = GetParam();
    CMolecule molecule;
    molecule.ParseLines(CString(c.molfile.c_str()));
    ASSERT_EQ(molecule.GetNumAtoms(), static_cast<int>(c.massNumbers.size()));
    ASSERT_EQ(molecule.GetNumBonds(), static_cast<int>(c.marks.size()));
    std::vector<StereoMark> marks;
    for (int i = 0; i < molecule.GetNumBonds(); ++i) {
        marks.push_back(BondStereo(molecule.GetBondAt(i)));
    }
    std::vector<int> massNumbers;
    std::vector<int> valences;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        massNumbers.push_back(AtomWrittenMassNumber(molecule.GetAtomAt(i)));
        valences.push_back(AtomWrittenValence(molecule.GetAtomAt(i)));
    }
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(massNumbers, c.massNumbers);
    EXPECT_EQ(valences, c.valences);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, ReaderMarks, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Copies of a whole molecule keep the marks; assigning one atom or bond to another copies only
// the fields it always has, so the assigned one keeps its own marks.
TEST(ReaderMarksCopies, MoleculeCopiesKeepThemAndAssignmentLeavesThem) {
    CMolecule molecule;
    molecule.ParseLines(CString(Molfile({{0, 0, L"N", 0, 3}, {1, 0}}, {{1, 2, 1, 6}}).c_str()));
    CMolecule copy(molecule);
    CMolecule assigned;
    assigned = molecule;
    for (CMolecule* m : {&copy, &assigned}) {
        EXPECT_EQ(BondStereo(m->GetBondAt(0)), M::kHash);
        EXPECT_EQ(AtomWrittenValence(m->GetAtomAt(0)), 3);
    }

    Bond bond;
    bond = molecule.GetBondAt(0);
    EXPECT_EQ(bond.GetOrder(), 1);
    EXPECT_EQ(bond.GetAtom2(), 2);
    EXPECT_EQ(BondStereo(bond), M::kNone);
    Atom atom;
    atom = molecule.GetAtomAt(0);
    EXPECT_EQ(atom.GetId(), CString(L"N"));
    EXPECT_EQ(AtomWrittenValence(atom), -1);
}

}  // namespace
}  // namespace molstruct
