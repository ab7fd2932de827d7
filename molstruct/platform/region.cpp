#include "molstruct/platform/region.h"

namespace molstruct {

bool CRgn::CreatePolygonRgn(const CPoint* points, int count, int fillMode) {
    DeleteObject();
    if (points == nullptr || count < 3) {
        return false;
    }
    m_points.assign(points, points + count);
    m_fillMode = fillMode == WINDING ? WINDING : ALTERNATE;
    m_kind = Kind::Polygon;
    return true;
}

bool CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    DeleteObject();
    m_rect = CRect(left, top, right, bottom);
    m_rect.NormalizeRect();
    m_kind = Kind::Rectangle;
    return true;
}

void CRgn::DeleteObject() {
    m_kind = Kind::Empty;
    m_points.clear();
    m_rect = CRect();
}

bool CRgn::PtInRegion(int x, int y) const {
    switch (m_kind) {
        case Kind::Empty:
            return false;
        case Kind::Rectangle:
            return m_rect.PtInRect(CPoint(x, y));
        case Kind::Polygon:
            break;
    }
    // Winding number and crossing parity of the polygon around the pixel centre.
    const double px = x + 0.5;
    const double py = y + 0.5;
    int winding = 0;
    int crossings = 0;
    const std::size_t n = m_points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double x1 = m_points[i].x;
        const double y1 = m_points[i].y;
        const double x2 = m_points[(i + 1) % n].x;
        const double y2 = m_points[(i + 1) % n].y;
        const bool upward = y1 <= py && y2 > py;
        const bool downward = y2 <= py && y1 > py;
        if (!upward && !downward) {
            continue;
        }
        const double crossX = x1 + (py - y1) * (x2 - x1) / (y2 - y1);
        if (crossX > px) {
            ++crossings;
            winding += upward ? 1 : -1;
        }
    }
    return m_fillMode == WINDING ? winding != 0 : (crossings % 2) != 0;
}

}  // namespace molstruct
