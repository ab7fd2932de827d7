#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "molstruct/model/molecule.h"
#include "support/private_access.h"

namespace molstruct {
namespace {

using M = MoleculeInspector;

// A molecule with atoms at the given positions, measured as a parse measures it.
void Place(CMolecule& m, const std::vector<std::pair<double, double>>& positions) {
    M::Atoms(m).RemoveAll();
    for (const auto& [x, y] : positions) {
        M::Atoms(m).AddNew();
        AtomInspector::SetPosition(M::Atoms(m).GetAt(M::Atoms(m).GetCount() - 1), x, y);
    }
    M::CalcBounds(m);
}

TEST(LayoutTest, ThreeAtomsInAWideRectangle) {
    CMolecule m;
    Place(m, {{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(M::ExtentX(m), 2.0);
    EXPECT_EQ(M::ExtentY(m), 1.5);
    M::SetBoundingRatio(m, CRect(0, 0, 3000, -2000));
    EXPECT_NEAR(M::Scale(m), 1333.3333, 1e-3);
    EXPECT_NEAR(M::OffsetX(m), 833.3333, 1e-3);
    EXPECT_NEAR(M::OffsetY(m), -333.3333, 1e-3);
    EXPECT_EQ(M::GetAtomCoords(m, 0), CPoint(833, -1666));
    EXPECT_EQ(M::GetAtomCoords(m, 1), CPoint(2166, -1666));
    EXPECT_EQ(M::GetAtomCoords(m, 2), CPoint(2166, -333));
    EXPECT_NEAR(M::BigFontHeight(m), -380.952, 1e-3);
    EXPECT_NEAR(M::SmallFontWidth(m), 115.440, 1e-3);
    EXPECT_EQ(M::GetAtomCoords(m, -1), CPoint(0, 0));
    EXPECT_EQ(M::GetAtomCoords(m, 3), CPoint(0, 0));
}

TEST(LayoutTest, SpacingOfConsecutiveAtoms) {
    CMolecule m;
    Place(m, {{0, 0}, {3, 4}, {3, 5}, {0, 5}});
    EXPECT_EQ(M::MinSpacing(m), 1.0);
    EXPECT_EQ(M::MaxSpacing(m), 5.0);
    EXPECT_EQ(M::MinX(m), 0.0);
    EXPECT_EQ(M::MaxY(m), 5.0);
    EXPECT_EQ(M::ExtentX(m), 4.0);
    EXPECT_EQ(M::ExtentY(m), 5.5);
}

TEST(LayoutTest, OneAtomLandsInTheCentre) {
    CMolecule m;
    Place(m, {{7, -3}});
    EXPECT_EQ(M::MinSpacing(m), 1.0);
    EXPECT_EQ(M::MaxSpacing(m), 1.0);
    EXPECT_EQ(M::ExtentX(m), 1.0);
    EXPECT_EQ(M::ExtentY(m), 0.5);
    M::SetBoundingRatio(m, CRect(100, 900, 1100, 100));
    EXPECT_EQ(M::GetAtomCoords(m, 0), CPoint(600, 500));
}

TEST(LayoutTest, NarrowRectangleFitsByWidthAndCentresVertically) {
    CMolecule m;
    Place(m, {{0, 0}, {1, 0}, {1, 1}});
    M::SetBoundingRatio(m, CRect(0, 0, 1000, -2000));
    EXPECT_DOUBLE_EQ(M::Scale(m), 500.0);
    const CPoint top = M::GetAtomCoords(m, 2);
    const CPoint bottom = M::GetAtomCoords(m, 0);
    EXPECT_EQ(top.y - 0, -2000 - bottom.y);
    EXPECT_EQ(bottom.x, 1000 - top.x);
}

TEST(LayoutTest, DegenerateRectanglesAndMolecules) {
    CMolecule m;
    // Zero height: no scale, every atom on one point.
    Place(m, {{0, 0}, {1, 0}, {1, 1}});
    M::SetBoundingRatio(m, CRect(0, 0, 1000, 0));
    EXPECT_EQ(M::Scale(m), 0.0);
    EXPECT_EQ(M::GetAtomCoords(m, 0), M::GetAtomCoords(m, 2));

    // Two coincident consecutive atoms on one line: zero spacing, the width decides.
    Place(m, {{0, 0}, {0, 0}, {2, 0}});
    EXPECT_EQ(M::MinSpacing(m), 0.0);
    EXPECT_EQ(M::ExtentY(m), 0.0);
    M::SetBoundingRatio(m, CRect(0, 0, 1000, -1000));
    EXPECT_EQ(M::Scale(m), 500.0);
    EXPECT_EQ(M::ScaledMinSpacing(m), 0.0);

    // All atoms on one point: both extents 0, every atom in the centre.
    Place(m, {{4, 4}, {4, 4}, {4, 4}});
    for (const CRect& rect : {CRect(0, 0, 1000, -800), CRect(0, 0, 0, 0), CRect(10, 0, 10, -50)}) {
        M::SetBoundingRatio(m, rect);
        const CPoint centre(rect.left + (rect.right - rect.left) / 2,
                            rect.top + (rect.bottom - rect.top) / 2);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(M::GetAtomCoords(m, i), centre);
        }
    }
}

TEST(LayoutTest, ExtremeValuesStayDefined) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CMolecule m;
    for (const auto& positions : std::vector<std::vector<std::pair<double, double>>>{
             {{nan, 0}, {1, nan}}, {{inf, 0}, {-inf, 1}}, {{1e308, -1e308}, {-1e308, 1e308}}}) {
        Place(m, positions);
        M::SetBoundingRatio(m, CRect(-2147483647 - 1, 2147483647, 2147483647, -2147483647 - 1));
        EXPECT_GE(M::Scale(m), 0.0);
        M::GetAtomCoords(m, 0);
        M::GetAtomCoords(m, 1);
    }
    // Positions that overflow the int range saturate.
    Place(m, {{0, 0}, {1, 0}});
    M::SetBoundingRatio(m, CRect(0, 0, 100, -100));
    M::OffsetX(m) = 2e9;
    M::DrawRect(m).left = 2000000000;
    M::OffsetY(m) = -2e9;
    M::DrawRect(m).top = -2000000000;
    EXPECT_EQ(M::GetAtomCoords(m, 1), CPoint(2147483647, -2147483647 - 1));
}

TEST(LayoutTest, BoundsOfAnEmptyMoleculeStay) {
    CMolecule m;
    Place(m, {{1, 2}, {3, 4}});
    Place(m, {});
    EXPECT_EQ(M::MaxX(m), 3.0);
    EXPECT_EQ(M::ExtentX(m), 2.0 + std::sqrt(8.0));
}

}  // namespace
}  // namespace molstruct
