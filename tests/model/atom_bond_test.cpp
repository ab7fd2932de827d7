#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "molstruct/model/atom.h"
#include "molstruct/model/bond.h"
#include "molstruct/model/periodic_table.h"
#include "molstruct/platform/field_reader.h"
#include "support/molfile_builder.h"
#include "support/private_access.h"

namespace molstruct {
namespace {

using testing::AtomLine;
using testing::AtomSpec;

constexpr const wchar_t* kChlorine =
    L"    1.2500   -0.7500    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0";

TEST(AtomTest, NewAtomDefaults) {
    Atom atom;
    EXPECT_EQ(atom.GetX(), 0.0);
    EXPECT_EQ(atom.GetId(), CString());
    EXPECT_FALSE(atom.IsSelected());
    EXPECT_EQ(atom.GetUserNumber(), 0);
    EXPECT_EQ(atom.GetNumHydrogens(), 0);
    EXPECT_EQ(AtomInspector::Valence(atom), 2);
    EXPECT_EQ(AtomInspector::Charge(atom), 0);
    EXPECT_EQ(AtomInspector::Radical(atom), 0);
    EXPECT_EQ(std::wstring(AtomInspector::DecimalPoint(atom)), L".");
}

TEST(AtomTest, ParsesCoordinatesSymbolAndDefaultValence) {
    Atom atom;
    EXPECT_TRUE(atom.Parse(CString(kChlorine)));
    EXPECT_EQ(atom.GetX(), 1.25);
    EXPECT_EQ(atom.GetY(), -0.75);
    EXPECT_EQ(AtomInspector::Z(atom), 0.0);
    EXPECT_EQ(atom.GetId(), CString(L"Cl"));
    EXPECT_EQ(AtomInspector::Charge(atom), 0);
    EXPECT_EQ(AtomInspector::Valence(atom), PeriodicTable::GetValence(CString(L"Cl")));
}

TEST(AtomTest, ReadsDotCoordinatesUnderACommaLocale) {
    Atom atom;
    std::wcscpy(AtomInspector::DecimalPoint(atom), L",");
    atom.Parse(CString(kChlorine));
    EXPECT_EQ(atom.GetX(), 1.25);
    EXPECT_EQ(atom.GetY(), -0.75);
    EXPECT_EQ(AtomInspector::Aatof(atom, CString(L"2,5")), 2.5);
    // A multi-character decimal point replaces every ".".
    std::wcscpy(AtomInspector::DecimalPoint(atom), L"<>");
    EXPECT_EQ(AtomInspector::Aatof(atom, CString(L" -3.125")), -3.125);
    // Without a decimal point the "." is dropped before the conversion.
    AtomInspector::DecimalPoint(atom)[0] = 0;
    EXPECT_EQ(AtomInspector::Aatof(atom, CString(L"1.5")), 15.0);
}

// Coordinates convert exactly as the C conversion does, whatever spelling they have.
TEST(AtomTest, CoordinatesReadAsTheCConversion) {
    std::vector<std::wstring> fields = {
        L"1.", L".5", L"-0.0000", L"+2.5", L"   -.125", L"123456789012345", L"1234567890123456",
        L"0.1234567890123456789", L"1.5e3", L"  1 5", L"0x1A", L"1.2.3", L"\t3.25", L"-", L".", L"",
        L"9999999999", L"1.5x", L"inf", L"-nan", L"1e-400", L"00000.000000000000000000001",
        // More digits than a 64-bit integer holds.
        L"5555555555555555555555", L"-12345678901234567890.5", L"1.23456789012345678901234",
        // The fixed V2000 layout and near misses of it.
        L"    -.1234", L"+1234.5678", L"99999.9999", L"  1 2.3456", L"\t   1.2345", L"  -+1.2345",
        L"   1.23 45", L"   1.2345e", std::wstring(L"  12.5\0 99", 10),
        std::wstring(L"   1.2345\0", 10)};
    std::uint64_t state = 12345;
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double value = static_cast<double>(static_cast<std::int64_t>(state >> 20)) / 1e4;
        wchar_t text[64];
        std::swprintf(text, 64, L"%10.4f", std::fmod(value, 1e5));
        fields.push_back(text);
    }
    Atom atom;
    const auto expectSame = [](const std::wstring& field, double expected, double actual) {
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual)) << std::string(field.begin(), field.end());
        } else {
            EXPECT_EQ(std::memcmp(&expected, &actual, sizeof actual), 0)
                << std::string(field.begin(), field.end()) << " " << expected << " " << actual;
        }
    };
    for (const std::wstring& field : fields) {
        const double expected = ReadDouble(field, L".");
        expectSame(field, expected, AtomInspector::Aatof(atom, CString(field)));
        // The same field as the x field of an atom line, where parsing reads it.
        if (field.size() == 10) {
            atom.Parse(CString(field + L"    0.0000    0.0000 C   0  0  0  0  0  0"));
            expectSame(field, expected, atom.GetX());
        }
    }
}

TEST(AtomTest, DecodesChargeCodes) {
    const std::pair<int, int> cases[] = {{0, 0},  {1, 3},  {2, 2},  {3, 1}, {4, 0},
                                         {5, -1}, {6, -2}, {7, -3}, {8, 8}, {-2, -2}};
    for (const auto& [code, charge] : cases) {
        Atom atom;
        atom.Parse(CString(AtomLine(AtomSpec{0, 0, L"N", code, 0})));
        EXPECT_EQ(AtomInspector::Charge(atom), charge) << "code " << code;
    }
}

TEST(AtomTest, ValenceFieldOrElementDefault) {
    struct Case {
        const wchar_t* symbol;
        int valence;
        int expected;
    };
    const Case cases[] = {{L"N", 0, 3}, {L"N", 15, 15}, {L"Xx", 0, 0}, {L"C", 0, 4}};
    for (const Case& c : cases) {
        Atom atom;
        atom.Parse(CString(AtomLine(AtomSpec{0, 0, c.symbol, 0, c.valence})));
        EXPECT_EQ(AtomInspector::Valence(atom), c.expected) << c.symbol << " " << c.valence;
    }
    // A valence field of blanks only is 0 too.
    std::wstring line = AtomLine(AtomSpec{0, 0, L"O", 0, 5});
    line.replace(48, 3, L"   ");
    Atom atom;
    atom.Parse(CString(line));
    EXPECT_EQ(AtomInspector::Valence(atom), 2);
}

TEST(AtomTest, SymbolKeepsLeadingBlanks) {
    std::wstring line = AtomLine(AtomSpec{});
    Atom atom;
    line.replace(31, 3, L"C  ");
    atom.Parse(CString(line));
    EXPECT_EQ(atom.GetId(), CString(L"C"));
    line.replace(31, 3, L" C ");
    atom.Parse(CString(line));
    EXPECT_EQ(atom.GetId(), CString(L" C"));
}

TEST(AtomTest, ShortAndOddLinesReadWhatIsThere) {
    Atom atom;
    atom.Parse(CString(L"    2.5000"));
    EXPECT_EQ(atom.GetX(), 2.5);
    EXPECT_EQ(atom.GetY(), 0.0);
    EXPECT_EQ(atom.GetId(), CString());
    EXPECT_EQ(AtomInspector::Valence(atom), 0);

    // Values the C conversion gives for special spellings, and a 0 character ending the field.
    atom.Parse(CString(L"       nan      -inf    1e308  O"));
    EXPECT_TRUE(std::isnan(atom.GetX()));
    EXPECT_TRUE(std::isinf(atom.GetY()) && atom.GetY() < 0);
    EXPECT_EQ(AtomInspector::Z(atom), 1e308);
    EXPECT_EQ(atom.GetId(), CString(L"O"));
    const wchar_t withZero[] = L"      1.5\0 9";
    atom.Parse(CString(withZero, 12));
    EXPECT_EQ(atom.GetX(), 1.5);
}

TEST(AtomTest, AssignmentCopiesOnlyPartOfTheAtom) {
    Atom source;
    source.Parse(CString(AtomLine(AtomSpec{1.5, 2.5, L"O", 5, 0})));
    source.SetUserNumber(5);
    source.SetSelected(true);
    source.SetNumHydrogens(3);
    AtomInspector::Radical(source) = 2;
    std::wcscpy(AtomInspector::DecimalPoint(source), L",");

    Atom target;
    target.SetUserNumber(2);
    target = source;
    EXPECT_EQ(target.GetX(), 1.5);
    EXPECT_EQ(target.GetId(), CString(L"O"));
    EXPECT_TRUE(target.IsSelected());
    EXPECT_EQ(target.GetNumHydrogens(), 3);
    EXPECT_EQ(target.GetUserNumber(), 2);
    EXPECT_EQ(AtomInspector::Charge(target), 0);
    EXPECT_EQ(AtomInspector::Valence(target), 2);
    EXPECT_EQ(AtomInspector::Radical(target), 0);
    EXPECT_EQ(std::wstring(AtomInspector::DecimalPoint(target)), L".");

    const Atom copy(source);
    Atom& c = const_cast<Atom&>(copy);
    EXPECT_EQ(copy.GetUserNumber(), 5);
    EXPECT_EQ(AtomInspector::Charge(c), -1);
    EXPECT_EQ(AtomInspector::Valence(c), 2);
    EXPECT_EQ(AtomInspector::Radical(c), 2);
    EXPECT_EQ(std::wstring(AtomInspector::DecimalPoint(c)), L",");
}

TEST(BondTest, ParsesTheFirstThreeFields) {
    Bond bond;
    EXPECT_EQ(bond.GetAtom1(), -1);
    EXPECT_EQ(bond.GetAtom2(), -1);
    EXPECT_EQ(bond.GetOrder(), 1);
    EXPECT_TRUE(bond.Parse(CString(L"  1  2  2  0  0  0")));
    EXPECT_EQ(bond.GetAtom1(), 1);
    EXPECT_EQ(bond.GetAtom2(), 2);
    EXPECT_EQ(bond.GetOrder(), 2);
    EXPECT_TRUE(bond.Parse(CString(L"12345 7x9")));
    EXPECT_EQ(bond.GetAtom1(), 123);
    EXPECT_EQ(bond.GetAtom2(), 45);
    EXPECT_EQ(bond.GetOrder(), 7);
}

TEST(BondTest, ShortLineLeavesTheBond) {
    Bond bond;
    EXPECT_FALSE(bond.Parse(CString(L"  1  2")));
    EXPECT_EQ(bond.GetAtom1(), -1);
    EXPECT_EQ(bond.GetAtom2(), -1);
    EXPECT_EQ(bond.GetOrder(), 1);
    Bond copy;
    bond.Parse(CString(L"  3  4  3"));
    copy = bond;
    EXPECT_EQ(copy.GetAtom1(), 3);
    EXPECT_EQ(copy.GetOrder(), 3);
}

}  // namespace
}  // namespace molstruct
