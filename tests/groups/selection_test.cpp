#include <gtest/gtest.h>

#include <vector>

#include "groups/drawn_molecule.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/region.h"

namespace molstruct::testing {
namespace {

TEST(Selection, LayoutPutsTheCornerAtomsWhereTheTestsExpectThem) {
    CMolecule molecule;
    ParseCorner(molecule);
    EXPECT_EQ(MoleculeInspector::GetAtomCoords(molecule, 0), CPoint(833, -1666));
    EXPECT_EQ(MoleculeInspector::GetAtomCoords(molecule, 1), CPoint(2166, -1666));
    EXPECT_EQ(MoleculeInspector::GetAtomCoords(molecule, 2), CPoint(2166, -333));
}

TEST(Selection, CountsOnlyChangesOfTheFlag) {
    CMolecule molecule;
    ParseCorner(molecule);
    molecule.SetAtomSelection(1, true);
    molecule.SetAtomSelection(1, true);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 1);
    molecule.SetAtomSelection(0, false);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 1);
    molecule.SetAtomSelection(IndexArray({0, 2, 0}), true);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 3);
    molecule.ClearAllAtomSelections();
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
    EXPECT_TRUE(SelectedIndices(molecule).empty());
}

// An index outside the atom list names no atom: nothing is selected and nothing counted.
TEST(Selection, IndicesOutsideTheAtomListSelectNothing) {
    CMolecule molecule;
    ParseCorner(molecule);
    molecule.SetAtomSelection(IndexArray({-1, 3, 1000}), true);
    molecule.SetAtomSelection(3, false);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
    EXPECT_TRUE(SelectedIndices(molecule).empty());
}

TEST(Selection, RectangleIncludesLeftAndTopEdgesOnly) {
    struct Case {
        const char* name;
        CRect rect;
        std::vector<int> selected;
    };
    const std::vector<Case> cases = {
        {"left and top edges on atoms 0 and 1", CRect(833, -1666, 2167, -333), {0, 1}},
        {"right edge on atoms 1 and 2", CRect(0, -2000, 2166, 0), {0}},
        {"all three inside", CRect(0, -2000, 3000, 0), {0, 1, 2}},
        {"left greater than right", CRect(3000, -2000, 0, 0), {}},
        {"top above bottom, as drawn", CRect(0, 0, 3000, -2000), {}},
    };
    for (const Case& c : cases) {
        CMolecule molecule;
        ParseCorner(molecule);
        molecule.SetAtomSelection(2, true);
        molecule.SetSelectedRegion(c.rect);
        EXPECT_EQ(SelectedIndices(molecule), c.selected) << c.name;
        EXPECT_EQ(molecule.GetNumSelectedAtoms(), static_cast<int>(c.selected.size())) << c.name;
    }
}

TEST(Selection, RegionReplacesTheSelection) {
    CMolecule molecule;
    ParseCorner(molecule);
    molecule.SetAtomSelection(0, true);
    // A quadrilateral round atoms 1 and 2 only.
    const CPoint outline[] = {{1500, -1800}, {2500, -1800}, {2500, 0}, {2000, 0}};
    CRgn region;
    ASSERT_TRUE(region.CreatePolygonRgn(outline, 4, WINDING));
    molecule.SetSelectedRegion(region);
    EXPECT_EQ(SelectedIndices(molecule), (std::vector<int>{1, 2}));
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 2);

    molecule.SetSelectedRegion(CRgn());
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
}

TEST(Selection, SelectionRectSpansTheSelectedAtomsUpsideDown) {
    CMolecule molecule;
    ParseCorner(molecule);
    CRect rect(1, 2, 3, 4);
    molecule.GetSelectionRect(rect);
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));  // nothing selected: untouched

    molecule.SetAtomSelection(2, true);
    molecule.GetSelectionRect(rect);
    EXPECT_EQ(rect, CRect(2166, -333, 2166, -333));

    molecule.SetAtomSelection(0, true);
    molecule.GetSelectionRect(rect);
    EXPECT_EQ(rect, CRect(833, -333, 2166, -1666));  // top is the largest y
}

TEST(Selection, SelectedPointsAreAppended) {
    CMolecule molecule;
    ParseCorner(molecule);
    molecule.SetAtomSelection(IndexArray({2, 0}), true);
    Array<CPoint> points;
    points.Add(CPoint(-5, -5));
    molecule.GetSelectedPoints(points);
    ASSERT_EQ(points.GetSize(), 3);
    EXPECT_EQ(points[0], CPoint(-5, -5));
    EXPECT_EQ(points[1], CPoint(833, -1666));
    EXPECT_EQ(points[2], CPoint(2166, -333));
}

}  // namespace
}  // namespace molstruct::testing
