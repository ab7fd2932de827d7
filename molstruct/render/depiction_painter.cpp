#include "molstruct/render/depiction_painter.h"

#include <algorithm>
#include <cmath>

#include "molstruct/platform/numeric.h"
#include "molstruct/platform/svg/font_metrics.h"

namespace molstruct {
namespace {

// Capital letters of Liberation Sans are 1409 of its 2048 units high.
constexpr double kCapHeightPerEm = 1409.0 / 2048.0;
constexpr double kMaxPixel = 1e7;

double Bounded(double value) {
    return std::isfinite(value) ? std::clamp(value, -kMaxPixel, kMaxPixel) : 0.0;
}

}  // namespace

double LabelTextWidth(std::wstring_view text, double emHeight) {
    return static_cast<double>(GetLabelTextAdvance(text)) * emHeight /
           GetLabelFontMetrics().unitsPerEm;
}

double LabelCapHeight(double emHeight) {
    return emHeight * kCapHeightPerEm;
}

DepictionPainter::DepictionPainter(CDC& dc) : m_dc(dc) {
    m_previousMapMode = dc.SetMapMode(MM_HIMETRIC);
    m_previousAlpha = dc.GetFillAlpha();
    m_originalTextColor = dc.GetTextColor();
    m_originalBkMode = dc.SetBkMode(TRANSPARENT);
    // The mapping is linear on each axis: two points give it.
    m_offsetX = dc.ToDeviceX(0);
    m_scaleX = dc.ToDeviceX(1000) / 1000 - m_offsetX / 1000;
    m_offsetY = dc.ToDeviceY(0);
    m_scaleY = dc.ToDeviceY(1000) / 1000 - m_offsetY / 1000;
}

DepictionPainter::~DepictionPainter() {
    FlushLines();
    if (m_originalPen != nullptr) {
        m_dc.SelectObject(m_originalPen);
    }
    if (m_originalBrush != nullptr) {
        m_dc.SelectObject(m_originalBrush);
    }
    if (m_originalFont != nullptr) {
        m_dc.SelectObject(m_originalFont);
    }
    m_dc.SetTextColor(m_originalTextColor);
    m_dc.SetBkMode(m_originalBkMode);
    m_dc.SetFillAlpha(m_previousAlpha);
    if (m_previousMapMode != 0) {
        m_dc.SetMapMode(m_previousMapMode);
    }
}

void DepictionPainter::ToPixels(const CDC& dc, const CRect& rect, Vec2& topLeft,
                                Vec2& bottomRight) {
    const DeviceRect box = dc.ToDevice(rect);
    topLeft = {box.left, box.top};
    bottomRight = {box.right, box.bottom};
}

CPoint DepictionPainter::Logical(Vec2 pixel) const {
    return CPoint(TruncToInt(std::round((Bounded(pixel.x) - m_offsetX) / m_scaleX)),
                  TruncToInt(std::round((Bounded(pixel.y) - m_offsetY) / m_scaleY)));
}

int DepictionPainter::LogicalLength(double pixels) const {
    return std::max(1, TruncToInt(std::round(Bounded(pixels) / std::fabs(m_scaleX))));
}

LOGPEN DepictionPainter::PenFor(COLORREF color, double width, UINT style) const {
    LOGPEN pen;
    pen.lopnStyle = style;
    pen.lopnWidth = CPoint(LogicalLength(width), 0);
    pen.lopnColor = color;
    return pen;
}

void DepictionPainter::UsePen(COLORREF color, double width, UINT style) {
    SelectPen(PenFor(color, width, style));
}

namespace {

void Create(CPen& pen, const LOGPEN& description) {
    pen.CreatePenIndirect(&description);
}

void Create(CBrush& brush, const LOGBRUSH& description) {
    brush.CreateBrushIndirect(&description);
}

// Selects the object of the wanted description into dc, made once per pass and kept in made;
// the first object it replaces is kept in original, for the painter to put back.
template <typename Object, typename Description>
void SelectMade(CDC& dc, std::deque<Object>& made, const Description& wanted, Object*& original) {
    auto found = std::find_if(made.begin(), made.end(),
                              [&](const Object& object) { return object.Description() == wanted; });
    if (found == made.end()) {
        Create(made.emplace_back(), wanted);
        found = std::prev(made.end());
    }
    Object* const previous = dc.SelectObject(&*found);
    if (original == nullptr) {
        original = previous;
    }
}

}  // namespace

void DepictionPainter::SelectPen(const LOGPEN& wanted) {
    if (m_havePen && m_currentPen == wanted) {
        return;
    }
    SelectMade(m_dc, m_pens, wanted, m_originalPen);
    m_currentPen = wanted;
    m_havePen = true;
}

void DepictionPainter::UseNoPen() {
    UsePen(0, 0, PS_NULL);
}

void DepictionPainter::UseBrush(COLORREF color, UINT style) {
    const LOGBRUSH wanted{style, style == BS_NULL ? 0 : color};
    if (m_haveBrush && m_currentBrush == wanted) {
        return;
    }
    SelectMade(m_dc, m_brushes, wanted, m_originalBrush);
    m_currentBrush = wanted;
    m_haveBrush = true;
}

void DepictionPainter::Line(Vec2 from, Vec2 to, COLORREF color, double width, UINT style) {
    const LOGPEN pen = PenFor(color, width, style);
    auto batch = std::find_if(m_lineBatches.begin(), m_lineBatches.end(),
                              [&](const LineBatch& candidate) { return candidate.pen == pen; });
    if (batch == m_lineBatches.end()) {
        batch = m_lineBatches.insert(m_lineBatches.end(), LineBatch{pen, {}});
    }
    batch->points.push_back(Logical(from));
    batch->points.push_back(Logical(to));
}

void DepictionPainter::FlushLines() {
    for (const LineBatch& batch : m_lineBatches) {
        SelectPen(batch.pen);
        m_counts.assign(batch.points.size() / 2, 2);
        m_dc.PolyPolyline(batch.points.data(), m_counts.data(), static_cast<int>(m_counts.size()));
    }
    m_lineBatches.clear();
}

void DepictionPainter::Polyline(const std::vector<Vec2>& points, COLORREF color, double width) {
    FlushLines();
    UsePen(color, width, PS_SOLID);
    std::vector<CPoint> logical;
    logical.reserve(points.size());
    for (const Vec2 point : points) {
        logical.push_back(Logical(point));
    }
    m_dc.Polyline(logical.data(), static_cast<int>(logical.size()));
}

void DepictionPainter::FilledPolygon(const std::vector<Vec2>& points, COLORREF color, BYTE alpha) {
    FlushLines();
    UseNoPen();
    UseBrush(color);
    m_dc.SetFillAlpha(alpha);
    std::vector<CPoint> logical;
    logical.reserve(points.size());
    for (const Vec2 point : points) {
        logical.push_back(Logical(point));
    }
    m_dc.Polygon(logical.data(), static_cast<int>(logical.size()));
    m_dc.SetFillAlpha(255);
}

void DepictionPainter::Disc(Vec2 centre, double radius, COLORREF color, BYTE alpha) {
    FlushLines();
    UseNoPen();
    UseBrush(color);
    m_dc.SetFillAlpha(alpha);
    const CPoint topLeft = Logical({centre.x - radius, centre.y - radius});
    const CPoint bottomRight = Logical({centre.x + radius, centre.y + radius});
    m_dc.Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    m_dc.SetFillAlpha(255);
}

void DepictionPainter::Ring(Vec2 centre, double radius, COLORREF color, double width, UINT style) {
    FlushLines();
    UsePen(color, width, style);
    UseBrush(0, BS_NULL);
    const CPoint topLeft = Logical({centre.x - radius, centre.y - radius});
    const CPoint bottomRight = Logical({centre.x + radius, centre.y + radius});
    m_dc.Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void DepictionPainter::FillRect(Vec2 topLeft, Vec2 bottomRight, COLORREF color) {
    FlushLines();
    CBrush brush(color);
    const CRect rect(Logical(topLeft), Logical(bottomRight));
    m_dc.FillRect(&rect, &brush);
}

void DepictionPainter::SelectFont(double emHeight) {
    if (std::fabs(emHeight - m_fontEm) < 1e-9 && !m_fonts.empty()) {
        return;
    }
    LOGFONTW description;
    description.lfHeight = -std::max(1, TruncToInt(std::round(emHeight / std::fabs(m_scaleY))));
    description.lfWidth = 0;
    CFont& font = m_fonts.emplace_back();
    font.CreateFontIndirect(&description);
    CFont* const previous = m_dc.SelectObject(&font);
    if (m_originalFont == nullptr) {
        m_originalFont = previous;
    }
    m_fontEm = emHeight;
}

TextSize DepictionPainter::Measure(std::wstring_view text) const {
    const LabelFontMetrics& metrics = GetLabelFontMetrics();
    return {LabelTextWidth(text, m_fontEm),
            (metrics.ascent + metrics.descent) * m_fontEm / metrics.unitsPerEm};
}

double DepictionPainter::CapCentreFromTop() const {
    const LabelFontMetrics& metrics = GetLabelFontMetrics();
    return m_fontEm *
           (static_cast<double>(metrics.ascent) / metrics.unitsPerEm - kCapHeightPerEm / 2);
}

void DepictionPainter::TextCentredOnCaps(std::wstring_view text, double left, double capCentreY,
                                         COLORREF color) {
    FlushLines();
    m_dc.SetTextColor(color);
    const CPoint corner = Logical({left, capCentreY - CapCentreFromTop()});
    CRect box(corner.x, corner.y, corner.x, corner.y);
    m_dc.DrawText(CString(text.data(), static_cast<int>(text.size())), &box,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
}

}  // namespace molstruct
