// Atom numbers and group names placed against everything drawn: bond lines, atom labels, other
// numbers and the picture's edge.
#include <gtest/gtest.h>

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
};

bool IsName(const TextBox& box, const std::vector<DepictionHighlight>& highlights) {
    for (const DepictionHighlight& highlight : highlights) {
        if (box.text == highlight.name.View()) {
            return true;
        }
    }
    return false;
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
    for (const TextBox& name : names) {
        counts.namesOnLines += CrossesAny(lines, name) ? 1 : 0;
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
        }
        ASSERT_GT(counts.numbers, 4000);
        ASSERT_GT(counts.names, 500);
        // Where a molecule leaves no free place a number may touch a line, rarely.
        EXPECT_LE(counts.numbersOnLines, counts.numbers / 200);
        EXPECT_EQ(counts.numbersOnNumbers, 0);
        EXPECT_EQ(counts.numbersOnLabels, 0);
        EXPECT_LE(counts.namesOnLines, counts.names / 20);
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

}  // namespace
}  // namespace molstruct
