#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/chemistry/atom_fields.h"
#include "molstruct/model/molecule.h"
#include "molstruct/model/molfile_lines.h"
#include "support/molfile_builder.h"
#include "support/private_access.h"
#include "support/recording_sink.h"
#include "support/test_data.h"

namespace molstruct {
namespace {

using M = MoleculeInspector;
using testing::AtomSpec;
using testing::BondSpec;
using testing::Molfile;
using testing::ReadDataText;
using testing::RecordingSink;

std::wstring TwoAtoms(const std::wstring& newline = L"\r\n") {
    return Molfile({{0, 0, L"C"}, {1.5, 0, L"O"}}, {{1, 2, 1}}, {}, newline);
}

void ExpectRejected(CMolecule& m) {
    EXPECT_EQ(m.GetNumAtoms(), 0);
    EXPECT_EQ(m.GetMolfileString(), CString());
}

TEST(ParseTest, MinimalCrlfMolfile) {
    RecordingSink sink;
    CMolecule m;
    const CString text(TwoAtoms());
    m.ParseLines(text);
    ASSERT_EQ(m.GetNumAtoms(), 2);
    EXPECT_EQ(m.GetNumBonds(), 1);
    EXPECT_EQ(m.GetAtomAt(0).GetUserNumber(), 1);
    EXPECT_EQ(m.GetAtomAt(1).GetUserNumber(), 2);
    EXPECT_EQ(m.GetAtomAt(1).GetId(), CString(L"O"));
    EXPECT_EQ(m.GetBondAt(0).GetAtom2(), 2);
    EXPECT_EQ(m.GetMolfileString(), text);
    EXPECT_TRUE(sink.Texts().empty());
}

TEST(ParseTest, ParseResetsStateButKeepsMethods) {
    CMolecule m;
    M::MethodNames(m)[3] = CString(L"kept");
    m.SetCurrentMethod(3);
    m.SetMapMode(1);
    m.SetShowAllGroups(true);
    M::NumSelectedAtoms(m) = 2;
    m.ParseLines(CString(TwoAtoms()));
    m.ParseLines(CString(TwoAtoms(L"\n")));
    EXPECT_EQ(m.GetNumAtoms(), 2);
    EXPECT_EQ(m.GetCurrentMethod(), -1);
    EXPECT_EQ(m.GetMapMode(), 3);
    EXPECT_FALSE(m.IsShowingAllGroups());
    EXPECT_EQ(m.GetNumSelectedAtoms(), 0);
    EXPECT_EQ(M::MethodNames(m).GetCount(), 1);
}

TEST(ParseTest, WhichTextsAreMolfiles) {
    struct Case {
        std::wstring text;
        bool valid;
        const char* what;
    };
    const std::wstring base = TwoAtoms(L"\n");
    const std::wstring noEnd = base.substr(0, base.rfind(L"M  END"));
    const Case cases[] = {
        {base, true, "plain line feeds"},
        {L"\n\n\n" + base.substr(base.find(L"\n\n") + 2), true, "empty header lines"},
        {base + L"\n   \n\n", true, "blank lines after the end line"},
        {base + L"x\n", false, "a letter after the end line"},
        {noEnd + L"m  end\n", true, "lower case end line"},
        {noEnd + L" M E N D trailing\n", true, "blanks inside the end line"},
        {noEnd + L"M  EN\n", false, "a short end line"},
        {base + L"\r", false, "a carriage return after the end line"},
        {noEnd, false, "no end line"},
        {L"M  END", false, "a single line"},
        {L"", false, "empty text"},
        {L"a\nb\nM  END\n", false, "three lines"},
    };
    for (const Case& c : cases) {
        CMolecule m;
        m.ParseLines(CString(c.text));
        EXPECT_EQ(m.GetNumAtoms(), c.valid ? 2 : 0) << c.what;
        EXPECT_EQ(m.GetMolfileString().IsEmpty(), !c.valid) << c.what;
    }
}

TEST(ParseTest, RejectionAfterAValidParseEmptiesTheMolecule) {
    CMolecule m;
    m.ParseLines(CString(TwoAtoms()));
    m.ParseLines(CString(TwoAtoms() + L"x"));
    ExpectRejected(m);
    EXPECT_EQ(m.GetNumBonds(), 0);
    // The molfile object keeps the rejected text.
    EXPECT_EQ(M::File(m).GetSubString(1, 1, 4), CString(L"test"));
}

TEST(ParseTest, ZeroOrNegativeAtomCountsAreRejected) {
    for (const wchar_t* counts : {L"  0  3", L"-12  3", L"abc  3"}) {
        CMolecule m;
        m.ParseLines(CString(L"h\n\n\n" + std::wstring(counts) + L"\nM  CHG  1   1   1\nM  END\n"));
        ExpectRejected(m);
        ASSERT_EQ(m.GetNumBonds(), 3) << counts;
        EXPECT_EQ(m.GetBondAt(2).GetAtom1(), -1);
        EXPECT_EQ(m.GetBondAt(2).GetOrder(), 1);
    }
}

TEST(ParseTest, ShortCountsLines) {
    CMolecule m;
    EXPECT_EQ(M::ParseNumAtoms(m, CString(L"")), 0);
    EXPECT_EQ(M::ParseNumAtoms(m, CString(L" 2")), 2);
    EXPECT_EQ(M::ParseNumBonds(m, CString(L" 2")), 0);
    EXPECT_EQ(M::ParseNumBonds(m, CString(L"  2 1")), 1);
    EXPECT_EQ(M::ParseNumAtoms(m, CString(L"12345")), 123);
    EXPECT_EQ(M::ParseNumBonds(m, CString(L"12345")), 45);
    // A one-atom molfile whose counts line holds only the atom count.
    m.ParseLines(CString(L"\n\n\n  1\n" + testing::AtomLine(AtomSpec{}) + L"\nM  END"));
    EXPECT_EQ(m.GetNumAtoms(), 1);
    EXPECT_EQ(m.GetNumBonds(), 0);
}

// Any charge or radical line supersedes every atom-line charge; an isotope line does not.
TEST(ParseTest, PropertyLinesSupersedeAtomLineCharges) {
    struct Case {
        std::vector<std::wstring> properties;
        std::vector<int> charges;
        std::vector<int> radicals;
    };
    const Case cases[] = {
        {{}, {1, 1, 1}, {0, 0, 0}},
        {{L"M  ISO  1   1  13"}, {1, 1, 1}, {0, 0, 0}},
        {{L"M  RAD  1   2   2"}, {0, 0, 0}, {0, 2, 0}},
        {{L"M  CHG  1   3  -1"}, {0, 0, -1}, {0, 0, 0}},
        // A charge entry sets the charge of a radical atom in either order of the lines.
        {{L"M  RAD  2   2   2   3   2", L"M  CHG  1   3  -1"}, {0, 0, -1}, {0, 2, 2}},
        {{L"M  CHG  1   3  -1", L"M  RAD  2   2   2   3   2"}, {0, 0, -1}, {0, 2, 2}},
    };
    const std::vector<AtomSpec> atoms = {{0, 0, L"C", 3}, {1, 0, L"C", 3}, {2, 0, L"C", 3}};
    for (const Case& c : cases) {
        CMolecule m;
        m.ParseLines(CString(Molfile(atoms, {}, c.properties)));
        ASSERT_EQ(m.GetNumAtoms(), 3);
        for (int i = 0; i < 3; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(AtomInspector::Charge(m.GetAtomAt(i)), c.charges[at])
                << "atom " << i << " after " << c.properties.size() << " lines";
            EXPECT_EQ(AtomInspector::Radical(m.GetAtomAt(i)), c.radicals[at]) << "atom " << i;
        }
    }
}

// "M  CHG  n" followed by n entries of atom number and value.
std::wstring ChargeLine(const std::vector<std::pair<int, int>>& entries) {
    wchar_t field[16];
    std::swprintf(field, 16, L"M  CHG%3d", static_cast<int>(entries.size()));
    std::wstring line = field;
    for (const auto& [atom, charge] : entries) {
        std::swprintf(field, 16, L" %3d %3d", atom, charge);
        line += field;
    }
    return line;
}

// Every property line of the block is read, each as far as it holds entries and at most 8; lines
// outside the block and text that merely contains a tag are not.
TEST(ParseTest, PropertyLinesAreReadWhereTheBlockHoldsThem) {
    struct Case {
        const char* what;
        std::wstring text;
        std::vector<int> charges;
    };
    const std::vector<AtomSpec> atoms(10, AtomSpec{});
    std::vector<std::pair<int, int>> first8;
    for (int i = 1; i <= 8; ++i) {
        first8.emplace_back(i, i % 2 == 0 ? -1 : 1);
    }
    std::vector<std::pair<int, int>> nine = first8;
    nine.emplace_back(9, 2);
    std::wstring header = Molfile(atoms, {});
    header.replace(0, 4, L"M  CHG  1   1   3");
    const std::vector<int> none(10, 0);
    const Case cases[] = {
        {"ten charges on two lines",
         Molfile(atoms, {}, {ChargeLine(first8), ChargeLine({{9, 1}, {10, -2}})}),
         {1, -1, 1, -1, 1, -1, 1, -1, 1, -2}},
        {"a count above 8 reads 8",
         Molfile(atoms, {}, {ChargeLine(nine)}),
         {1, -1, 1, -1, 1, -1, 1, -1, 0, 0}},
        {"a count above the entries the line holds",
         Molfile(atoms, {}, {L"M  CHG  2   1   1", L"  2  -1"}),
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a tag in the header", header, none},
        {"a tag inside a line", Molfile(atoms, {}, {L"V    1 M  CHG  1   1   1"}), none},
        {"a line after the end line", Molfile(atoms, {}) + L"M  CHG  1   1   1\nM  END\n", none},
    };
    for (const Case& c : cases) {
        CMolecule m;
        m.ParseLines(CString(c.text));
        ASSERT_EQ(m.GetNumAtoms(), 10) << c.what;
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(AtomInspector::Charge(m.GetAtomAt(i)), c.charges[static_cast<std::size_t>(i)])
                << c.what << ", atom " << i + 1;
        }
    }
}

TEST(ParseTest, IsotopeLinesSetMassNumbers) {
    const std::vector<AtomSpec> atoms(10, AtomSpec{});
    CMolecule m;
    m.ParseLines(CString(
        Molfile(atoms, {},
                {L"M  ISO  8   1  13   2  13   3  13   4  13   5  13   6  13   7  13   8  13",
                 L"M  ISO  2   9  14  10  -3", L"M  ISO  1   1  12"})));
    ASSERT_EQ(m.GetNumAtoms(), 10);
    const int expected[] = {12, 13, 13, 13, 13, 13, 13, 13, 14, 0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(AtomInspector::MassNumber(m.GetAtomAt(i)), expected[i]) << "atom " << i + 1;
        EXPECT_EQ(AtomInspector::Charge(m.GetAtomAt(i)), 0);
    }
}

// The molfile object's own accessors still see the first line of each kind.
TEST(ParseTest, MolfileAccessorsSeeTheFirstLineOfEachKind) {
    const std::vector<AtomSpec> atoms(3, AtomSpec{});
    const CString text(Molfile(
        atoms, {},
        {L"M  CHG  1   1   2", L"M  RAD  1   2   3", L"M  RAD  1   3   1", L"M  CHG  1   2  -1"}));
    CMolecule copied;
    copied.ParseLines(text);
    CMolecule moved;
    CString handed = text;
    moved.ParseLines(std::move(handed));
    for (CMolecule* m : {&copied, &moved}) {
        ASSERT_EQ(m->GetNumAtoms(), 3);
        EXPECT_EQ(AtomInspector::Charge(m->GetAtomAt(0)), 2);
        EXPECT_EQ(AtomInspector::Radical(m->GetAtomAt(1)), 3);
        EXPECT_EQ(AtomInspector::Charge(m->GetAtomAt(1)), -1);
        EXPECT_EQ(AtomInspector::Radical(m->GetAtomAt(2)), 1);
        EXPECT_EQ(m->GetMolfileString(), text);
        EXPECT_EQ(M::File(*m).GetNumRadicals(), 1);
        EXPECT_EQ(M::File(*m).GetNumChargedAtoms(), 1);
        int value = 0;
        EXPECT_EQ(M::File(*m).GetMCHGInfo(1, &value), 1);
        EXPECT_EQ(value, 2);
    }
}

TEST(ParseTest, PropertyEntriesOutsideTheAtomListAreIgnored) {
    RecordingSink sink;
    CMolecule m;
    m.ParseLines(CString(Molfile(
        {{}, {}}, {}, {L"M  RAD  3   0   2   3   2-999   1", L"M  CHG  2   5   1   2   3"})));
    ASSERT_EQ(m.GetNumAtoms(), 2);
    EXPECT_EQ(AtomInspector::Radical(m.GetAtomAt(0)), 0);
    EXPECT_EQ(AtomInspector::Charge(m.GetAtomAt(1)), 3);
    EXPECT_TRUE(sink.Texts().empty());
}

// text with the two counts of its counts line replaced.
std::wstring WithCounts(std::wstring text, int atoms, int bonds) {
    std::size_t line = 0;
    for (int i = 0; i < 3; ++i) {
        line = text.find(L'\n', line) + 1;
    }
    text.replace(line, 6, testing::CountsLine(atoms, bonds).substr(0, 6));
    return text;
}

// The atom and bond lines that the counts line announces must all lie before the end line.
TEST(ParseTest, CountsMustFitBeforeTheEndLine) {
    struct Case {
        std::wstring text;
        int atoms;  // after the parse; 0 for a rejected text
        const char* what;
    };
    // Phenol: 7 atoms, 7 bonds.
    std::vector<AtomSpec> phenolAtoms(6, AtomSpec{});
    phenolAtoms.push_back(AtomSpec{0, 1, L"O"});
    std::vector<BondSpec> phenolBonds;
    for (int i = 1; i <= 6; ++i) {
        phenolBonds.push_back({i, i % 6 + 1, 4});
    }
    phenolBonds.push_back({1, 7, 1});
    const std::wstring phenol = Molfile(phenolAtoms, phenolBonds);
    const std::wstring withCharge = Molfile(phenolAtoms, phenolBonds, {L"M  CHG  1   7  -1"});
    const Case cases[] = {
        {phenol, 7, "lines exactly fill the space before the end line"},
        {phenol + L"\n  \n", 7, "blank lines after the end line"},
        {WithCounts(phenol, 9, 7), 0, "two atoms more: bond lines would read as atoms"},
        {WithCounts(phenol, 7, 8), 0, "one bond more: the end line would read as a bond"},
        {WithCounts(phenol, 8, 7), 0, "one atom more"},
        {WithCounts(phenol, 6, 8), 6, "one atom less, one bond more: a bond reads an atom line"},
        {WithCounts(withCharge, 7, 8), 7, "a property line before the end line is a line too"},
        {L"h\n\n\n999  0\nM  END\n", 0, "999 atoms and no atom line"},
        {L"h\n\n\n  1  0\nM  END\n", 0, "one atom and no atom line"},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        CMolecule m;
        m.ParseLines(CString(TwoAtoms()));
        m.ParseLines(CString(c.text));
        EXPECT_EQ(m.GetNumAtoms(), c.atoms) << c.what;
        EXPECT_EQ(m.GetMolfileString().IsEmpty(), c.atoms == 0) << c.what;
        if (c.atoms == 0) {
            EXPECT_EQ(m.GetNumBonds(), 0) << c.what;
        }
        EXPECT_TRUE(sink.Texts().empty()) << c.what;
    }
}

// Given as lines, a text whose counts promise too much is refused like one without end line:
// the lines are emptied and the molecule stays as it was.
TEST(ParseTest, LinesWhoseCountsPromiseTooMuchAreRefusedAsGiven) {
    CMolecule m;
    m.ParseLines(CString(TwoAtoms()));
    Array<CString> lines;
    for (const wchar_t* line : {L"h", L"", L"", L"  3  0", L"atom", L"atom", L"M  END"}) {
        lines.Add(CString(line));
    }
    EXPECT_TRUE(m.IsFileValid(lines));
    M::ParseLines(m, lines);
    EXPECT_EQ(lines.GetSize(), 0);
    EXPECT_EQ(m.GetNumAtoms(), 2);
    EXPECT_EQ(m.GetMolfileString(), CString());
}

// Thousands of lines around the end line: only the last line that is not blank decides.
TEST(ParseTest, EndLineBehindThousandsOfLines) {
    const std::wstring base = TwoAtoms(L"\n");
    const std::wstring body = base.substr(0, base.rfind(L"M  END"));
    const std::wstring blanks(5000, L'\n');
    std::wstring filler;
    for (int i = 0; i < 5000; ++i) {
        filler += L"filler\n";
    }
    const struct {
        std::wstring text;
        bool valid;
        const char* what;
    } cases[] = {
        {body + blanks + L"M  END\n", true, "blank lines before the end line"},
        {body + filler + L"M  END\n" + blanks, true, "lines before and blank lines after it"},
        {body + blanks + L"M  END\n" + blanks + L"x\n" + blanks, false, "a letter far behind it"},
        {body + filler, false, "no end line"},
        {base + blanks + std::wstring(300, L'x') + L"\nx\n", true, "a long line far behind it"},
    };
    for (const auto& c : cases) {
        CMolecule m;
        m.ParseLines(CString(c.text));
        EXPECT_EQ(m.GetNumAtoms(), c.valid ? 2 : 0) << c.what;
        EXPECT_EQ(m.GetMolfileString().IsEmpty(), !c.valid) << c.what;
    }
}

TEST(ParseTest, OverlongLineTruncatesTheText) {
    const std::wstring base = TwoAtoms(L"\n");
    CMolecule m;
    m.ParseLines(CString(L"header\n" + std::wstring(300, L'x') + L"\n" + base));
    ExpectRejected(m);
    // 255 characters are still a line.
    m.ParseLines(CString(base.substr(0, base.find(L'\n')) + std::wstring(250, L' ') +
                         base.substr(base.find(L'\n'))));
    EXPECT_EQ(m.GetNumAtoms(), 2);
}

TEST(ParseTest, SplitKeepsEmptyLinesAndNoFinalOne) {
    CMolecule m;
    Array<CString> lines;
    lines.Add(CString(L"a"));
    EXPECT_FALSE(m.IsFileValid(lines));
    for (const wchar_t* line : {L"b", L"c", L"  m e n d  ", L"   ", L""}) {
        lines.Add(CString(line));
    }
    EXPECT_TRUE(m.IsFileValid(lines));
    lines.Add(CString(L"\r"));
    EXPECT_FALSE(m.IsFileValid(lines));
    M::ParseLines(m, lines);
    EXPECT_EQ(lines.GetSize(), 0);
}

// What a parse leaves in the molecule, written out for comparison.
std::wstring Snapshot(const CMolecule& constMolecule) {
    CMolecule& m = const_cast<CMolecule&>(constMolecule);
    std::wstring text(m.GetMolfileString().View());
    for (int i = 0; i < m.GetNumAtoms(); ++i) {
        const Atom& atom = m.GetAtomAt(i);
        text += L"|" + std::wstring(atom.GetId().View()) + L" " + std::to_wstring(atom.GetX()) +
                L" " + std::to_wstring(atom.GetY()) + L" " + std::to_wstring(AtomCharge(atom)) +
                L" " + std::to_wstring(AtomRadical(atom)) + L" " +
                std::to_wstring(AtomMassNumber(atom)) + L" " +
                std::to_wstring(atom.GetNumHydrogens()) + L" " +
                std::to_wstring(atom.GetUserNumber());
    }
    for (int i = 0; i < m.GetNumBonds(); ++i) {
        const Bond& bond = m.GetBondAt(i);
        text += L"|" + std::to_wstring(bond.GetAtom1()) + L"-" + std::to_wstring(bond.GetAtom2()) +
                L":" + std::to_wstring(bond.GetOrder());
    }
    return text;
}

// Lines split once and handed to the parse give what the parse of the text gives, on texts
// where splitting has edges: line ends, a line too long, property lines, V3000, thousands of
// lines, no molfile at all.
TEST(ParseTest, LinesSplitOnceParseAsTheText) {
    const std::wstring charged = Molfile({{0, 0, L"N"}, {1.5, 0, L"O"}}, {{1, 2, 1}},
                                         {L"M  CHG  1   1   1", L"M  ISO  1   2  18"}, L"\n");
    std::wstring noFinalFeed = TwoAtoms(L"\n");
    noFinalFeed.pop_back();
    std::wstring thousands = TwoAtoms(L"\n");
    thousands.insert(thousands.find(L"M  END"), std::wstring(3000, L'\n'));
    const std::wstring v3000 =
        L"\n  test\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n"
        L"M  V30 COUNTS 2 1 0 0 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\n"
        L"M  V30 2 O 1.5 0 0 0 CHG=-1\nM  V30 END ATOM\nM  V30 BEGIN BOND\n"
        L"M  V30 1 2 1 2\nM  V30 END BOND\nM  V30 END CTAB\nM  END\n";
    const std::vector<std::pair<const char*, std::wstring>> texts = {
        {"crlf", TwoAtoms()},
        {"lf", TwoAtoms(L"\n")},
        {"no final line feed", noFinalFeed},
        {"charges and isotopes", charged},
        {"long line after the end", TwoAtoms(L"\n") + std::wstring(300, L'x') + L"\nmore\n"},
        {"long line before the counts",
         L"header\n" + std::wstring(300, L'x') + L"\n" + TwoAtoms(L"\n")},
        {"thousands of lines", thousands},
        {"v3000", v3000},
        {"real molecule", ReadDataText("pubchem_1352598.mol")},
        {"no molfile", L"just\nsome\ntext\n"},
        {"empty", L""},
    };
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        CMolecule whole;
        whole.ParseLines(CString(text));
        CString copy(text);
        std::vector<std::wstring_view> lines;
        SplitMolfileText(copy.View(), lines);
        CMolecule split;
        split.ParseLines(std::move(copy), lines);
        EXPECT_EQ(Snapshot(split), Snapshot(whole));
        // The same lines found in bytes that hold the text one to one.
        const std::string bytes(text.begin(), text.end());
        CString again(text);
        SplitMolfileText(again.View(), bytes, lines);
        CMolecule fromBytes;
        fromBytes.ParseLines(std::move(again), lines);
        EXPECT_EQ(Snapshot(fromBytes), Snapshot(whole));
    }
}

// The split stops at a line longer than a molfile line may be, and says so.
TEST(ParseTest, SplitStopsAtALongLine) {
    std::vector<std::wstring_view> lines;
    EXPECT_FALSE(SplitMolfileText(L"a\r\n\nb", lines));
    EXPECT_EQ(lines, (std::vector<std::wstring_view>{L"a\r", L"", L"b"}));
    const std::wstring longLine = L"a\n" + std::wstring(256, L'x') + L"\nc\n";
    EXPECT_TRUE(SplitMolfileText(longLine, lines));
    EXPECT_EQ(lines, (std::vector<std::wstring_view>{L"a"}));
    const std::wstring longest = L"a\n" + std::wstring(255, L'x') + L"\nc\n";
    EXPECT_FALSE(SplitMolfileText(longest, lines));
    EXPECT_EQ(lines.size(), 3u);
    const std::string longBytes(longLine.begin(), longLine.end());
    EXPECT_TRUE(SplitMolfileText(longLine, longBytes, lines));
    EXPECT_EQ(lines, (std::vector<std::wstring_view>{L"a"}));
}

TEST(ParseTest, SpecialCoordinatesParseWithoutFault) {
    // The C conversion's values for nan, inf and 1e308; layout and drawing positions stay defined.
    CMolecule m;
    std::wstring text = Molfile({{}, {}, {}}, {{1, 2, 1}});
    std::wstring lines[3] = {L"       nan       inf    0.0000 C ",
                             L"     1e308    -1e308    0.0000 C ",
                             L"      -inf       nan    0.0000 C "};
    std::size_t pos = 0;
    for (const std::wstring& line : lines) {
        pos = text.find(L"    0.0000    0.0000", pos);
        text.replace(pos, line.size(), line);
        pos += line.size();
    }
    m.ParseLines(CString(text));
    ASSERT_EQ(m.GetNumAtoms(), 3);
    EXPECT_TRUE(std::isnan(m.GetAtomAt(0).GetX()));
    EXPECT_EQ(m.GetAtomAt(1).GetX(), 1e308);
    M::SetBoundingRatio(m, CRect(0, 1000, 1000, 0));
    for (int i = 0; i < 3; ++i) {
        M::GetAtomCoords(m, i);
    }
    EXPECT_GE(M::Scale(m), 0.0);
}

TEST(ParseTest, RealMoleculeWithCharges) {
    CMolecule m;
    m.ParseLines(CString(ReadDataText("pubchem_1352598.mol")));
    ASSERT_EQ(m.GetNumAtoms(), 27);
    EXPECT_EQ(m.GetNumBonds(), 30);
    EXPECT_EQ(AtomInspector::Charge(m.GetAtomAt(4)), -1);  // nitro oxygen
    EXPECT_EQ(AtomInspector::Charge(m.GetAtomAt(6)), 1);   // nitro nitrogen
    EXPECT_EQ(m.GetAtomAt(4).GetNumHydrogens(), 0);
    EXPECT_EQ(m.GetAtomAt(6).GetNumHydrogens(), 0);
    EXPECT_EQ(m.GetAtomAt(16).GetNumHydrogens(), 3);  // methyl carbon
    EXPECT_EQ(m.GetBondAt(29).GetAtom1(), 25);
    EXPECT_EQ(m.GetBondAt(29).GetAtom2(), 27);
}

TEST(ParseTest, CompressedStringsRoundTrip) {
    RecordingSink sink;
    const CString text(ReadDataText("pubchem_1352598.mol"));
    CString crlf(text);
    crlf.Replace(L"\n", L"\r\n");
    CMolecule source;
    source.ParseLines(crlf);
    const CString compressed = source.GetCompressedMolfileString();
    EXPECT_EQ(compressed.Left(13), CString(L"@UYX<C51FBICF"));
    EXPECT_LT(compressed.GetLength(), crlf.GetLength());

    CMolecule restored;
    restored.ParseCompressedString(compressed);
    EXPECT_EQ(restored.GetMolfileString(), crlf);
    ASSERT_EQ(restored.GetNumAtoms(), source.GetNumAtoms());
    ASSERT_EQ(restored.GetNumBonds(), source.GetNumBonds());
    for (int i = 0; i < source.GetNumAtoms(); ++i) {
        EXPECT_EQ(restored.GetAtomAt(i).GetX(), source.GetAtomAt(i).GetX());
        EXPECT_EQ(restored.GetAtomAt(i).GetId(), source.GetAtomAt(i).GetId());
        EXPECT_EQ(restored.GetAtomAt(i).GetNumHydrogens(), source.GetAtomAt(i).GetNumHydrogens());
    }
    for (int i = 0; i < source.GetNumBonds(); ++i) {
        EXPECT_EQ(restored.GetBondAt(i).GetOrder(), source.GetBondAt(i).GetOrder());
    }
    // Plain text goes through ParseCompressedString unchanged.
    CMolecule plain;
    plain.ParseCompressedString(text);
    EXPECT_EQ(plain.GetNumAtoms(), 27);
    EXPECT_EQ(plain.GetMolfileString(), text);
    EXPECT_TRUE(sink.Texts().empty());
}

TEST(ParseTest, UndecompressableTextLeavesAnEmptyMolecule) {
    RecordingSink sink;
    CMolecule m;
    m.ParseLines(CString(TwoAtoms()));
    m.ParseCompressedString(CString(L"@UYX<C51FBICF0000000000000000"));
    ExpectRejected(m);
    ASSERT_EQ(sink.Texts().size(), 1u);
    EXPECT_EQ(sink.Texts()[0].rfind(L"Error decompressing:  ", 0), 0u);
}

}  // namespace
}  // namespace molstruct
