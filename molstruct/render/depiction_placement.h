#pragma once
// Where the small texts of a depiction go (atom numbers, group names): of the candidate places
// around what they belong to, the one that covers least of what is drawn already: bond lines,
// atom labels, texts placed before, and the picture's edge.
#include <vector>

#include "molstruct/render/depiction_scene.h"

namespace molstruct {

class Obstacles {
  public:
    // The scene's bonds (the lines as drawn, a double bond as wide as its two lines) and its
    // atom labels.
    explicit Obstacles(const Scene& scene);

    // A placed text that later ones keep clear of.
    void Add(const PixelBox& box) {
        m_boxes.push_back(box);
        m_boxOwners.push_back(-1);
    }

    // What box would cover: 1 for each bond line it crosses, 1 for each label or text it
    // touches, 2 more for each pixel it reaches beyond the frame; 0 when it is free. The label
    // of ownAtom, a part of which box is, does not count.
    double Cost(const PixelBox& box, int ownAtom = -1) const;

  private:
    struct Stroke {
        Vec2 a;
        Vec2 b;
        double halfWidth;
    };

    std::vector<Stroke> m_strokes;
    std::vector<PixelBox> m_boxes;
    std::vector<int> m_boxOwners;  // the atom whose label each box is, -1 for other texts
    PixelBox m_frame;
};

// Whether the segment from a to b runs through the inside of box.
bool SegmentCrossesBox(Vec2 a, Vec2 b, const PixelBox& box);

// The box grown by margin on every side.
PixelBox Grown(const PixelBox& box, double margin);

// box moved the least that puts it inside frame; centred on an axis where it is too large.
PixelBox MovedInside(const PixelBox& box, const PixelBox& frame);

}  // namespace molstruct
