/*
 * Checks the way from molecule tables to InChI texts and keys and the way back, including what
 * happens when the InChI library refuses a molecule, crashes or does not answer. Small tables
 * built by hand have their results written out in the tests, while the records of the shared SD
 * files feed the comparison with a peer toolkit, the round trip and the thread test. WithoutStereo
 * is the common measure where only stereo may differ. The calls go through a worker process, so
 * the last tests replace its program in a fresh process to see each failure as the caller does.
 */
#include "molstruct/io/inchi.h"
#include "molstruct/io/inchi_molecule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "molstruct/io/molecule_table_of.h"
#include "molstruct/io/sd_file.h"
#include "support/sd_records.h"

namespace molstruct::io {
namespace {

// A hydrogens of -1 leaves the count unstated and the missing ones are filled in, so Atom("C") at
// the end of a chain becomes CH3. A count of 0 or more is taken as it stands: Atom("C", 0, 0, 3)
// alone gives CH3, not CH4. A massNumber of 0 states no isotope.
TableAtom Atom(const std::string& symbol, int charge = 0, int massNumber = 0, int hydrogens = -1) {
    TableAtom atom;
    atom.symbol = symbol;
    atom.charge = charge;
    atom.massNumber = massNumber;
    atom.hydrogens = hydrogens;
    return atom;
}

// The chain C-C-O with single bonds. A bond is two atom indices counted from 0 and then its type.
// No hydrogens are stated, so the formula C2H6O depends on their being filled in.
MoleculeTable Ethanol() {
    MoleculeTable table;
    table.atoms = {Atom("C"), Atom("C"), Atom("O")};
    table.bonds = {{0, 1, 1}, {1, 2, 1}};
    return table;
}

// The InChI without its stereo layers (/b, /t, /m, /s, in the main and the isotopic layer).
std::string WithoutStereo(const std::string& inchi) {
    std::string out;
    std::size_t start = 0;
    // Each piece runs from one slash up to the next and keeps its leading slash, so the kept
    // pieces join into a valid text again. The search starts at start + 1 because start already
    // stands on a slash; from start itself the piece would be empty and the loop would not end.
    // "InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3+" loses only "/b4-3+".
    while (start < inchi.size()) {
        std::size_t end = inchi.find('/', start + 1);
        if (end == std::string::npos) {
            end = inchi.size();
        }
        const std::string layer = inchi.substr(start, end - start);
        // The size test keeps a lone "/" from being read past its end. The letters are lower case,
        // so a formula such as "/BrH" is not taken for a stereo layer.
        const bool stereo = layer.size() >= 2 && layer[0] == '/' &&
                            std::string("btms").find(layer[1]) != std::string::npos;
        if (!stereo) {
            out += layer;
        }
        start = end;
    }
    return out;
}

// An inchi of "-" keeps the record out of the peer comparison.
struct Expected {
    std::string inchi;
    std::string key;
};

// tests/data/inchi_expected.tsv by file and record number.
std::map<std::pair<std::string, int>, Expected> ExpectedValues() {
    std::ifstream in(testing::DataPath("inchi_expected.tsv"));
    std::map<std::pair<std::string, int>, Expected> values;
    std::string line;
    // The first line holds the column names and is dropped.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string file, number, inchi, key;
        std::getline(fields, file, '\t');
        std::getline(fields, number, '\t');
        std::getline(fields, inchi, '\t');
        std::getline(fields, key, '\t');
        // A number column that is not numeric makes stoi throw and so fails the test that asked
        // for the values. A file and number given twice keep the later line.
        values[{file, std::stoi(number)}] = {inchi, key};
    }
    return values;
}

// One record in both forms that InchiOf accepts: the peer comparison passes the molecule, the
// round trip and the thread test pass the table.
struct Record {
    std::string file;
    int number = 0;
    MoleculeTable table;
    CMolecule molecule;
};

// The valid records of the SD files the expected values cover, as tables with their wedges.
std::vector<Record> SharedRecords() {
    const std::vector<std::string> files = {"inchi_stereo_cases.sdf",    "bzr.sdf",
                                            "ertl_examples.sdf",         "hydrogen_mass_cases.sdf",
                                            "named_groups.sdf",          "pubchem.200.sdf",
                                            "ring_systems.sdf",          "v3000_records_v2000.sdf",
                                            "charged_aromatic_rings.sdf"};
    std::vector<Record> records;
    for (const std::string& file : files) {
        SdFile sd(testing::DataPath(file));
        SdFileRecord record;
        while (sd.Next(record)) {
            if (!record.valid) {
                continue;
            }
            // The number is the one the reader gave, not the position in this vector, so leaving
            // out an invalid record does not shift the lookup in the expected values.
            records.push_back(
                {file, record.number, MoleculeTableOf(record.molecule), record.molecule});
        }
    }
    return records;
}

TEST(InchiOf, SmallTablesGiveTheirStandardInchiAndKey) {
    MoleculeTable methyl;
    methyl.atoms = {Atom("C", 0, 0, 3)};
    MoleculeTable labelled = Ethanol();
    // Mass numbers come out as differences from the element's usual one: 13 on carbon is 13 - 12,
    // written 1+1, and 37 on chlorine is 37 - 35, written 2+2.
    labelled.atoms = {Atom("C", 0, 13), Atom("Cl", 0, 37)};
    labelled.bonds = {{0, 1, 1}};
    MoleculeTable acetate;
    // The charged oxygen is expected as the neutral acid C2H4O2 less one proton, /p-1, with the
    // remaining hydrogen shared between atoms 3 and 4.
    acetate.atoms = {Atom("C"), Atom("C"), Atom("O"), Atom("O", -1)};
    acetate.bonds = {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}};
    MoleculeTable deuteromethane;
    // The stated mass 3 wins over the symbol D, so the result names tritium, i1T. The atom is also
    // folded into the carbon's hydrogens: the formula is CH4, with no second heavy atom.
    deuteromethane.atoms = {Atom("C"), Atom("D", 0, 3)};
    deuteromethane.bonds = {{0, 1, 1}};
    const struct {
        const char* name;
        MoleculeTable table;
        const char* inchi;
    } cases[] = {
        {"implicit hydrogens", Ethanol(), "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3"},
        {"stated hydrogens", methyl, "InChI=1S/CH3/h1H3"},
        {"isotopes", labelled, "InChI=1S/CH3Cl/c1-2/h1H3/i1+1,2+2"},
        {"D of a stated mass", deuteromethane, "InChI=1S/CH4/h1H4/i1T"},
        {"charge", acetate, "InChI=1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)/p-1"},
    };
    for (const auto& c : cases) {
        const InchiResult result = InchiOf(c.table);
        EXPECT_EQ(result.error, "") << c.name;
        EXPECT_EQ(result.inchi, c.inchi) << c.name;
        // A key is 14 + 1 + 10 + 1 + 1 characters: two hash blocks and a final letter, joined by
        // hyphens.
        EXPECT_EQ(result.key.size(), 27u) << c.name;
    }
    EXPECT_EQ(InchiOf(Ethanol()).key, "LFQSCWFLJHTTHZ-UHFFFAOYSA-N");
}

TEST(InchiOf, PassesTheLibrarysWarningsOn) {
    MoleculeTable carbon;
    carbon.atoms = {Atom("C", 0, 0, 5)};  // five hydrogens on a neutral carbon
    const InchiResult result = InchiOf(carbon);
    ASSERT_EQ(result.error, "");
    // This must stop the test when it fails, because front() of an empty vector is undefined.
    ASSERT_FALSE(result.warnings.empty());
    EXPECT_NE(result.warnings.front().find("valence"), std::string::npos)
        << result.warnings.front();
}

TEST(InchiOf, RefusesTablesTheLibraryCannotTake) {
    MoleculeTable crowded;
    // One atom more than the 1023 allowed.
    crowded.atoms.assign(1024, Atom("C"));
    MoleculeTable hub;
    hub.atoms.assign(22, Atom("H"));
    hub.atoms[0] = Atom("C");
    // Atom 0 is the carbon and atoms 1 to 21 are bonded to it, which makes 21 bonds, one over the
    // limit of 20.
    for (int i = 1; i < 22; ++i) {
        hub.bonds.push_back({0, i, 1});
    }
    const auto with = [](std::vector<TableAtom> atoms, std::vector<TableBond> bonds) {
        MoleculeTable table;
        table.atoms = std::move(atoms);
        table.bonds = std::move(bonds);
        return table;
    };
    // Tables count atoms and bonds from 0, the messages from 1, so the bond at index 0 is "bond
    // 1". A repeated bond is found whichever atom comes first: {1, 0, 2} repeats {0, 1, 1}
    // although order and type differ.
    const struct {
        MoleculeTable table;
        const char* error;
    } cases[] = {
        {MoleculeTable{}, "the molecule has no atoms"},
        {crowded, "the molecule has more than 1023 atoms"},
        {with({Atom("C")}, {{0, 1, 1}}), "bond 1: joins an atom the molecule lacks"},
        {with({Atom("C")}, {{0, 0, 1}}), "bond 1: joins an atom to itself"},
        {with({Atom("C"), Atom("O")}, {{0, 1, 1}, {1, 0, 2}}),
         "bond 2: joins the atoms of an earlier bond again"},
        {with({Atom("C"), Atom("O")}, {{0, 1, 7}}), "bond 1: bond type 7 is unknown"},
        {with({Atom("Carbon")}, {}), "atom 1: the symbol \"Carbon\" is no element"},
        {with({Atom("")}, {}), "atom 1: the symbol \"\" is no element"},
        {with({Atom("C", 300)}, {}), "atom 1: charge 300 is out of range"},
        {with({Atom("C", 0, 40000)}, {}), "atom 1: mass number 40000 is out of range"},
        {with({Atom("C", 0, 0, -2)}, {}), "atom 1: hydrogen count -2 is out of range"},
    };
    for (const auto& c : cases) {
        const InchiResult result = InchiOf(c.table);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.inchi, "");
    }
    // An unknown element and an atom of more than 20 bonds are the library's to refuse; a proton
    // of mass 232 beside a carbon of charge -4 crashes it.
    const MoleculeTable crashing = with({Atom("H", 1, 232, 0), Atom("C", -4)}, {});
    // Only the presence of an error and the lack of an InChI are asserted for these; the exact
    // text after a crash is asserted in GoesOnAfterTheLibraryCrashed.
    for (const MoleculeTable& table : {with({Atom("Xx")}, {}), hub, crashing}) {
        const InchiResult refused = InchiOf(table);
        EXPECT_NE(refused.error, "");
        EXPECT_EQ(refused.inchi, "");
    }
}

// Both sides call the same library on the same molfiles; a difference is ours. The molecule
// is given as the command line and Python give it, hydrogens counted as in its formula.
TEST(InchiOf, AgreesWithAPeerToolkitOnTheSharedSdFiles) {
    const auto expected = ExpectedValues();
    int compared = 0;
    int equal = 0;
    int stereoOnly = 0;
    for (Record& record : SharedRecords()) {
        const auto found = expected.find({record.file, record.number});
        // Records without an expected value do not count as compared, so they neither help nor
        // hurt the share of equal ones.
        if (found == expected.end() || found->second.inchi == "-") {
            continue;
        }
        ++compared;
        const InchiResult ours = InchiOf(record.molecule);
        if (ours.inchi == found->second.inchi && ours.key == found->second.key) {
            ++equal;
            continue;
        }
        // Stereo given by wedges alone must come out exactly.
        EXPECT_NE(record.file, "inchi_stereo_cases.sdf") << "record " << record.number;
        // Tells a difference in stereo from one in formula, connections, hydrogens or charge. It
        // is only counted and printed; the record still counts as unequal in the limit at the end.
        const bool sameWithoutStereo =
            WithoutStereo(ours.inchi) == WithoutStereo(found->second.inchi);
        stereoOnly += sameWithoutStereo ? 1 : 0;
        std::cout << record.file << " #" << record.number << (sameWithoutStereo ? " (stereo)" : "")
                  << "\n  ours:  " << ours.inchi << ours.error
                  << "\n  peer:  " << found->second.inchi << "\n";
    }
    std::cout << equal << " of " << compared << " equal; " << stereoOnly
              << " differ only in stereo\n";
    // Without this a run that compared nothing would pass the next check, as 0 >= 0.
    ASSERT_GT(compared, 500);
    // At least 99.5 percent must be equal, in whole numbers to avoid rounding: of 600 compared,
    // 597 are enough (597000 >= 597000) and 596 are too few.
    EXPECT_GE(equal * 1000, compared * 995);
}

// InChI -> table -> InChI gives the InChI back, less the stereo the table cannot hold.
TEST(MoleculeTableOfInchi, ReadsBackWhatInchiOfWrote) {
    int compared = 0;
    for (const Record& record : SharedRecords()) {
        const InchiResult first = InchiOf(record.table);
        // A record that InchiOf refuses has no text to read back. The count after the loop makes
        // sure that not too many drop out this way.
        if (!first.error.empty()) {
            continue;
        }
        const InchiTable read = MoleculeTableOfInchi(first.inchi);
        ASSERT_EQ(read.error, "") << record.file << " #" << record.number << " " << first.inchi;
        EXPECT_FALSE(read.table.hasCoordinates);
        const InchiResult again = InchiOf(read.table);
        // The second InChI is compared with the first one stripped, not stripped itself, so a
        // stereo layer appearing in it would fail the test.
        EXPECT_EQ(again.inchi, WithoutStereo(first.inchi)) << record.file << " #" << record.number;
        ++compared;
    }
    EXPECT_GT(compared, 500);
}

TEST(MoleculeTableOfInchi, KeepsChargesIsotopesAndHydrogens) {
    // The spaces in front and the newline behind are there on purpose: blanks around the text must
    // not make it an error.
    const InchiTable read = MoleculeTableOfInchi("  InChI=1S/CH3Cl/c1-2/h1H3/i1D,2+2\n");
    ASSERT_EQ(read.error, "");
    // The deuterium becomes an atom of its own, so the three hydrogens of the carbon split into 2
    // in its count and one bonded H of mass 2. With the chlorine that makes 3 atoms and 2 bonds. A
    // wrong size must end the test here, as the lines below index the atoms.
    ASSERT_EQ(read.table.atoms.size(), 3u);  // C, Cl and the deuterium
    EXPECT_EQ(read.table.atoms[0].symbol, "C");
    EXPECT_EQ(read.table.atoms[0].hydrogens, 2);
    EXPECT_EQ(read.table.atoms[1].symbol, "Cl");
    EXPECT_EQ(read.table.atoms[1].massNumber, 37);
    EXPECT_EQ(read.table.atoms[2].symbol, "H");
    EXPECT_EQ(read.table.atoms[2].massNumber, 2);
    EXPECT_EQ(read.table.bonds.size(), 2u);

    const InchiTable anion = MoleculeTableOfInchi("InChI=1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)/p-1");
    ASSERT_EQ(anion.error, "");
    // The hydrogen is shared between two oxygens in the text, so the test does not say which one
    // carries the charge and checks only that the sum is -1.
    int charge = 0;
    for (const TableAtom& atom : anion.table.atoms) {
        charge += atom.charge;
    }
    EXPECT_EQ(charge, -1);
}

TEST(MoleculeTableOfInchi, SaysWhenStereoIsDropped) {
    const InchiTable butene = MoleculeTableOfInchi("InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3+");
    ASSERT_EQ(butene.error, "");
    // The stereo warning is looked for in the last place, and back() needs at least one warning.
    ASSERT_FALSE(butene.warnings.empty());
    EXPECT_NE(butene.warnings.back().find("stereo"), std::string::npos);
}

TEST(MoleculeTableOfInchi, BadTextsGiveErrors) {
    // The text with a zero byte is built with its length, 18, because a plain literal would end at
    // that byte and lose the "H4". The one filled with nines is 10 characters over
    // kMaxInchiLength, the length of "InChI=1S/C" in front of them.
    const std::string texts[] = {
        "",
        "CCO",
        "InChI=",
        "InChI=1S/",
        "InChI=1S//",
        "InChI=2S/C2H6O/c1-2-3/h3H,2H2,1H3",
        "InChI=1S/C2H6O/c1-2-9/h3H,2H2,1H3",
        "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3/q+1/p-2/z",
        "InChI=1S/Qq/h",
        std::string("InChI=1S/CH4/h1\0H4", 18),
        "InChI=1S/C" + std::string(kMaxInchiLength, '9'),
        // more components in a layer than in the formula
        "InChI=1S/C16H10F3N3O3/"
        "c17-16(18,19)12-4-2-1-3-10(12)15-11-7-9(22(24)25)5-6-13(11)21-14(23)8-20;15/"
        "h1-7H,8H2,(H,22,23)",
        "InChI=1S/C2H6O/c1-2-3;4/h3H,2H2,1H3",
        "InChI=1S/C2H6O/c2*1-2-3/h3H,2H2,1H3",
        "InChI=1S/C2H6O/c1-2-3/h3H;2H2;1H3",
        "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3/t2-;3+",
        // malformed formulas, layers and characters
        "InChI=1S/c2H6O/c1-2-3",
        "InChI=1S/C2H6O./c1-2-3",
        "InChI=1S/0C2H6O/c1-2-3",
        "InChI=1S/C2H6O/x1-2-3",
        "InChI=1S/C2H6O/c1 -2-3",
        "InChI=1S/C2H6O/c1-2-3\xc3\xa9",
        "InChI=1S/C16H10F3N3999999999O3/"
        "c17-16(18,19)12-4-2-1-3-10(12)15-11-7-9(22(24)25)5-6-13(11)21-14(23)8-20-15",
    };
    for (const std::string& text : texts) {
        const InchiTable read = MoleculeTableOfInchi(text);
        EXPECT_NE(read.error, "") << text.substr(0, 60);
        // A failed read must not leave part of a table behind. The messages show 60 characters, as
        // one of the texts is longer than the allowed length.
        EXPECT_TRUE(read.table.atoms.empty()) << text.substr(0, 60);
    }
}

// The library is called from many threads at once through one lock: the answers stay the same.
TEST(InchiOf, GivesTheSameAnswersOnSeveralThreads) {
    const std::vector<Record> records = SharedRecords();
    // Each answer: the InChI and the number of atoms read back from it.
    const auto answersOf = [&records] {
        std::vector<std::pair<std::string, std::size_t>> answers;
        for (const Record& record : records) {
            const std::string inchi = InchiOf(record.table).inchi;
            // A record that InchiOf refuses gives an empty text, which reads back as 0 atoms, so
            // refusals are compared between the threads as well.
            answers.emplace_back(inchi, MoleculeTableOfInchi(inchi).table.atoms.size());
        }
        return answers;
    };
    const auto serial = answersOf();
    // Sized before the threads start, so no element moves while a thread holds a reference to it.
    // Each thread writes only its own element, and the records are only read, so the test itself
    // needs no lock.
    std::vector<std::vector<std::pair<std::string, std::size_t>>> parallel(4);
    std::vector<std::thread> threads;
    for (auto& answers : parallel) {
        threads.emplace_back([&answers, &answersOf] { answers = answersOf(); });
    }
    // All threads must have ended before their answers are read below.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& answers : parallel) {
        EXPECT_TRUE(answers == serial);
    }
}

// A crash of the library ends the worker that called it: the molecule gets an error, and the
// next call has a new worker.
TEST(InchiOf, GoesOnAfterTheLibraryCrashed) {
    MoleculeTable crashing;
    crashing.atoms = {Atom("H", 1, 232, 0), Atom("C", -4)};
    // The second round shows that the worker started after a crash can itself crash and be
    // replaced. After each crash both directions are tried, writing an InChI and reading one.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(InchiOf(crashing).error, "the InChI library failed on the molecule");
        EXPECT_EQ(InchiOf(Ethanol()).inchi, "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3");
        EXPECT_EQ(MoleculeTableOfInchi("InChI=1S/CH4/h1H4").table.atoms.size(), 1u);
    }
}

// A table too large for a request is refused before it reaches the worker.
TEST(InchiOf, RefusesATableTooLargeToSend) {
    MoleculeTable table = Ethanol();
    // The same bond 600000 times would also be refused as a repeated bond; the expected error
    // shows that the size is what counts first.
    table.bonds.assign(600000, {0, 1, 1});
    EXPECT_EQ(InchiOf(table).error,
              "the InChI library was given or gave a text too large to take on the molecule");
}

// What the caller sees of a worker that is missing, ends at once, answers nonsense or never
// answers. Each case runs in a fresh process, whose worker is the program named.
TEST(InchiWorkerFailures, GiveErrors) {
    // In this style the death test starts the test program anew for each case, so no worker
    // started by an earlier test is in use when the variable is set.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first two cannot be executed at all. Then true exits without answering, cat sends the
    // request back as its answer, and tail prints nothing until its input ends, which runs into
    // the time limit of 5 s.
    const struct {
        const char* program;
        const char* error;
    } cases[] = {
        {"/nonexistent/molstruct-inchi",
         "the InChI worker /nonexistent/molstruct-inchi cannot be started: "
         "/nonexistent/molstruct-inchi: No such file or directory"},
        {"/dev/null", "the InChI worker /dev/null cannot be started: /dev/null: Permission denied"},
        {"/bin/true", "the InChI library failed on the molecule"},
        {"/bin/cat", "the InChI library gave a malformed answer"},
        {"/usr/bin/tail", "the InChI library did not answer in 5 s on the molecule"},
    };
    for (const auto& c : cases) {
        // The child prints the error to stderr, where the matcher looks for it. The brackets mark
        // its two ends, so a longer message that merely contains the expected one does not pass.
        // The variable is set in the child only and does not reach the other tests.
        EXPECT_EXIT(
            {
                ::setenv("MOLSTRUCT_INCHI_WORKER", c.program, 1);
                std::cerr << "[" << InchiOf(Ethanol()).error << "]";
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), ::testing::HasSubstr(std::string("[") + c.error + "]"))
            << c.program;
    }
}

}  // namespace
}  // namespace molstruct::io
