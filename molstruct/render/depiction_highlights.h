#pragma once
// Highlights of the modern depiction: a translucent halo per group under its atoms and the
// bonds between them, and the group's name placed where it covers the least of the drawing.
#include <vector>

#include "molstruct/render/depiction.h"
#include "molstruct/render/depiction_painter.h"
#include "molstruct/render/depiction_scene.h"

namespace molstruct {

void DrawHalos(const Scene& scene, const std::vector<DepictionHighlight>& highlights,
               DepictionPainter& painter);

// occupied: what else the names are to keep clear of (the atom numbers).
void DrawHighlightNames(const Scene& scene, const std::vector<DepictionHighlight>& highlights,
                        const std::vector<PixelBox>& occupied, DepictionPainter& painter);

}  // namespace molstruct
