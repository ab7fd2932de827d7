#pragma once
// What a recorded depiction drew where, in pixels: the ink box of every text and the drawn
// line segments, and whether they run into each other.
#include <algorithm>
#include <string>
#include <vector>

#include "depiction_recording.h"
#include "molstruct/platform/svg/font_metrics.h"
#include "molstruct/render/depiction_painter.h"
#include "molstruct/render/depiction_placement.h"

namespace molstruct::depiction_testing {

struct TextBox {
    std::wstring text;
    COLORREF color = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool Overlaps(const TextBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool Inside(double minX, double minY, double maxX, double maxY) const {
        return left >= minX && top >= minY && right <= maxX && bottom <= maxY;
    }
};

struct Segment {
    Pixel a;
    Pixel b;
    COLORREF color = 0;
};

// The box of a text's capital letters (digits have their height) as it was drawn.
inline TextBox InkBox(const DrawRecord& record) {
    const LabelFontMetrics& metrics = GetLabelFontMetrics();
    const double em = EmPixels(record);
    const Pixel corner = ToPixel(CPoint(record.rect.left, record.rect.top));
    const double capHeight = LabelCapHeight(em);
    const double capCentre =
        corner.y + em * (static_cast<double>(metrics.ascent) / metrics.unitsPerEm) - capHeight / 2;
    TextBox box;
    box.text.assign(record.text.View());
    box.color = record.state.textColor;
    box.left = corner.x;
    box.right = corner.x + LabelTextWidth(box.text, em);
    box.top = capCentre - capHeight / 2;
    box.bottom = capCentre + capHeight / 2;
    return box;
}

inline std::vector<TextBox> InkBoxes(const CRecordingDC& dc) {
    std::vector<TextBox> boxes;
    for (const DrawRecord* record : dc.RecordsOf(DrawKind::DrawText)) {
        boxes.push_back(InkBox(*record));
    }
    return boxes;
}

// Every straight piece of every drawn line.
inline std::vector<Segment> Segments(const CRecordingDC& dc) {
    std::vector<Segment> segments;
    for (const DrawRecord* record : dc.RecordsOf(DrawKind::Polyline)) {
        for (std::size_t k = 1; k < record->points.size(); ++k) {
            segments.push_back({ToPixel(record->points[k - 1]), ToPixel(record->points[k]),
                                record->state.pen.lopnColor});
        }
    }
    return segments;
}

// Whether the segment passes through the box's inside.
inline bool Crosses(const Segment& segment, const TextBox& box) {
    return SegmentCrossesBox({segment.a.x, segment.a.y}, {segment.b.x, segment.b.y},
                             {{box.left, box.top}, {box.right, box.bottom}});
}

inline bool CrossesAny(const std::vector<Segment>& segments, const TextBox& box) {
    return std::any_of(segments.begin(), segments.end(),
                       [&](const Segment& segment) { return Crosses(segment, box); });
}

}  // namespace molstruct::depiction_testing
