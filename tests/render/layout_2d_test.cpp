#include "molstruct/render/layout_2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/io/molecule_layout.h"
#include "molstruct/io/molecule_table_of.h"
#include "molstruct/io/molfile_coordinates.h"
#include "molstruct/render/hidden_hydrogens.h"
#include "support/sd_records.h"

namespace molstruct {
namespace {

using io::LaidOutMolecule;
using io::MoleculeTableOf;
using io::MolfileWithCoordinates;
using io::NeedsLayout;

struct BondEntry {
    int atom1;
    int atom2;
    int type = 1;
};

// A table from space-separated symbols ("C C O", a trailing "+" or "-" a charge) and bonds.
MoleculeTable MakeTable(const std::string& symbols, const std::vector<BondEntry>& bonds) {
    MoleculeTable table;
    std::size_t start = 0;
    while (start < symbols.size()) {
        const std::size_t end = std::min(symbols.find(' ', start), symbols.size());
        TableAtom atom;
        atom.symbol = symbols.substr(start, end - start);
        if (atom.symbol.size() > 1 && (atom.symbol.back() == '+' || atom.symbol.back() == '-')) {
            atom.charge = atom.symbol.back() == '+' ? 1 : -1;
            atom.symbol.pop_back();
        }
        table.atoms.push_back(atom);
        start = end + 1;
    }
    for (const BondEntry& bond : bonds) {
        table.bonds.push_back({bond.atom1, bond.atom2, bond.type, StereoMark::kNone});
    }
    return table;
}

// A ring through the given atoms, each bond of the type.
std::vector<BondEntry> Ring(std::vector<int> atoms, int type = 1) {
    std::vector<BondEntry> bonds;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        bonds.push_back({atoms[i], atoms[(i + 1) % atoms.size()], type});
    }
    return bonds;
}

std::vector<BondEntry> Join(std::vector<std::vector<BondEntry>> groups) {
    std::vector<BondEntry> all;
    for (const auto& group : groups) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

std::string Carbons(int count) {
    std::string symbols;
    for (int i = 0; i < count; ++i) {
        symbols += i == 0 ? "C" : " C";
    }
    return symbols;
}

double Distance(const TableAtom& a, const TableAtom& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct LayoutCase {
    const char* name;
    MoleculeTable table;
    std::vector<std::vector<int>> parts;  // atoms of each connected part, when more than one
};

MoleculeTable DockingRecord() {
    auto molecules = testing::ParsedMolecules("layout_3d_record.sdf");
    return MoleculeTableOf(*molecules.at(0));
}

std::vector<LayoutCase> LayoutCases() {
    // Steroid skeleton: rings A, B, C of six atoms and D of five, a ketone on ring A.
    const auto steroid = Join({Ring({0, 1, 2, 3, 4, 5}),
                               Ring({4, 6, 7, 8, 9, 5}),
                               Ring({7, 10, 11, 12, 13, 8}),
                               Ring({12, 14, 15, 16, 13}),
                               {{2, 17, 2}}});
    // Tetramethylammonium acetate.
    const auto salt =
        std::vector<BondEntry>{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {5, 6}, {6, 7, 2}, {6, 8}};
    return {
        {"benzene", MakeTable(Carbons(6), Ring({0, 1, 2, 3, 4, 5}, 4)), {}},
        {"naphthalene",
         MakeTable(Carbons(10), Join({Ring({0, 1, 2, 3, 4, 5}, 4), Ring({4, 6, 7, 8, 9, 5}, 4)})),
         {}},
        {"steroid", MakeTable(Carbons(17) + " O", steroid), {}},
        {"macrocycle",
         MakeTable(Carbons(17) + " O",
                   Ring({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})),
         {}},
        {"spiro",
         MakeTable(Carbons(10), Join({Ring({0, 1, 2, 3, 4}), Ring({0, 5, 6, 7, 8, 9})})),
         {}},
        {"salt", MakeTable("N+ C C C C C C O O-", salt), {{0, 1, 2, 3, 4}, {5, 6, 7, 8}}},
        {"docking", DockingRecord(), {}},
    };
}

double Turn(const TableAtom& o, const TableAtom& a, const TableAtom& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Two bonds without a common atom whose segments cross.
bool Cross(const MoleculeTable& table, const TableBond& p, const TableBond& q) {
    if (p.atom1 == q.atom1 || p.atom1 == q.atom2 || p.atom2 == q.atom1 || p.atom2 == q.atom2) {
        return false;
    }
    const auto at = [&](int i) -> const TableAtom& {
        return table.atoms[static_cast<std::size_t>(i)];
    };
    return Turn(at(q.atom1), at(q.atom2), at(p.atom1)) *
                   Turn(at(q.atom1), at(q.atom2), at(p.atom2)) <
               0.0 &&
           Turn(at(p.atom1), at(p.atom2), at(q.atom1)) *
                   Turn(at(p.atom1), at(p.atom2), at(q.atom2)) <
               0.0;
}

// Every usable bond of one bond length within 20 %, no two atoms closer than half a bond, no
// two bonds crossing.
void ExpectSoundGeometry(const MoleculeTable& table) {
    for (std::size_t i = 0; i < table.bonds.size(); ++i) {
        for (std::size_t j = i + 1; j < table.bonds.size(); ++j) {
            EXPECT_FALSE(Cross(table, table.bonds[i], table.bonds[j]))
                << "bonds " << i << ", " << j;
        }
    }
    for (const TableBond& bond : table.bonds) {
        const double length = Distance(table.atoms[static_cast<std::size_t>(bond.atom1)],
                                       table.atoms[static_cast<std::size_t>(bond.atom2)]);
        EXPECT_GE(length, 0.8 * kLayoutBondLength) << bond.atom1 << "-" << bond.atom2;
        EXPECT_LE(length, 1.2 * kLayoutBondLength) << bond.atom1 << "-" << bond.atom2;
    }
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        EXPECT_EQ(table.atoms[i].z, 0.0);
        for (std::size_t j = i + 1; j < table.atoms.size(); ++j) {
            EXPECT_GE(Distance(table.atoms[i], table.atoms[j]), 0.5 * kLayoutBondLength)
                << i << " and " << j;
        }
    }
}

struct Box {
    double minX, minY, maxX, maxY;
};

Box BoxOf(const MoleculeTable& table, const std::vector<int>& atoms) {
    const TableAtom& first = table.atoms[static_cast<std::size_t>(atoms[0])];
    Box box{first.x, first.y, first.x, first.y};
    for (const int a : atoms) {
        const TableAtom& atom = table.atoms[static_cast<std::size_t>(a)];
        box = {std::min(box.minX, atom.x), std::min(box.minY, atom.y), std::max(box.maxX, atom.x),
               std::max(box.maxY, atom.y)};
    }
    return box;
}

TEST(Layout2DTest, LaysOutEveryMoleculeWithSoundGeometryAndItsAtomsInPlace) {
    for (LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name);
        const MoleculeTable before = c.table;
        Layout2D(c.table);
        EXPECT_TRUE(c.table.hasCoordinates);
        ASSERT_EQ(c.table.atoms.size(), before.atoms.size());
        for (std::size_t i = 0; i < before.atoms.size(); ++i) {
            EXPECT_EQ(c.table.atoms[i].symbol, before.atoms[i].symbol) << i;
            EXPECT_EQ(c.table.atoms[i].charge, before.atoms[i].charge) << i;
        }
        ExpectSoundGeometry(c.table);
        EXPECT_FALSE(NeedsLayout(c.table));
        for (std::size_t p = 1; p < c.parts.size(); ++p) {
            const Box left = BoxOf(c.table, c.parts[p - 1]);
            const Box right = BoxOf(c.table, c.parts[p]);
            EXPECT_GT(right.minX - left.maxX, 0.5 * kLayoutBondLength) << "part " << p;
        }
    }
}

TEST(Layout2DTest, DefinedResultsForBadOrHugeInput) {
    MoleculeTable empty;
    Layout2D(empty);
    EXPECT_TRUE(empty.hasCoordinates);
    EXPECT_TRUE(empty.atoms.empty());

    // Bonds to atoms outside the table, to an atom itself and twice the same are left out.
    MoleculeTable broken = MakeTable("C C O", {{0, 1}, {1, 2}, {0, 5}, {-1, 0}, {1, 1}, {1, 0}});
    Layout2D(broken);
    for (std::size_t b = 0; b < 2; ++b) {
        const TableBond& bond = broken.bonds[b];
        const double length = Distance(broken.atoms[static_cast<std::size_t>(bond.atom1)],
                                       broken.atoms[static_cast<std::size_t>(bond.atom2)]);
        EXPECT_NEAR(length, kLayoutBondLength, 0.2 * kLayoutBondLength);
    }

    // A chain of 10,000 atoms, 10,000 single atoms, and a ladder of 45 fused rings that the
    // engine declines: every atom gets a finite place of its own.
    std::vector<BondEntry> chain;
    for (int i = 0; i + 1 < 10000; ++i) {
        chain.push_back({i, i + 1});
    }
    std::vector<BondEntry> ladder;
    for (int i = 0; i < 46; ++i) {
        ladder.push_back({2 * i, 2 * i + 1});
        if (i > 0) {
            ladder.push_back({2 * i - 2, 2 * i});
            ladder.push_back({2 * i - 1, 2 * i + 1});
        }
    }
    const std::pair<const char*, MoleculeTable> large[] = {
        {"chain", MakeTable(Carbons(10000), chain)},
        {"single atoms", MakeTable(Carbons(10000), {})},
        {"ladder", MakeTable(Carbons(92), ladder)},
    };
    for (auto [name, table] : large) {
        SCOPED_TRACE(name);
        Layout2D(table);
        std::set<std::pair<long, long>> places;
        for (const TableAtom& atom : table.atoms) {
            ASSERT_TRUE(std::isfinite(atom.x) && std::isfinite(atom.y));
            places.emplace(std::lround(atom.x * 10), std::lround(atom.y * 10));
        }
        EXPECT_EQ(places.size(), table.atoms.size());
    }
}

TEST(Layout2DTest, TheEngineWritesNothing) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    for (LayoutCase& c : LayoutCases()) {
        Layout2D(c.table);
    }
    MoleculeTable ions = MakeTable("Na+ Cl- C O", {{2, 3, 2}});
    Layout2D(ions);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(Layout2DTest, NeedsLayoutForNoOr3DCoordinates) {
    const auto at = [](std::vector<std::array<double, 3>> points, bool hasCoordinates) {
        MoleculeTable table;
        for (const auto& p : points) {
            TableAtom atom;
            atom.symbol = "C";
            atom.x = p[0];
            atom.y = p[1];
            atom.z = p[2];
            table.atoms.push_back(atom);
        }
        table.hasCoordinates = hasCoordinates;
        return table;
    };
    const struct {
        const char* name;
        MoleculeTable table;
        bool needed;
    } cases[] = {
        {"2D", at({{0, 0, 0}, {1.5, 0, 0}}, true), false},
        {"one atom at the origin", at({{0, 0, 0}}, true), false},
        {"no atoms", at({}, true), false},
        {"one z off the plane", at({{0, 0, 0}, {1.5, 0, 0.01}}, true), true},
        {"all at one point", at({{2, 3, 0}, {2, 3, 0}, {2, 3, 0}}, true), true},
        {"no coordinates", at({{0, 0, 0}, {0, 0, 0}}, false), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NeedsLayout(c.table), c.needed) << c.name;
    }
}

// A V2000 molfile of ethanol's heavy atoms with the header's dimension mark.
std::wstring Ethanol(const wchar_t* dimension, double z) {
    wchar_t text[512];
    std::swprintf(text, 512,
                  L"ethanol\n  molstruct         %ls\n\n  3  2  0  0  0  0  0  0  0  0999 V2000\n"
                  L"    0.0000    0.0000%10.4f C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                  L"    1.5000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                  L"    2.2500    1.3000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
                  L"  1  2  1  0\n  2  3  1  0\nM  END\n",
                  dimension, z);
    return text;
}

TEST(MoleculeLayoutTest, NeedsLayoutReadsTheHeaderAndTheCoordinates) {
    const struct {
        const wchar_t* dimension;
        double z;
        bool needed;
    } cases[] = {{L"2D", 0.0, false}, {L"3D", 0.0, true}, {L"2D", 0.7, true}, {L"  ", 0.0, false}};
    for (const auto& c : cases) {
        CMolecule molecule;
        molecule.ParseLines(CString(Ethanol(c.dimension, c.z)));
        ASSERT_EQ(molecule.GetNumAtoms(), 3);
        EXPECT_EQ(NeedsLayout(molecule), c.needed) << c.dimension << " z " << c.z;
    }
}

TEST(MoleculeLayoutTest, LaidOutMoleculeKeepsAtomsAndSays2D) {
    auto molecules = testing::ParsedMolecules("layout_3d_record.sdf");
    CMolecule& docked = *molecules.at(0);
    ASSERT_TRUE(NeedsLayout(docked));
    const auto laidOut = LaidOutMolecule(docked);
    ASSERT_NE(laidOut, nullptr);
    EXPECT_FALSE(NeedsLayout(*laidOut));
    const MoleculeTable before = MoleculeTableOf(docked);
    const MoleculeTable after = MoleculeTableOf(*laidOut);
    ASSERT_EQ(after.atoms.size(), before.atoms.size());
    ASSERT_EQ(after.bonds.size(), before.bonds.size());
    for (std::size_t i = 0; i < before.atoms.size(); ++i) {
        EXPECT_EQ(after.atoms[i].symbol, before.atoms[i].symbol) << i;
        EXPECT_EQ(after.atoms[i].charge, before.atoms[i].charge) << i;
    }
    ExpectSoundGeometry(after);
}

TEST(MolfileCoordinatesTest, ReplacesOnlyTheCoordinates) {
    MoleculeTable table = MakeTable("C C O", {});
    table.atoms[0].x = -12.5;
    table.atoms[2].y = 3.25;
    const std::wstring v2000 = MolfileWithCoordinates(Ethanol(L"3D", 0.9), table);
    const std::wstring expected2000 =
        L"ethanol\n  molstruct         2D\n\n  3  2  0  0  0  0  0  0  0  0999 V2000\n"
        L"  -12.5000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        L"    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        L"    0.0000    3.2500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
        L"  1  2  1  0\n  2  3  1  0\nM  END\n";
    EXPECT_EQ(v2000, expected2000);

    const std::wstring v3000Head =
        L"x\n  molstruct         3D\n\n  0  0  0     0  0            999 V3000\n"
        L"M  V30 BEGIN CTAB\nM  V30 COUNTS 3 2 0 0 0\nM  V30 BEGIN ATOM\n";
    const std::wstring v3000Tail =
        L"M  V30 END ATOM\nM  V30 BEGIN BOND\nM  V30 1 1 1 2\nM  V30 2 1 2 3\n"
        L"M  V30 END BOND\nM  V30 END CTAB\nM  END\n";
    const std::wstring atoms =
        L"M  V30 1 C 1.1 2.2 3.3 0\nM  V30 2 C 4 5 6 0 -\nM  V30 CHG=1\nM  V30 3 O 7 8 9 0\n";
    EXPECT_EQ(MolfileWithCoordinates(v3000Head + atoms + v3000Tail, table),
              L"x\n  molstruct         2D\n\n  0  0  0     0  0            999 V3000\n"
              L"M  V30 BEGIN CTAB\nM  V30 COUNTS 3 2 0 0 0\nM  V30 BEGIN ATOM\n"
              L"M  V30 1 C -12.5000 0.0000 0.0000 0\nM  V30 2 C 0.0000 0.0000 0.0000 0 -\n"
              L"M  V30 CHG=1\nM  V30 3 O 0.0000 3.2500 0.0000 0\n" +
                  v3000Tail);

    // Texts whose atoms are not the table's, or whose coordinates run onto the next line.
    const MoleculeTable two = MakeTable("C C", {});
    EXPECT_EQ(MolfileWithCoordinates(Ethanol(L"2D", 0.0), two), L"");
    EXPECT_EQ(MolfileWithCoordinates(v3000Head + atoms + v3000Tail, two), L"");
    const std::wstring split =
        L"M  V30 1 C 1 2 -\nM  V30 3 0\nM  V30 2 C 4 5 6 0\n"
        L"M  V30 3 O 7 8 9 0\n";
    EXPECT_EQ(MolfileWithCoordinates(v3000Head + split + v3000Tail, table), L"");
    EXPECT_EQ(MolfileWithCoordinates(L"", table), L"");
}

TEST(HiddenHydrogensTest, HidesOnlyHydrogensThatCarryNothing) {
    const auto withStereo = [](MoleculeTable table, StereoMark mark) {
        table.bonds[0].stereo = mark;
        return table;
    };
    const auto withMass = [](MoleculeTable table, int atom, int mass) {
        table.atoms[static_cast<std::size_t>(atom)].massNumber = mass;
        return table;
    };
    const struct {
        const char* name;
        MoleculeTable table;
        std::vector<int> hidden;
    } cases[] = {
        {"methane's hydrogens",
         MakeTable("C H H H H", {{0, 1}, {0, 2}, {0, 3}, {0, 4}}),
         {1, 2, 3, 4}},
        {"H on a wedge", withStereo(MakeTable("C H", {{0, 1}}), StereoMark::kWedge), {}},
        {"H on a hash", withStereo(MakeTable("C H", {{1, 0}}), StereoMark::kHash), {}},
        {"deuterium", withMass(MakeTable("C H H", {{0, 1}, {0, 2}}), 2, 2), {1}},
        {"D written as D", MakeTable("C D", {{0, 1}}), {}},
        {"H+ alone", MakeTable("H+", {}), {}},
        {"charged H on an atom", MakeTable("B H-", {{0, 1}}), {}},
        {"H2", MakeTable("H H", {{0, 1}}), {}},
        {"H between two atoms", MakeTable("B H B", {{0, 1}, {1, 2}}), {}},
        {"H on a double bond", MakeTable("C H", {{0, 1, 2}}), {}},
        {"H whose bond leaves the table", MakeTable("H C", {{0, 7}}), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UninformativeHydrogens(c.table), c.hidden) << c.name;
    }
}

}  // namespace
}  // namespace molstruct
