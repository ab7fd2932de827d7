// Every text of a picture stays readable against what lies under it: the background, or the
// translucent halos drawn over it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "depiction_recording.h"
#include "molstruct/platform/utf8.h"
#include "molstruct/render/depiction_colors.h"
#include "support/sd_records.h"

namespace molstruct {
namespace {

using namespace depiction_testing;

// A filled circle in pixels, with the colour and opacity needed to work out what it does to the
// picture beneath it.
struct Disc {
    Pixel centre;
    double radius;
    COLORREF color;
    BYTE alpha;
};

// The translucent discs of the halos, in drawing order.
std::vector<Disc> HaloDiscs(const CRecordingDC& dc) {
    std::vector<Disc> discs;
    for (const DrawRecord* ellipse : dc.RecordsOf(DrawKind::Ellipse)) {
        // Opaque ellipses are not halos and are left out, so the blending below deals with
        // translucent ones only.
        if (ellipse->state.fillAlpha == 255) {
            continue;
        }
        const Pixel a = ToPixel(ellipse->rect.TopLeft());
        const Pixel b = ToPixel(ellipse->rect.BottomRight());
        // The radius is half the width alone, which takes the ellipse to be a circle.
        discs.push_back({{(a.x + b.x) / 2, (a.y + b.y) / 2},
                         std::abs(b.x - a.x) / 2,
                         ellipse->state.brush.lbColor,
                         ellipse->state.fillAlpha});
    }
    return discs;
}

// Blends each channel on its own and rounds to the nearest value: white under black at alpha 51
// gives 255 - 255 * 51 / 255 = 204.
COLORREF Over(COLORREF under, COLORREF color, BYTE alpha) {
    const auto mix = [alpha](double below, double above) {
        return static_cast<int>(std::lround(below + (above - below) * alpha / 255.0));
    };
    return RGB(mix(GetRValue(under), GetRValue(color)), mix(GetGValue(under), GetGValue(color)),
               mix(GetBValue(under), GetBValue(color)));
}

// The colour under a point: the background with every halo disc over it laid on in turn.
COLORREF Underlay(const std::vector<Disc>& discs, COLORREF background, Pixel point) {
    COLORREF under = background;
    // The order of the discs matters, since each is blended over the result of those before it and
    // a later one weighs more.
    for (const Disc& disc : discs) {
        if (Distance(disc.centre, point) <= disc.radius) {
            under = Over(under, disc.color, disc.alpha);
        }
    }
    return under;
}

// A point inside the text's capitals: its left end, half an em in, at the middle of the caps.
Pixel InsideText(const DrawRecord& text) {
    const Pixel corner = ToPixel(text.rect.TopLeft());
    const double em = EmPixels(text);
    // This comes to 0.3 em right of the box's corner and about 0.56 em below it.
    return {corner.x + 0.3 * em, corner.y + (1854.0 - 1409.0 / 2) / 2048.0 * em};
}

TEST(DepictionContrast, EveryTextKeepsItsContrastOverBackgroundsAndHalos) {
    auto molecules = testing::ParsedMolecules("pubchem.200.sdf");
    // Must hold before the resize, which would lengthen a shorter list with empty entries that the
    // loop then dereferences.
    ASSERT_GE(molecules.size(), 40u);
    molecules.resize(40);
    const COLORREF backgrounds[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(40, 40, 40),
                                    RGB(70, 130, 180)};
    const COLORREF halos[] = {RGB(255, 170, 0), RGB(0, 170, 120), RGB(40, 150, 230),
                              RGB(170, 90, 220), RGB(20, 20, 20)};
    // Four backgrounds with five halo colours make 20 pairs, each drawn for 40 molecules, and the
    // trace names the pair in a failure.
    for (const COLORREF background : backgrounds) {
        for (const COLORREF halo : halos) {
            SCOPED_TRACE(::testing::Message() << std::hex << background << " halo " << halo);
            double lowest = 21;
            int texts = 0;
            int shown = 0;
            Depicter depicter;
            for (const auto& molecule : molecules) {
                DepictionOptions options;
                options.background = background;
                options.numbers = AtomNumberLabels::kPositions;
                // Numbers beside the atoms add further small texts to check besides the symbols.
                DepictionHighlight all;
                all.color = halo;
                all.name = L"all atoms";
                for (int i = 0; i < molecule->GetNumAtoms(); ++i) {
                    all.atoms.push_back(i);
                }
                options.highlights = DetectedGroupHighlights(*molecule);
                // Added after the detected groups and naming each atom of the molecule, so that
                // texts away from any group are tested over a halo as well.
                options.highlights.push_back(all);
                CRecordingDC dc;
                depicter.Draw(dc, *molecule, kPicture, options);
                const std::vector<Disc> discs = HaloDiscs(dc);
                for (const DrawRecord* text : dc.RecordsOf(DrawKind::DrawText)) {
                    const COLORREF under = Underlay(discs, background, InsideText(*text));
                    const double ratio = ContrastRatio(text->state.textColor, under);
                    // Only texts below the limit raise the count, and just the first two of a
                    // colour pair are reported one by one. The check on the lowest ratio still
                    // covers the rest.
                    if (ratio < 4.5 && ++shown <= 2) {
                        ADD_FAILURE() << ToUtf8(text->text.View()) << " " << std::hex
                                      << text->state.textColor << " on " << under;
                    }
                    lowest = std::min(lowest, ratio);
                    ++texts;
                }
            }
            // Without this floor the contrast check would pass on pictures that hold no text, as
            // the lowest ratio would stay at its start value.
            EXPECT_GT(texts, 1000);
            EXPECT_GE(lowest, 4.5);
        }
    }
}

}  // namespace
}  // namespace molstruct
