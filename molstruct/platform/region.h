#pragma once

#include <vector>

#include "molstruct/platform/export.h"
#include "molstruct/platform/geometry.h"

namespace molstruct {

inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// A region: empty, a rectangle, or a polygon with the alternate (even-odd) or winding fill
// rule. Integer points are tested at the centre of their pixel, so a rectangular polygon holds
// the same points as the rectangle region: left and top edges inside, right and bottom outside.
class MOLSTRUCT_API CRgn {
  public:
    CRgn() = default;

    // A polygon of at least three points, closed back to the first; fewer give an empty region.
    bool CreatePolygonRgn(const CPoint* points, int count, int fillMode);
    bool CreateRectRgn(int left, int top, int right, int bottom);
    bool CreateRectRgnIndirect(const CRect& rect) {
        return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    }
    void DeleteObject();

    bool PtInRegion(int x, int y) const;
    bool PtInRegion(CPoint point) const { return PtInRegion(point.x, point.y); }
    bool IsEmpty() const { return m_kind == Kind::Empty; }

  private:
    enum class Kind { Empty, Rectangle, Polygon };
    Kind m_kind = Kind::Empty;
    CRect m_rect;
    std::vector<CPoint> m_points;
    int m_fillMode = ALTERNATE;
};

inline bool PtInRegion(const CRgn& region, int x, int y) {
    return region.PtInRegion(x, y);
}

}  // namespace molstruct
