#pragma once
// The bonds of the modern depiction: lines in the colours of their two atoms, double bonds
// inside rings, aromatic bonds, triple bonds, wedges, hashes and wavy bonds from the stereo
// atom, all stopping short of the labels.
#include "molstruct/render/depiction_painter.h"
#include "molstruct/render/depiction_scene.h"

namespace molstruct {

void DrawBonds(const Scene& scene, AromaticBondStyle aromatic, DepictionPainter& painter);

// The circles inside aromatic rings (AromaticBondStyle::kRingCircle).
void DrawAromaticCircles(const Scene& scene, DepictionPainter& painter);

// The part of the segment from a to b outside box: a moves forward to where the segment
// leaves the box when it starts inside. False when nothing is left.
bool ClipStartOutOfBox(Vec2& a, Vec2 b, const PixelBox& box);

}  // namespace molstruct
