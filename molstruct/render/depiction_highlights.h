#pragma once
// Highlights of the modern depiction: a translucent halo per group under its atoms and the
// bonds between them, and the group's name placed where it covers the least of the drawing.
#include <vector>

#include "molstruct/render/depiction.h"
#include "molstruct/render/depiction_painter.h"
#include "molstruct/render/depiction_scene.h"

namespace molstruct {

// The colours under a box of the picture, at its corners, edges and centre: the background
// with the halos over it, blended as they are drawn.
std::vector<COLORREF> UnderlaysOf(const Scene& scene,
                                  const std::vector<DepictionHighlight>& highlights,
                                  const PixelBox& box);

// Every run of every atom label in a colour that keeps the label's contrast against what lies
// under it, halos included.
void MakeLabelsReadable(const std::vector<DepictionHighlight>& highlights, Scene& scene);

void DrawHalos(const Scene& scene, const std::vector<DepictionHighlight>& highlights,
               DepictionPainter& painter);

// occupied: what else the names are to keep clear of (the atom numbers).
void DrawHighlightNames(const Scene& scene, const std::vector<DepictionHighlight>& highlights,
                        const std::vector<PixelBox>& occupied, DepictionPainter& painter);

}  // namespace molstruct
