#pragma once
// The atom labels of the modern depiction: element symbol, hydrogens on the free side, charge
// and isotope as superscripts, radical dots; and atom numbers beside their atoms.
#include <vector>

#include "molstruct/render/depiction_painter.h"
#include "molstruct/render/depiction_scene.h"

namespace molstruct {

// The text of a charge: "+", "−", "2+", "3−"; empty for 0.
std::wstring ChargeLabel(int charge);

// Fills in the runs, boxes and hydrogen side of every labelled atom of the scene.
void LayoutLabels(Scene& scene);

void DrawLabels(const Scene& scene, DepictionPainter& painter);

// Writes numbers[i] beside atom i, on the side of the atom that its bonds leave free.
void DrawAtomNumbers(const Scene& scene, const std::vector<int>& numbers,
                     DepictionPainter& painter);

}  // namespace molstruct
