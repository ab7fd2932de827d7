/*
 * Checks the reading of V3000 molfiles, mostly by comparing them with a text of known meaning.
 * Results writes what a parsed molecule shows, from atoms to drawing records, into one string, and
 * two molecules count as equal when their strings match. The reference is a V2000 text of the same
 * molecule or the same V3000 text without continued lines. Since two refused texts would also
 * match, tests assert the atom count or single values as well. Further tests cover chains too long
 * for V2000, atom labels, unused blocks and incomplete tables.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/recording_dc.h"
#include "support/molfile_builder.h"
#include "support/private_access.h"
#include "support/recording_sink.h"
#include "support/test_data.h"

namespace molstruct {
namespace {

using A = AtomInspector;
using testing::Molfile;
using testing::ReadDataText;
using testing::RecordingSink;

// The molfiles of an SD fixture, each with its "$$$$" line removed.
std::vector<std::wstring> Records(const std::string& name) {
    const std::wstring text = ReadDataText(name);
    std::vector<std::wstring> records;
    std::size_t start = 0;
    // A record ends at a separator line, so text behind the last one is not returned. The pattern
    // includes the line feed, which means the fixture needs LF line ends and one after its final
    // separator.
    for (std::size_t end = text.find(L"$$$$\n"); end != std::wstring::npos;
         end = text.find(L"$$$$\n", start)) {
        records.push_back(text.substr(start, end - start));
        // 5 is the length of "$$$$\n", so the next record starts at its own first header line.
        start = end + 5;
    }
    return records;
}

// A V3000 molfile of the given atom and bond entries (without their "M  V30 " tags).
std::wstring V3000(const std::vector<std::wstring>& atoms, const std::vector<std::wstring>& bonds,
                   const std::wstring& tail = L"M  END\n") {
    // The fourth line holds zeros in place of counts and ends in V3000, the mark of the format.
    // The real numbers stand in the COUNTS entry and are taken from the two vectors, so they match
    // the entries. A test that wants a mismatch edits the finished text.
    std::wstring text = L"test\n  molstruct\n\n  0  0  0     0  0            999 V3000\n";
    text += L"M  V30 BEGIN CTAB\nM  V30 COUNTS " + std::to_wstring(atoms.size()) + L" " +
            std::to_wstring(bonds.size()) + L" 0 0 0\nM  V30 BEGIN ATOM\n";
    for (const std::wstring& atom : atoms) {
        text += L"M  V30 " + atom + L"\n";
    }
    text += L"M  V30 END ATOM\nM  V30 BEGIN BOND\n";
    for (const std::wstring& bond : bonds) {
        text += L"M  V30 " + bond + L"\n";
    }
    return text + L"M  V30 END BOND\nM  V30 END CTAB\n" + tail;
}

// Everything a host reads of a parsed molecule, as text, so that two parses compare at once and
// a difference shows where it is.
std::wstring Results(CMolecule& m) {
    std::wstring out;
    wchar_t buffer[256];
    for (int i = 0; i < m.GetNumAtoms(); ++i) {
        Atom& atom = m.GetAtomAt(i);
        // 17 significant digits are enough to tell any two different doubles apart, so a
        // coordinate that is off by one rounding step makes the strings differ.
        std::swprintf(buffer, 256, L"atom %d %ls %.17g %.17g %.17g q%d r%d v%d h%d u%d m%d\n", i,
                      atom.GetId().View().data(), atom.GetX(), atom.GetY(), A::Z(atom),
                      A::Charge(atom), A::Radical(atom), A::Valence(atom), atom.GetNumHydrogens(),
                      atom.GetUserNumber(), A::MassNumber(atom));
        out += buffer;
    }
    for (int i = 0; i < m.GetNumBonds(); ++i) {
        const Bond& bond = m.GetBondAt(i);
        std::swprintf(buffer, 256, L"bond %d %d %d %d\n", i, bond.GetAtom1(), bond.GetAtom2(),
                      bond.GetOrder());
        out += buffer;
    }
    // Formula and weight depend on the hydrogens that the model adds, so they reveal a wrong
    // charge, radical or valence even if the atom lines look alike.
    std::swprintf(buffer, 256, L"formula %ls weight %.17g\n", m.GetFormula().View().data(),
                  m.GetMolWt());
    out += buffer;
    Hash<int, Array<int>> rings;
    m.GetRings(rings);
    for (int i = 0; i < rings.GetCount(); ++i) {
        // Rings are written in the order in which the table holds them. Two molecules therefore
        // match if their rings were found in the same order too.
        out += L"ring " + std::to_wstring(rings.GetKeyAt(i)) + L":";
        const Array<int>& ring = rings.GetValueAt(i);
        for (int k = 0; k < ring.GetSize(); ++k) {
            out += L" " + std::to_wstring(ring[k]);
        }
        out += L"\n";
    }
    Array<long> atom1;
    Array<long> atom2;
    Array<CString> symbol1;
    Array<CString> symbol2;
    Array<wchar_t> types;
    // The result of the call goes into the text as well, so a molecule with a bond table never
    // equals one without.
    out += m.GetBondInfo(atom1, atom2, symbol1, symbol2, types) ? L"bond table\n" : L"none\n";
    for (int i = 0; i < atom1.GetSize(); ++i) {
        // types[i] is a single wide character. It is joined as a character because the sum to its
        // left is already a wstring.
        out += std::to_wstring(atom1[i]) + symbol1[i].Std() + L"-" + std::to_wstring(atom2[i]) +
               symbol2[i].Std() + L" " + types[i] + L"\n";
    }
    // Drawing into a recording context turns the picture into data: the kind of each call, its
    // points, rectangle, text and format. Differences in layout thus show up without any image.
    CRecordingDC dc;
    m.DrawWithNumbers(&dc, CRect(0, 3000, 4000, 0), 0xFFFFFF);
    for (const DrawRecord& record : dc.Records()) {
        out += L"draw " + std::to_wstring(static_cast<int>(record.kind));
        for (const CPoint& p : record.points) {
            out += L" " + std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
        }
        std::swprintf(buffer, 256, L" [%d %d %d %d] %ls %u\n", record.rect.left, record.rect.top,
                      record.rect.right, record.rect.bottom, record.text.View().data(),
                      record.format);
        out += buffer;
    }
    return out;
}

// For the side of a comparison where just the text matters. The molecule is gone afterwards, so a
// test that also looks at single atoms parses for itself.
std::wstring ResultsOf(const std::wstring& text) {
    CMolecule m;
    m.ParseLines(CString(text));
    return Results(m);
}

// The two fixtures are matched by position: record i of one is the same molecule as record i of
// the other, so both files have to keep their order.
TEST(V3000Test, ConvertedRecordsGiveTheResultsOfTheirV2000Texts) {
    const std::vector<std::wstring> v2000 = Records("v3000_records_v2000.sdf");
    const std::vector<std::wstring> v3000 = Records("v3000_records_v3000.sdf");
    // A fixed count keeps the test from passing with an empty or shortened fixture, for which the
    // loop would have little or nothing to compare.
    ASSERT_EQ(v2000.size(), 44u);
    ASSERT_EQ(v3000.size(), v2000.size());
    RecordingSink sink;
    for (std::size_t i = 0; i < v2000.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        CMolecule m2;
        m2.ParseLines(CString(v2000[i]));
        CMolecule m3;
        m3.ParseLines(CString(v3000[i]));
        // If both texts were refused, their results would be equal and prove nothing.
        ASSERT_GT(m3.GetNumAtoms(), 0);
        // The stored text is the V3000 input itself and not a V2000 rendering of it.
        EXPECT_EQ(m3.GetMolfileString(), CString(v3000[i]));
        EXPECT_EQ(Results(m3), Results(m2));
    }
    EXPECT_TRUE(sink.Texts().empty());
}

TEST(V3000Test, CompressedV3000TextRoundTrips) {
    const std::vector<std::wstring> v3000 = Records("v3000_records_v3000.sdf");
    ASSERT_FALSE(v3000.empty());
    CMolecule m;
    m.ParseLines(CString(v3000.front()));
    const CString compressed = m.GetCompressedMolfileString();
    // Plain text passes through ParseCompressedString unchanged, so without this check the round
    // trip would also succeed if nothing had been compressed.
    ASSERT_NE(compressed, CString(v3000.front()));
    CMolecule restored;
    restored.ParseCompressedString(compressed);
    EXPECT_EQ(restored.GetMolfileString(), CString(v3000.front()));
    EXPECT_EQ(Results(restored), Results(m));
}

TEST(V3000Test, ChainOfMoreThan999Atoms) {
    // More than the 999 atoms that the three-column count of V2000 can express.
    constexpr int kAtoms = 1500;
    std::vector<std::wstring> atoms;
    std::vector<std::wstring> bonds;
    for (int i = 1; i <= kAtoms; ++i) {
        // Multiples of 1.5 are exact both in binary and in the six decimals of to_wstring, so the
        // x of the last atom can be compared with == below: 1500 * 1.5 = 2250.
        atoms.push_back(std::to_wstring(i) + L" C " + std::to_wstring(i * 1.5) + L" " +
                        (i % 2 == 0 ? L"0.75" : L"0") + L" 0 0");
        if (i > 1) {
            // An entry reads index, type, first atom, second atom. For i = 2 this gives "1 1 1 2",
            // and the last of the 1499 bonds joins atoms 1499 and 1500.
            bonds.push_back(std::to_wstring(i - 1) + L" 1 " + std::to_wstring(i - 1) + L" " +
                            std::to_wstring(i));
        }
    }
    CMolecule m;
    m.ParseLines(CString(V3000(atoms, bonds)));
    ASSERT_EQ(m.GetNumAtoms(), kAtoms);
    ASSERT_EQ(m.GetNumBonds(), kAtoms - 1);
    EXPECT_EQ(m.GetBondAt(kAtoms - 2).GetAtom1(), kAtoms - 1);
    EXPECT_EQ(m.GetBondAt(kAtoms - 2).GetAtom2(), kAtoms);
    EXPECT_EQ(m.GetAtomAt(kAtoms - 1).GetX(), kAtoms * 1.5);
    EXPECT_EQ(m.GetAtomAt(kAtoms - 1).GetUserNumber(), kAtoms);
    EXPECT_EQ(m.GetAtomAt(0).GetNumHydrogens(), 3);
    EXPECT_EQ(m.GetAtomAt(1000).GetNumHydrogens(), 2);
    // The two end carbons carry 3 hydrogens and the 1498 between them carry 2: 6 + 2996 = 3002.
    EXPECT_EQ(m.GetFormula(), CString(L"C1500H3002"));
}

TEST(V3000Test, ChargesRadicalsAndValencesMatchTheirV2000Spelling) {
    // N+ with a radical, O-, C with VAL=-1 (no valence: V2000's 15), S with an explicit valence.
    const std::wstring v3000 =
        V3000({L"1 N 0 0 0 0 CHG=1 RAD=2", L"2 O 1.5 0 0 0 CHG=-1", L"3 C 3 0 0 0 VAL=-1",
               L"4 S 4.5 0 0 0 VAL=4 MASS=33", L"5 C 6 0 0 0 RAD=3"},
              {L"1 1 1 2", L"2 1 2 3", L"3 1 3 4", L"4 1 4 5"});
    // The same molecule in V2000 terms: the fifth value of an atom is its valence field, where 15
    // stands for a valence of 0, and charges, radicals and the mass move to property lines.
    const std::wstring v2000 = Molfile(
        {{0, 0, L"N"}, {1.5, 0, L"O"}, {3, 0, L"C", 0, 15}, {4.5, 0, L"S", 0, 4}, {6, 0, L"C"}},
        {{1, 2}, {2, 3}, {3, 4}, {4, 5}},
        {L"M  RAD  2   1   2   5   3", L"M  CHG  2   1   1   2  -1", L"M  ISO  1   4  33"});
    CMolecule m;
    m.ParseLines(CString(v3000));
    ASSERT_EQ(m.GetNumAtoms(), 5);
    EXPECT_EQ(A::Charge(m.GetAtomAt(0)), 1);
    EXPECT_EQ(A::Radical(m.GetAtomAt(0)), 2);
    EXPECT_EQ(A::Charge(m.GetAtomAt(1)), -1);
    EXPECT_EQ(A::Valence(m.GetAtomAt(2)), 15);
    EXPECT_EQ(A::Valence(m.GetAtomAt(3)), 4);
    EXPECT_EQ(A::MassNumber(m.GetAtomAt(3)), 33);
    // The carbon behind the sulfur has no MASS, so the 33 must not carry over from the entry
    // before it.
    EXPECT_EQ(A::MassNumber(m.GetAtomAt(4)), 0);
    EXPECT_EQ(A::Radical(m.GetAtomAt(4)), 3);
    // The single values above are checked first because this comparison alone would miss a mistake
    // that both readers share.
    EXPECT_EQ(Results(m), ResultsOf(v2000));
}

TEST(V3000Test, ContinuedLinesReadAsOne) {
    const std::wstring whole =
        V3000({L"1 C 1.2345 -0.5 0 0 CHG=-1", L"2 O 2.5 0.25 0 0"}, {L"1 2 1 2"});
    std::wstring continued = whole;
    // Cuts the x coordinate in the middle of the number. Only if the parts are joined without a
    // gap does 1.2345 come out.
    continued.replace(continued.find(L"1 C 1.2345"), 10, L"1 C 1.2-\nM  V30 345");
    // The last "-" of a line always continues it: a minus sign there is written twice.
    continued.replace(continued.find(L"CHG=-1"), 6, L"-\nM  V30 CHG=--\nM  V30 1");
    // Here the cut falls between two words, so the blank before the "-" has to stay. Without it
    // the last two numbers would join to 12.
    continued.replace(continued.find(L"1 2 1 2"), 7, L"1 2 1 -\nM  V30 2");
    ASSERT_NE(continued, whole);
    CMolecule m;
    m.ParseLines(CString(continued));
    ASSERT_EQ(m.GetNumAtoms(), 2);
    EXPECT_EQ(m.GetAtomAt(0).GetX(), 1.2345);
    EXPECT_EQ(A::Charge(m.GetAtomAt(0)), -1);
    EXPECT_EQ(m.GetBondAt(0).GetOrder(), 2);
    EXPECT_EQ(Results(m), ResultsOf(whole));
}

// The number in front of an atom entry is a name and not a position. The atoms 30, 10 and 20
// become atoms 1, 2 and 3 in the order of their lines, and the bond from 30 to 10 is stored as 1
// to 2.
TEST(V3000Test, AtomIndicesAreLabelsAndOtherBlocksArePassedOver) {
    // Atoms labelled out of order, quoted types, and blocks the model has no use for.
    std::wstring text = V3000({L"30 \"Cl\" 0 0 0 0", L"10 C 1.5 0 0 0", L"20 \"[N,O]\" 3 0 0 0"},
                              {L"1 1 30 10", L"2 2 10 20", L"3 1 20 99"});
    // The extra blocks go in after the bond block and before the end of the table. They contain
    // quoted text and atom lists, and must change neither atoms nor bonds.
    text.insert(text.find(L"M  V30 END CTAB"),
                L"M  V30 BEGIN SGROUP\nM  V30 1 SUP 0 ATOMS=(2 1 2) LABEL=\"a b\"\n"
                L"M  V30 END SGROUP\nM  V30 BEGIN COLLECTION\nM  V30 MDLV30/STEABS ATOMS=(1 2)\n"
                L"M  V30 END COLLECTION\n");
    CMolecule m;
    m.ParseLines(CString(text));
    ASSERT_EQ(m.GetNumAtoms(), 3);
    EXPECT_EQ(m.GetAtomAt(0).GetId(), CString(L"Cl"));
    EXPECT_EQ(m.GetAtomAt(2).GetId(), CString(L"[N,O]"));
    ASSERT_EQ(m.GetNumBonds(), 3);
    EXPECT_EQ(m.GetBondAt(0).GetAtom1(), 1);
    EXPECT_EQ(m.GetBondAt(0).GetAtom2(), 2);
    EXPECT_EQ(m.GetBondAt(1).GetAtom1(), 2);
    EXPECT_EQ(m.GetBondAt(1).GetAtom2(), 3);
    // A label that no atom has names no atom.
    EXPECT_EQ(m.GetBondAt(2).GetAtom2(), 0);
}

TEST(V3000Test, IncompleteConnectionTablesAreNoMolfile) {
    const std::wstring good = V3000({L"1 C 0 0 0 0", L"2 O 1.5 0 0 0"}, {L"1 2 1 2"});
    struct Case {
        const char* name;
        std::wstring from;
        std::wstring to;
    };
    // Each row swaps one piece of a good text for another. Unlike in V2000, where spare lines
    // before the end line are accepted, an entry too many is refused here, just like one too few.
    const std::vector<Case> cases = {
        {"atom entry missing", L"M  V30 2 O 1.5 0 0 0\n", L""},
        {"bond entry missing", L"M  V30 1 2 1 2\n", L""},
        {"atom entry too many", L"M  V30 END ATOM", L"M  V30 3 C 0 0 0 0\nM  V30 END ATOM"},
        {"bond block missing", L"M  V30 BEGIN BOND\nM  V30 1 2 1 2\nM  V30 END BOND\n", L""},
        {"no END ATOM", L"M  V30 END ATOM\n", L""},
        {"no END CTAB", L"M  V30 END CTAB\n", L""},
        {"no end line", L"M  END\n", L""},
        {"text after the end line", L"M  END\n", L"M  END\nx\n"},
        {"no BEGIN CTAB", L"M  V30 BEGIN CTAB\n", L""},
        {"no COUNTS", L"M  V30 COUNTS 2 1 0 0 0\n", L""},
        {"no atoms announced", L"COUNTS 2 1", L"COUNTS 0 1"},
        {"a line that is no V30 line", L"M  V30 END ATOM", L"M  CHG  1   1  -1\nM  V30 END ATOM"},
        {"continued past the end", L"M  V30 END CTAB\nM  END\n", L"M  V30 END CTAB -\nM  END\n"},
        {"unclosed block", L"M  V30 END CTAB", L"M  V30 BEGIN SGROUP\nM  V30 END CTAB"},
    };
    RecordingSink sink;
    CMolecule m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring bad = good;
        const std::size_t at = bad.find(c.from);
        // Stops with the name of the case if its search text is not in the good molfile. Otherwise
        // replace would be called with npos and throw.
        ASSERT_NE(at, std::wstring::npos);
        bad.replace(at, c.from.size(), c.to);
        // The good text goes in again before each bad one, so the zeros below come from the
        // refusal and not from an earlier case.
        m.ParseLines(CString(good));
        ASSERT_EQ(m.GetNumAtoms(), 2);
        m.ParseLines(CString(bad));
        EXPECT_EQ(m.GetNumAtoms(), 0);
        EXPECT_EQ(m.GetNumBonds(), 0);
        EXPECT_EQ(m.GetMolfileString(), CString());
    }
    // A refused text is reported through the empty molecule alone. None of the cases raises a
    // message.
    EXPECT_TRUE(sink.Texts().empty());
}

}  // namespace
}  // namespace molstruct
