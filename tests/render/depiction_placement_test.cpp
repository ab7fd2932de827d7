// Atom numbers and group names placed against everything drawn: bond lines, atom labels, other
// numbers and the picture's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "depiction_overlaps.h"
#include "support/sd_records.h"

namespace molstruct {
namespace {

using namespace depiction_testing;

constexpr COLORREF kNumberColor = RGB(90, 90, 90);  // of numbers and their leaders on white

struct Collisions {
    int numbers = 0;
    int numbersOnLines = 0;
    int numbersOnNumbers = 0;
    int numbersOnLabels = 0;
    int names = 0;
    int namesOnLines = 0;
    int namesOutside = 0;
    int namesOnTexts = 0;  // on a number, a label or another name
};

bool IsName(const TextBox& box, const std::vector<DepictionHighlight>& highlights) {
    for (const DepictionHighlight& highlight : highlights) {
        if (box.text == highlight.name.View()) {
            return true;
        }
    }
    return false;
}

// Whether two texts overlap by more than the rounding of logical units.
bool TextsOverlap(const TextBox& a, const TextBox& b) {
    constexpr double kRounding = 0.5;
    return a.left + kRounding < b.right && b.left + kRounding < a.right &&
           a.top + kRounding < b.bottom && b.top + kRounding < a.bottom;
}

void Count(const CRecordingDC& dc, const CRect& rect,
           const std::vector<DepictionHighlight>& highlights, Collisions& counts) {
    std::vector<Segment> lines;
    for (const Segment& segment : Segments(dc)) {
        if (segment.color != kNumberColor) {
            lines.push_back(segment);
        }
    }
    std::vector<TextBox> numbers;
    std::vector<TextBox> names;
    std::vector<TextBox> labels;
    for (const TextBox& box : InkBoxes(dc)) {
        (box.color == kNumberColor ? numbers
         : IsName(box, highlights) ? names
                                   : labels)
            .push_back(box);
    }
    counts.numbers += static_cast<int>(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        counts.numbersOnLines += CrossesAny(lines, numbers[i]) ? 1 : 0;
        for (std::size_t j = i + 1; j < numbers.size(); ++j) {
            counts.numbersOnNumbers += numbers[i].Overlaps(numbers[j]) ? 1 : 0;
        }
        for (const TextBox& label : labels) {
            if (numbers[i].Overlaps(label)) {
                ++counts.numbersOnLabels;
                break;
            }
        }
    }
    counts.names += static_cast<int>(names.size());
    const std::vector<TextBox> texts = InkBoxes(dc);
    for (const TextBox& name : names) {
        counts.namesOnLines += CrossesAny(lines, name) ? 1 : 0;
        counts.namesOnTexts +=
            std::count_if(texts.begin(), texts.end(),
                          [&](const TextBox& text) { return TextsOverlap(name, text); }) > 1
                ? 1
                : 0;
        // Half a pixel for the rounding of logical units.
        counts.namesOutside +=
            name.Inside(rect.left - 0.5, rect.top - 0.5, rect.right + 0.5, rect.bottom + 0.5) ? 0
                                                                                              : 1;
    }
}

// The shared records with atom numbers and their detected groups named, in a 400 x 300 picture
// less the margin of molstruct draw and in a small one.
TEST(DepictionPlacement, NumbersAndNamesKeepClearOfWhatIsDrawn) {
    const auto molecules = testing::ParsedMolecules("pubchem.200.sdf");
    ASSERT_GE(molecules.size(), 200u);
    for (const CRect& rect : {CRect(12, 12, 388, 288), CRect(8, 8, 242, 192)}) {
        SCOPED_TRACE(rect.Width());
        Collisions counts;
        Depicter depicter;
        for (const auto& molecule : molecules) {
            // Numbers are placed before names, and recognised by their colour where no halo
            // lies under them.
            DepictionOptions options;
            options.numbers = AtomNumberLabels::kPositions;
            CRecordingDC numbered;
            depicter.Draw(numbered, *molecule, rect, options);
            Collisions numberCounts;
            Count(numbered, rect, {}, numberCounts);
            counts.numbers += numberCounts.numbers;
            counts.numbersOnLines += numberCounts.numbersOnLines;
            counts.numbersOnNumbers += numberCounts.numbersOnNumbers;
            counts.numbersOnLabels += numberCounts.numbersOnLabels;
            options.highlights = DetectedGroupHighlights(*molecule);
            CRecordingDC named;
            depicter.Draw(named, *molecule, rect, options);
            Collisions nameCounts;
            Count(named, rect, options.highlights, nameCounts);
            counts.names += nameCounts.names;
            counts.namesOnLines += nameCounts.namesOnLines;
            counts.namesOutside += nameCounts.namesOutside;
            counts.namesOnTexts += nameCounts.namesOnTexts;
        }
        ASSERT_GT(counts.numbers, 4000);
        ASSERT_GT(counts.names, 500);
        // Where a molecule leaves no free place a number may touch a line, rarely.
        EXPECT_LE(counts.numbersOnLines, counts.numbers / 200);
        EXPECT_EQ(counts.numbersOnNumbers, 0);
        EXPECT_EQ(counts.numbersOnLabels, 0);
        EXPECT_LE(counts.namesOnLines, counts.names / 200);
        // Long names in a small picture may have to touch one another.
        EXPECT_LE(counts.namesOnTexts, counts.names / 100);
        EXPECT_EQ(counts.namesOutside, 0);
    }
}

// A carbon with four close neighbours leaves no room at the number's size: the number is shown
// smaller or further out with a leader line, still clear of the bonds.
TEST(DepictionPlacement, ACrowdedAtomsNumberShrinksOrGetsALeader) {
    auto molecule = Parse({{0, 0},
                           {1.5, 0},
                           {0.75, 1.3},
                           {0.75, -1.3},
                           {-0.75, 1.3},
                           {-0.75, -1.3},
                           {-1.5, 0},
                           {0.4, 0.25}},
                          {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}});
    DepictionOptions options;
    options.numbers = AtomNumberLabels::kPositions;
    options.minFontSize = 7;
    const auto drawn = Depict(*molecule, options);
    Collisions counts;
    Count(drawn->dc, kPicture, {}, counts);
    EXPECT_EQ(counts.numbers, 8);
    EXPECT_EQ(counts.numbersOnLines, 0);
    EXPECT_EQ(counts.numbersOnNumbers, 0);
}

bool IsCharge(const TextBox& box) {
    return !box.text.empty() && (box.text.back() == L'+' || box.text.back() == L'\u2212');
}

// What the charges of a recorded depiction run into: bond lines through them, bond lines that
// stop at them (a bond cut short to make room), and other texts under them.
struct ChargeCollisions {
    int charges = 0;
    int onLines = 0;
    int linesEndingAt = 0;
    int onTexts = 0;
};

bool EndsIn(const Segment& segment, const TextBox& box, double margin) {
    const auto inside = [&](Pixel p) {
        return p.x > box.left - margin && p.x < box.right + margin && p.y > box.top - margin &&
               p.y < box.bottom + margin;
    };
    return inside(segment.a) || inside(segment.b);
}

void CountCharges(const CRecordingDC& dc, ChargeCollisions& counts) {
    const std::vector<Segment> lines = Segments(dc);
    const std::vector<TextBox> texts = InkBoxes(dc);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!IsCharge(texts[i])) {
            continue;
        }
        ++counts.charges;
        counts.onLines += CrossesAny(lines, texts[i]) ? 1 : 0;
        for (const Segment& line : lines) {
            if (EndsIn(line, texts[i], 1.0)) {
                ++counts.linesEndingAt;
                break;
            }
        }
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (j != i && TextsOverlap(texts[i], texts[j])) {
                ++counts.onTexts;
                break;
            }
        }
    }
}

// The molfile of atoms turned by angle degrees about the origin.
std::wstring Turned(std::vector<testing::AtomSpec> atoms,
                    const std::vector<testing::BondSpec>& bonds, double degrees) {
    const double angle = degrees * 3.14159265358979323846 / 180;
    for (testing::AtomSpec& atom : atoms) {
        const double x = atom.x * std::cos(angle) - atom.y * std::sin(angle);
        const double y = atom.x * std::sin(angle) + atom.y * std::cos(angle);
        atom.x = x;
        atom.y = y;
    }
    return testing::Molfile(atoms, bonds, {});
}

struct CrowdedCharge {
    const char* name;
    std::vector<testing::AtomSpec> atoms;
    std::vector<testing::BondSpec> bonds;
};

// Charge codes: 3 is +1, 5 is -1.
const std::vector<CrowdedCharge>& CrowdedCharges() {
    static const std::vector<CrowdedCharge> cases = {
        {"quaternary ammonium",
         {{0, 0, L"N", 3}, {1.5, 0}, {-1.5, 0}, {0, 1.5}, {0, -1.5}},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {"quaternary ammonium, diagonal bonds",
         {{0, 0, L"N", 3}, {1.06, 1.06}, {-1.06, 1.06}, {1.06, -1.06}, {-1.06, -1.06}},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {"nitro group",
         {{0, 0}, {1.5, 0, L"N", 3}, {2.25, 1.3, L"O"}, {2.25, -1.3, L"O", 5}, {-0.75, 1.3}},
         {{1, 2}, {2, 3, 2}, {2, 4}, {1, 5}}},
        {"carboxylate",
         {{0, 0}, {1.5, 0}, {2.25, 1.3, L"O"}, {2.25, -1.3, L"O", 5}, {-0.75, 1.3}},
         {{1, 2}, {2, 3, 2}, {2, 4}, {1, 5}}},
        {"pyridinium N-methyl",
         {{0, 1.5, L"N", 3},
          {1.3, 0.75},
          {1.3, -0.75},
          {0, -1.5},
          {-1.3, -0.75},
          {-1.3, 0.75},
          {0, 3}},
         {{1, 2, 2}, {2, 3}, {3, 4, 2}, {4, 5}, {5, 6, 2}, {6, 1}, {1, 7}}},
        {"betaine",
         {{0, 0, L"N", 3},
          {1.5, 0},
          {-1.5, 0},
          {0, 1.5},
          {0, -1.5},
          {2.25, -1.3},
          {3.75, -1.3, L"O", 5},
          {1.5, -2.6, L"O"}},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {6, 7}, {6, 8, 2}}},
    };
    return cases;
}

// A charge sits by its label where no bond runs, however the crowded atom is turned: never over
// a bond line, never cutting a bond short, never on another text.
TEST(DepictionPlacement, ChargesOfCrowdedAtomsKeepClearOfBonds) {
    for (const CrowdedCharge& fixture : CrowdedCharges()) {
        for (int degrees = 0; degrees < 360; degrees += 15) {
            SCOPED_TRACE(std::string(fixture.name) + " turned " + std::to_string(degrees));
            auto molecule = Parse(Turned(fixture.atoms, fixture.bonds, degrees));
            for (const CRect& rect : {kPicture, CRect(0, 0, 250, 200)}) {
                CRecordingDC dc;
                DrawDepiction(dc, *molecule, rect, {});
                ChargeCollisions counts;
                CountCharges(dc, counts);
                EXPECT_GE(counts.charges, 1);
                EXPECT_EQ(counts.onLines, 0);
                EXPECT_EQ(counts.linesEndingAt, 0);
                EXPECT_EQ(counts.onTexts, 0);
            }
        }
    }
}

// Charged records drawn with their atom numbers and named groups: no charge over a bond or cut
// into one, none under a number or a name.
TEST(DepictionPlacement, ChargesKeepClearOfNumbersNamesAndBonds) {
    for (const char* file : {"charged_aromatic_rings.sdf", "named_groups.sdf"}) {
        SCOPED_TRACE(file);
        const auto molecules = testing::ParsedMolecules(file);
        ASSERT_FALSE(molecules.empty());
        ChargeCollisions counts;
        Depicter depicter;
        for (const auto& molecule : molecules) {
            DepictionOptions options;
            options.numbers = AtomNumberLabels::kPositions;
            options.highlights = DetectedGroupHighlights(*molecule);
            CRecordingDC dc;
            depicter.Draw(dc, *molecule, kPicture, options);
            CountCharges(dc, counts);
        }
        EXPECT_GT(counts.charges, 0);
        EXPECT_EQ(counts.onLines, 0);
        EXPECT_EQ(counts.linesEndingAt, 0);
        EXPECT_EQ(counts.onTexts, 0);
    }
}

}  // namespace
}  // namespace molstruct
