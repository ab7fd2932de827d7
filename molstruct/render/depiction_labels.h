#pragma once
// The atom labels of the modern depiction: element symbol, hydrogens on the free side, charge
// and isotope as superscripts, radical dots; and atom numbers beside their atoms.
#include <string>
#include <vector>

#include "molstruct/render/depiction_painter.h"
#include "molstruct/render/depiction_scene.h"

namespace molstruct {

// The text of a charge: "+", "−", "2+", "3−"; empty for 0.
std::wstring ChargeLabel(int charge);

// Fills in the runs, boxes and hydrogen side of every labelled atom of the scene.
void LayoutLabels(Scene& scene);

void DrawLabels(const Scene& scene, DepictionPainter& painter);

// An atom number, where it goes and at what size; a number placed away from its atom has a
// leader line to it.
struct PlacedNumber {
    std::wstring text;
    double left = 0;
    double capCentreY = 0;
    double emHeight = 0;
    PixelBox box;
    bool hasLeader = false;
    Vec2 leaderFrom;
    Vec2 leaderTo;
};

// Places numbers[i] beside atom i, clear of the bonds, labels and numbers before it where
// there is room (see NumberPlace).
std::vector<PlacedNumber> PlaceAtomNumbers(const Scene& scene, const std::vector<int>& numbers);

// The numbers in a grey that keeps its contrast against the background and halos under them.
void DrawAtomNumbers(const Scene& scene, const std::vector<PlacedNumber>& numbers,
                     const std::vector<DepictionHighlight>& highlights, DepictionPainter& painter);

}  // namespace molstruct
