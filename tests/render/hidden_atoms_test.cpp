// Atoms the modern depiction leaves out, and the molecule a picture draws: laid out in 2D when
// its coordinates are 3D or missing, with the hydrogens that carry no information hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/io/molecule_table_of.h"
#include "molstruct/platform/recording_dc.h"
#include "molstruct/platform/utf8.h"
#include "molstruct/render/depiction.h"
#include "molstruct/render/hidden_hydrogens.h"
#include "molstruct/render/picture_molecule.h"
#include "support/molfile_builder.h"
#include "support/sd_records.h"

namespace molstruct {
namespace {

using testing::AtomSpec;
using testing::BondSpec;

const CRect kPicture(0, 0, 400, 300);

std::unique_ptr<CMolecule> Parse(const std::vector<AtomSpec>& atoms,
                                 const std::vector<BondSpec>& bonds) {
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(CString(testing::Molfile(atoms, bonds).c_str()));
    return molecule;
}

// The label texts of a drawing, in the order drawn.
std::vector<std::wstring> Texts(const CRecordingDC& dc) {
    std::vector<std::wstring> texts;
    for (const DrawRecord* record : dc.RecordsOf(DrawKind::DrawText)) {
        texts.emplace_back(record->text.View());
    }
    return texts;
}

std::size_t LinePrimitives(const CRecordingDC& dc) {
    return dc.RecordsOf(DrawKind::Polyline).size() + dc.RecordsOf(DrawKind::Polygon).size() +
           dc.RecordsOf(DrawKind::LineTo).size();
}

int Count(const std::vector<std::wstring>& texts, const std::wstring& text) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

struct HiddenCase {
    const char* name;
    std::vector<AtomSpec> atoms;
    std::vector<BondSpec> bonds;
    // The texts of the picture with the uninformative hydrogens hidden: each must be there
    // as often as given.
    std::vector<std::pair<std::wstring, int>> texts;
};

TEST(HiddenAtoms, AHiddenHydrogenCountsInItsAtomsLabel) {
    const std::vector<HiddenCase> cases = {
        {"methanol, H on O",
         {{0, 0, L"C"}, {1.3, 0.75, L"O"}, {2.6, 0, L"H"}},
         {{1, 2}, {2, 3}},
         {{L"O", 1}, {L"H", 1}}},
        {"water, both H explicit",
         {{0, 0, L"O"}, {0.95, 0.3, L"H"}, {-0.95, 0.3, L"H"}},
         {{1, 2}, {1, 3}},
         {{L"O", 1}, {L"H", 1}, {L"2", 1}}},
        // Every neighbour hidden: the carbon stands alone and is labelled with all four.
        {"methane, all H explicit",
         {{0, 0, L"C"}, {1, 0, L"H"}, {-1, 0, L"H"}, {0, 1, L"H"}, {0, -1, L"H"}},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}},
         {{L"C", 1}, {L"H", 1}, {L"4", 1}}},
        // Two H on the nitrogen and one on the carbon: NH2 beside a bare carbon.
        {"methylamine, H on N and C",
         {{0, 0, L"C"}, {1.3, 0.75, L"N"}, {2.6, 0, L"H"}, {1.3, 2.25, L"H"}, {-1, -1, L"H"}},
         {{1, 2}, {2, 3}, {2, 4}, {1, 5}},
         {{L"N", 1}, {L"H", 1}, {L"2", 1}}},
    };
    for (const HiddenCase& c : cases) {
        auto molecule = Parse(c.atoms, c.bonds);
        DepictionOptions options;
        options.hiddenAtoms = UninformativeHydrogens(io::MoleculeTableOf(*molecule));
        ASSERT_FALSE(options.hiddenAtoms.empty()) << c.name;
        CRecordingDC hidden;
        DrawDepiction(hidden, *molecule, kPicture, options);
        const std::vector<std::wstring> texts = Texts(hidden);
        for (const auto& [text, count] : c.texts) {
            EXPECT_EQ(Count(texts, text), count) << c.name << ": " << ToUtf8(text);
        }
        // Nothing else is written, and no bond leads to a hidden atom.
        int expected = 0;
        for (const auto& entry : c.texts) {
            expected += entry.second;
        }
        EXPECT_EQ(static_cast<int>(texts.size()), expected) << c.name;
        CRecordingDC kept;
        DrawDepiction(kept, *molecule, kPicture, DepictionOptions());
        EXPECT_LT(LinePrimitives(hidden), LinePrimitives(kept)) << c.name;
    }
}

TEST(HiddenAtoms, AFarHiddenAtomDoesNotShrinkThePicture) {
    // Ethanol drawn alone and with an explicit H on the oxygen far away, hidden.
    auto plain = Parse({{0, 0, L"C"}, {1.3, 0.75, L"C"}, {2.6, 0, L"O"}}, {{1, 2}, {2, 3}});
    auto far = Parse({{0, 0, L"C"}, {1.3, 0.75, L"C"}, {2.6, 0, L"O"}, {40, 30, L"H"}},
                     {{1, 2}, {2, 3}, {3, 4}});
    CRecordingDC a;
    const DepictionMetrics alone = DrawDepiction(a, *plain, kPicture, DepictionOptions());
    DepictionOptions options;
    options.hiddenAtoms = {3};
    CRecordingDC b;
    const DepictionMetrics hidden = DrawDepiction(b, *far, kPicture, options);
    EXPECT_NEAR(hidden.bondLength, alone.bondLength, 0.05 * alone.bondLength);
}

TEST(HiddenAtoms, IndicesOutsideTheMoleculeAreIgnored) {
    auto molecule = Parse({{0, 0, L"C"}, {1.3, 0.75, L"O"}}, {{1, 2}});
    DepictionOptions options;
    options.hiddenAtoms = {-1, 2, 1000000};
    CRecordingDC dc;
    DrawDepiction(dc, *molecule, kPicture, options);
    EXPECT_EQ(Count(Texts(dc), L"O"), 1);
}

bool AllFlat(CMolecule& molecule) {
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        if (io::MoleculeTableOf(molecule).atoms[static_cast<std::size_t>(i)].z != 0.0) {
            return false;
        }
    }
    return true;
}

TEST(PictureMolecule, LayoutFollowsTheChoiceAndKeepsTheAtoms) {
    auto docking = testing::ParsedMolecules("layout_3d_record.sdf");
    ASSERT_FALSE(docking.empty());
    auto flat = Parse({{0, 0, L"C"}, {1.3, 0.75, L"O"}}, {{1, 2}});
    struct Case {
        const char* name;
        CMolecule* molecule;
        LayoutChoice layout;
        bool laidOut;
    };
    const std::vector<Case> cases = {
        {"3D, auto", docking.front().get(), LayoutChoice::kAuto, true},
        {"3D, file", docking.front().get(), LayoutChoice::kFile, false},
        {"2D, auto", flat.get(), LayoutChoice::kAuto, false},
        {"2D, 2d", flat.get(), LayoutChoice::k2D, true},
    };
    for (const Case& c : cases) {
        CMolecule& molecule = *c.molecule;
        molecule.GetAtomAt(1).SetUserNumber(77);
        molecule.GetAtomAt(0).SetSelected(true);
        PictureOptions options;
        options.layout = c.layout;
        const ModernMolecule prepared = PrepareModernMolecule(molecule, options);
        EXPECT_EQ(prepared.laidOut != nullptr, c.laidOut) << c.name;
        ASSERT_NE(prepared.drawn, nullptr) << c.name;
        EXPECT_EQ(prepared.drawn == &molecule, !c.laidOut) << c.name;
        CMolecule& drawn = *prepared.drawn;
        ASSERT_EQ(drawn.GetNumAtoms(), molecule.GetNumAtoms()) << c.name;
        for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
            EXPECT_TRUE(drawn.GetAtomAt(i).GetId() == molecule.GetAtomAt(i).GetId()) << c.name;
        }
        EXPECT_EQ(drawn.GetAtomAt(1).GetUserNumber(), 77) << c.name;
        EXPECT_TRUE(drawn.GetAtomAt(0).IsSelected()) << c.name;
        if (c.laidOut) {
            EXPECT_TRUE(AllFlat(drawn)) << c.name;
        }
    }
}

TEST(PictureMolecule, HydrogensAreHiddenUnlessKeptOrNumbered) {
    auto docking = testing::ParsedMolecules("layout_3d_record.sdf");
    ASSERT_FALSE(docking.empty());
    CMolecule& molecule = *docking.front();
    int hydrogens = 0;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        hydrogens += molecule.GetAtomAt(i).GetId() == L"H" ? 1 : 0;
    }
    ASSERT_GT(hydrogens, 20);
    PictureOptions options;
    // The piperazinium's N-H is on a charged atom but is itself plain: every H goes.
    EXPECT_EQ(static_cast<int>(PrepareModernMolecule(molecule, options).hiddenAtoms.size()),
              hydrogens);
    options.hideHydrogens = false;
    EXPECT_TRUE(PrepareModernMolecule(molecule, options).hiddenAtoms.empty());
    options.hideHydrogens = true;
    options.numbers = true;
    EXPECT_TRUE(PrepareModernMolecule(molecule, options).hiddenAtoms.empty());
}

}  // namespace
}  // namespace molstruct
