#include "molstruct/groups/functional_group_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "groups/rdkit_groups_fixture.h"
#include "molstruct/groups/functional_group_names.h"
#include "support/molfile_builder.h"
#include "support/sd_records.h"
#include "support/test_data.h"

namespace molstruct::testing {
namespace {

struct GroupSpec {
    std::vector<int> atoms;
    std::vector<int> environment;
    std::wstring type;
    std::wstring name;
};

void ExpectGroups(const std::vector<FunctionalGroup>& found,
                  const std::vector<GroupSpec>& expected) {
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE("group " + std::to_string(i));
        EXPECT_EQ(found[i].atoms, expected[i].atoms);
        EXPECT_EQ(found[i].environment, expected[i].environment);
        EXPECT_EQ(found[i].type.Std(), expected[i].type);
        EXPECT_EQ(found[i].name.Std(), expected[i].name);
    }
}

CMolecule Parsed(const std::vector<AtomSpec>& atoms, const std::vector<BondSpec>& bonds) {
    CMolecule molecule;
    molecule.ParseLines(CString(Molfile(atoms, bonds)));
    return molecule;
}

std::vector<AtomSpec> Symbols(const std::vector<const wchar_t*>& symbols) {
    std::vector<AtomSpec> atoms;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        atoms.push_back({static_cast<double>(i), 0.0, symbols[i]});
    }
    return atoms;
}

// A record of the RDKit fixture, parsed, with RDKit's aromaticity.
struct FixtureMolecule {
    CMolecule molecule;
    std::vector<bool> aromaticAtoms;
    std::vector<bool> aromaticBonds;
};

// The fixture's records with the molfiles of their SD files.
class Fixture {
  public:
    Fixture() : m_records(RdkitGroupRecords()) {
        for (const ExpectedRecord& record : m_records) {
            if (m_molfiles.count(record.file) == 0) {
                m_molfiles[record.file] = SdMolfiles(record.file);
            }
        }
    }
    const std::vector<ExpectedRecord>& Records() const { return m_records; }
    void Load(const ExpectedRecord& record, FixtureMolecule& loaded) const {
        loaded.molecule.ParseLines(
            CString(m_molfiles.at(record.file).at(static_cast<std::size_t>(record.index))));
        loaded.aromaticAtoms = FlagsAt(record.aromaticAtoms, loaded.molecule.GetNumAtoms());
        loaded.aromaticBonds = FlagsAt(record.aromaticBonds, loaded.molecule.GetNumBonds());
    }

  private:
    std::vector<ExpectedRecord> m_records;
    std::map<std::string, std::vector<std::wstring>> m_molfiles;
};

// Drugs of the example set, checked by hand against the rules.
TEST(FunctionalGroupFinderTest, DrugsCheckedByHand) {
    const Fixture fixture;
    const std::vector<ExpectedRecord>& records = fixture.Records();
    auto find = [&fixture, &records](int index) {
        const auto it = std::find_if(records.begin(), records.end(), [index](const auto& r) {
            return r.file == "ertl_examples.sdf" && r.index == index;
        });
        FixtureMolecule loaded;
        if (it != records.end()) {
            fixture.Load(*it, loaded);
        }
        return FindFunctionalGroups(loaded.molecule, loaded.aromaticAtoms, loaded.aromaticBonds);
    };
    // Sulfadiazine: the pyrimidine nitrogens alone, the sulfonamide with its NH, the aniline NH2.
    ExpectGroups(find(0), {{{2}, {1, 3}, L"cnc", L"aromatic nitrogen"},
                           {{4, 5, 6, 7}, {3, 8}, L"O=S(=O)(c)Nc", L"sulfonamide"},
                           {{12}, {11}, L"Nc", L"primary aromatic amine"},
                           {{15}, {3, 16}, L"cnc", L"aromatic nitrogen"}});
    // Acetazolamide: the two neighbouring thiadiazole nitrogens stay apart, and apart from the
    // ring sulfur; the acetamide and the sulfonamide are groups of their own.
    ExpectGroups(find(2), {{{1, 2, 3}, {0, 4}, L"CC(=O)Nc", L"secondary amide"},
                           {{5}, {4}, L"cn", L"aromatic nitrogen"},
                           {{6}, {7}, L"cn", L"aromatic nitrogen"},
                           {{8}, {4, 7}, L"csc", L"aromatic sulfur"},
                           {{9, 10, 11, 12}, {7}, L"NS(=O)(=O)c", L"sulfonamide"}});
    // Hydrochlorothiazide: the ring carbon between the two NH is an aminal carbon and joins the
    // ring sulfonamide into one group of six atoms.
    ExpectGroups(find(3), {{{0, 1, 2, 3}, {4}, L"NS(=O)(=O)c", L"sulfonamide"},
                           {{8, 9, 10, 11, 12, 13}, {6, 7}, L"O=S(=O)(c)NCNc", L""},
                           {{16}, {15}, L"Clc", L"aryl chloride"}});
    // Diclofenac: two aryl chlorides, the diarylamine NH, the acid with its CH2.
    ExpectGroups(find(8), {{{5}, {4}, L"Clc", L"aryl chloride"},
                           {{7}, {6, 8}, L"cNc", L"secondary aromatic amine"},
                           {{14, 15, 16}, {13}, L"OC(=O)c", L"carboxylic acid"},
                           {{18}, {17}, L"Clc", L"aryl chloride"}});
    // Three fluorines of a CF3 group: the carbon is not marked, so each is a group.
    const auto efavirenzLike = find(10);
    ASSERT_GE(efavirenzLike.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(efavirenzLike[static_cast<std::size_t>(i)].type.Std(), L"CF");
        EXPECT_EQ(efavirenzLike[static_cast<std::size_t>(i)].environment, std::vector<int>{1});
    }
}

// A separate reading of the same rules over RDKit's model and aromaticity: every record of the
// example set, the PubChem records and the benzodiazepines gives the same groups, and RDKit's
// canonical SMILES of each group tells alike groups exactly as the type texts do.
TEST(FunctionalGroupFinderTest, AgreesWithTheRdkitReading) {
    const Fixture fixture;
    const std::vector<ExpectedRecord>& records = fixture.Records();
    ASSERT_GE(records.size(), 380u);
    std::map<std::string, std::wstring> typeOfRdkit;
    std::map<std::wstring, std::string> rdkitOfType;
    int groups = 0;
    for (const ExpectedRecord& record : records) {
        SCOPED_TRACE(record.file + " record " + std::to_string(record.index));
        FixtureMolecule loaded;
        fixture.Load(record, loaded);
        const std::vector<FunctionalGroup> found =
            FindFunctionalGroups(loaded.molecule, loaded.aromaticAtoms, loaded.aromaticBonds);
        ASSERT_EQ(found.size(), record.groups.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            const ExpectedGroup& expected = record.groups[i];
            EXPECT_EQ(found[i].atoms, expected.atoms);
            EXPECT_EQ(found[i].environment, expected.environment);
            const auto [t, newType] = typeOfRdkit.emplace(expected.rdkitType, found[i].type.Std());
            const auto [r, newRdkit] = rdkitOfType.emplace(found[i].type.Std(), expected.rdkitType);
            EXPECT_EQ(t->second, found[i].type.Std()) << expected.rdkitType;
            EXPECT_EQ(r->second, expected.rdkitType) << found[i].type.Std();
            ++groups;
        }
    }
    EXPECT_GT(groups, 1800);
    EXPECT_GT(typeOfRdkit.size(), 140u);
}

// The library's own aromaticity gives the groups that RDKit's gives, on every record.
TEST(FunctionalGroupFinderTest, PerceivedAromaticityGivesTheSameGroups) {
    const Fixture fixture;
    for (const ExpectedRecord& record : fixture.Records()) {
        SCOPED_TRACE(record.file + " record " + std::to_string(record.index));
        FixtureMolecule loaded;
        fixture.Load(record, loaded);
        const std::vector<FunctionalGroup> expected =
            FindFunctionalGroups(loaded.molecule, loaded.aromaticAtoms, loaded.aromaticBonds);
        const std::vector<FunctionalGroup> detected = DetectFunctionalGroups(loaded.molecule);
        ASSERT_EQ(detected.size(), expected.size());
        for (std::size_t i = 0; i < detected.size(); ++i) {
            EXPECT_EQ(detected[i].atoms, expected[i].atoms);
            EXPECT_EQ(detected[i].environment, expected[i].environment);
            EXPECT_EQ(detected[i].type, expected[i].type);
        }
    }
}

// The type texts do not depend on the order of the atoms in the molfile.
TEST(FunctionalGroupFinderTest, TypesDoNotDependOnAtomOrder) {
    const Fixture fixture;
    const std::vector<ExpectedRecord>& records = fixture.Records();
    for (std::size_t r = 0; r < records.size(); r += 7) {
        SCOPED_TRACE(records[r].file + " record " + std::to_string(records[r].index));
        FixtureMolecule loaded;
        fixture.Load(records[r], loaded);
        CMolecule& molecule = loaded.molecule;
        const int n = molecule.GetNumAtoms();
        // New position of atom i: odd atoms first in reverse, then even atoms.
        std::vector<int> newIndex(static_cast<std::size_t>(n));
        std::vector<int> oldAt;
        for (int i = n - 1; i >= 0; --i) {
            if (i % 2 == 1)
                oldAt.push_back(i);
        }
        for (int i = 0; i < n; i += 2) {
            oldAt.push_back(i);
        }
        std::vector<AtomSpec> atoms;
        std::vector<CString> symbols;
        for (std::size_t p = 0; p < oldAt.size(); ++p) {
            newIndex[static_cast<std::size_t>(oldAt[p])] = static_cast<int>(p);
            symbols.push_back(molecule.GetAtomAt(oldAt[p]).GetId());
        }
        for (std::size_t p = 0; p < oldAt.size(); ++p) {
            atoms.push_back({0.0, 0.0, symbols[p].GetString()});
        }
        std::vector<BondSpec> bonds;
        std::vector<bool> aromaticAtoms(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            aromaticAtoms[static_cast<std::size_t>(newIndex[static_cast<std::size_t>(i)])] =
                loaded.aromaticAtoms[static_cast<std::size_t>(i)];
        }
        // Bonds in reverse order too.
        std::vector<bool> aromaticBonds;
        for (int b = molecule.GetNumBonds() - 1; b >= 0; --b) {
            const Bond& bond = molecule.GetBondAt(b);
            bonds.push_back({newIndex[static_cast<std::size_t>(bond.GetAtom2() - 1)] + 1,
                             newIndex[static_cast<std::size_t>(bond.GetAtom1() - 1)] + 1,
                             bond.GetOrder()});
            aromaticBonds.push_back(loaded.aromaticBonds[static_cast<std::size_t>(b)]);
        }
        CMolecule shuffled = Parsed(atoms, bonds);
        std::map<std::vector<int>, std::wstring> typeByAtoms;
        for (const FunctionalGroup& group :
             FindFunctionalGroups(molecule, loaded.aromaticAtoms, loaded.aromaticBonds)) {
            std::vector<int> moved;
            for (const int atom : group.atoms) {
                moved.push_back(newIndex[static_cast<std::size_t>(atom)]);
            }
            std::sort(moved.begin(), moved.end());
            typeByAtoms[moved] = group.type.Std();
        }
        const auto found = FindFunctionalGroups(shuffled, aromaticAtoms, aromaticBonds);
        ASSERT_EQ(found.size(), typeByAtoms.size());
        for (const FunctionalGroup& group : found) {
            EXPECT_EQ(group.type.Std(), typeByAtoms[group.atoms]);
        }
    }
}

// Pyrrole written with aromatic bonds, alone and with an acetyl group on its nitrogen; a
// 2-pyridone's carbonyl carbon is aromatic, so the ring nitrogen stays apart from it.
TEST(FunctionalGroupFinderTest, AromaticHeteroatomsMergeOnlyWithNonAromaticNeighbours) {
    const std::vector<BondSpec> ring = {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 1, 4}};
    CMolecule pyrrole = Parsed(Symbols({L"N", L"C", L"C", L"C", L"C"}), ring);
    ExpectGroups(FindFunctionalGroups(pyrrole), {{{0}, {1, 4}, L"cnc", L"aromatic nitrogen"}});

    std::vector<BondSpec> acyl = ring;
    acyl.insert(acyl.end(), {{1, 6, 1}, {6, 7, 2}, {6, 8, 1}});
    CMolecule acetylPyrrole =
        Parsed(Symbols({L"N", L"C", L"C", L"C", L"C", L"C", L"O", L"C"}), acyl);
    ExpectGroups(FindFunctionalGroups(acetylPyrrole),
                 {{{0, 5, 6}, {1, 4, 7}, L"CC(=O)n(c)c", L""}});

    // Imidazole with an N-methyl: both nitrogens alone, the methyl is environment.
    std::vector<BondSpec> methyl = ring;
    methyl.push_back({1, 6, 1});
    CMolecule methylImidazole = Parsed(Symbols({L"N", L"C", L"N", L"C", L"C", L"C"}), methyl);
    ExpectGroups(FindFunctionalGroups(methylImidazole),
                 {{{0}, {1, 4, 5}, L"Cn(c)c", L"aromatic nitrogen"},
                  {{2}, {1, 3}, L"cnc", L"aromatic nitrogen"}});

    const std::vector<BondSpec> pyridone = {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4},
                                            {5, 6, 4}, {6, 1, 4}, {2, 7, 2}};
    CMolecule pyridoneMolecule =
        Parsed(Symbols({L"N", L"C", L"C", L"C", L"C", L"C", L"O"}), pyridone);
    ExpectGroups(
        FindFunctionalGroups(pyridoneMolecule),
        {{{0}, {5}, L"cn", L"aromatic nitrogen"}, {{1, 6}, {2}, L"O=cc", L"aromatic carbonyl"}});
}

// Three-membered rings and acetal carbons: which carbons are marked.
TEST(FunctionalGroupFinderTest, RingsOfThreeAndAcetalCarbons) {
    struct Case {
        const char* what;
        std::vector<const wchar_t*> symbols;
        std::vector<BondSpec> bonds;
        std::vector<GroupSpec> groups;
    };
    const std::vector<Case> cases = {
        {"propylene oxide",
         {L"C", L"C", L"O", L"C"},
         {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}, {2, 4, 1}},
         {{{0, 1, 2}, {3}, L"CC1CO1", L"epoxide"}}},
        {"methylaziridine",
         {L"C", L"C", L"N", L"C"},
         {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}, {2, 4, 1}},
         {{{0, 1, 2}, {3}, L"CC1CN1", L"aziridine"}}},
        {"thiirane",
         {L"C", L"C", L"S"},
         {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}},
         {{{0, 1, 2}, {}, L"C1CS1", L""}}},
        {"cyclopropane: no group", {L"C", L"C", L"C"}, {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}}, {}},
        {"oxetane: only the oxygen",
         {L"C", L"C", L"C", L"O"},
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 1, 1}},
         {{{3}, {0, 2}, L"COC", L"ether"}}},
        {"2,2-dimethoxypropane",
         {L"C", L"O", L"C", L"O", L"C", L"C", L"C"},
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {3, 6, 1}, {3, 7, 1}},
         {{{1, 2, 3}, {0, 4, 5, 6}, L"COC(C)(C)OC", L"acetal"}}},
        {"aminal of two amines",
         {L"N", L"C", L"N"},
         {{1, 2, 1}, {2, 3, 1}},
         {{{0, 1, 2}, {}, L"NCN", L""}}},
        // An O, N or S with a double bond does not make an acetal carbon: here the carbon
        // between an ether oxygen and an imine nitrogen stays unmarked, the environment of both.
        {"N-(methoxymethyl)imine",
         {L"C", L"O", L"C", L"N", L"C"},
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 2}},
         {{{1}, {0, 2}, L"COC", L"ether"}, {{3, 4}, {2}, L"CN=C", L""}}},
        {"one oxygen is not enough",
         {L"C", L"O", L"C", L"C"},
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}},
         {{{1}, {0, 2}, L"COC", L"ether"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMolecule molecule = Parsed(Symbols(c.symbols), c.bonds);
        ExpectGroups(FindFunctionalGroups(molecule), c.groups);
    }
}

// Each named example of named_groups.sdf: the group holding its first atom gets the name the
// example was written for.
TEST(FunctionalGroupFinderTest, CommonGroupsGetTheirNames) {
    const std::string text = ReadDataFile("named_groups.sdf");
    auto field = [](const std::string& record, const std::string& name) {
        std::size_t at = record.find("> <" + name + ">\n");
        if (at == std::string::npos) {
            return std::string();
        }
        at = record.find('\n', at) + 1;
        return record.substr(at, record.find('\n', at) - at);
    };
    std::map<std::string, int> names;
    std::size_t start = 0;
    for (std::size_t end = text.find("$$$$\n"); end != std::string::npos;
         start = end + 5, end = text.find("$$$$\n", start)) {
        const std::string record = text.substr(start, end - start);
        const std::string molfile = record.substr(0, record.find("M  END") + 7);
        SCOPED_TRACE(record.substr(0, record.find('\n')));
        CMolecule molecule;
        molecule.ParseLines(CString(WidenFromCodePage(molfile)));
        const auto groups = FindFunctionalGroups(
            molecule, FlagsAt(IndexList(field(record, "aromatic_atoms")), molecule.GetNumAtoms()),
            FlagsAt(IndexList(field(record, "aromatic_bonds")), molecule.GetNumBonds()));
        const auto first = std::find_if(groups.begin(), groups.end(), [](const auto& g) {
            return !g.atoms.empty() && g.atoms.front() == 0;
        });
        ASSERT_NE(first, groups.end());
        const std::string expected = field(record, "group_name");
        EXPECT_EQ(first->name.Std(), WidenFromCodePage(expected)) << first->type.Std().size();
        EXPECT_EQ(FunctionalGroupName(first->type).Std(), first->name.Std());
        ++names[expected];
    }
    EXPECT_GE(names.size(), 40u);
    EXPECT_EQ(FunctionalGroupName(CString(L"no such type")).Std(), L"");
    EXPECT_EQ(FunctionalGroupName(CString()).Std(), L"");
}

// Bonds to atoms outside the list, bonds of an atom to itself, flags of the wrong length,
// symbols of no element, explicit hydrogens and a group larger than the canonical ranking takes.
TEST(FunctionalGroupFinderTest, OddInputIsHandled) {
    CMolecule empty;
    EXPECT_TRUE(FindFunctionalGroups(empty).empty());
    EXPECT_TRUE(FindFunctionalGroups(empty, {true, true}, {true}).empty());

    // Methanol with an explicit H on O, a pseudo atom R on the carbon, a bond to atom 9 and a
    // bond of the oxygen to itself.
    CMolecule odd = Parsed(Symbols({L"C", L"O", L"H", L"R"}),
                           {{1, 2, 1}, {2, 3, 1}, {1, 4, 1}, {2, 9, 2}, {2, 2, 2}, {0, 1, 3}});
    ExpectGroups(FindFunctionalGroups(odd, {false, false, true}, {}),
                 {{{1}, {0}, L"CO", L"alcohol"}});
    ExpectGroups(
        FindFunctionalGroups(odd, std::vector<bool>(50, false), std::vector<bool>(50, false)),
        {{{1}, {0}, L"CO", L"alcohol"}});

    // A polyene of 301 carbons is one group; its text is written in atom order, in full.
    std::vector<const wchar_t*> symbols(301, L"C");
    std::vector<BondSpec> chain;
    for (int i = 1; i < 301; ++i) {
        chain.push_back({i, i + 1, i % 2 == 1 ? 2 : 1});
    }
    CMolecule polyene = Parsed(Symbols(symbols), chain);
    const auto groups = FindFunctionalGroups(polyene);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].atoms.size(), 300u);  // the last carbon has only a single bond
    EXPECT_EQ(groups[0].environment, std::vector<int>{300});
    EXPECT_EQ(std::count(groups[0].type.Std().begin(), groups[0].type.Std().end(), L'C'), 301);
    EXPECT_EQ(std::count(groups[0].type.Std().begin(), groups[0].type.Std().end(), L'='), 150);
}

}  // namespace
}  // namespace molstruct::testing
