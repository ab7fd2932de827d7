#include "molstruct/platform/dc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cwchar>

#include "molstruct/platform/numeric.h"
#include "molstruct/platform/svg/font_metrics.h"

namespace molstruct {

namespace {

constexpr int kMaxDpi = 100000;
// The em height of a font whose description gives no height.
constexpr double kDefaultFontPoints = 12.0;
// Bounds of the horizontal stretch of a font.
constexpr double kMinStretch = 0.01;
constexpr double kMaxStretch = 100.0;

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// numerator / denominator rounded half away from zero; denominator > 0.
std::int64_t RoundDiv(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

// A non-negative logical length rounded to the nearest integer.
int RoundLength(double value) {
    return TruncToInt(value + 0.5);
}

bool IsLineBreak(wchar_t ch) {
    return ch == L'\n' || ch == L'\r';
}

void InitDefaultFont(CFont& font) {
    LOGFONTW description;
    std::wcsncpy(description.lfFaceName, L"Arial", LF_FACESIZE - 1);
    font.CreateFontIndirect(&description);
}

}  // namespace

CDC::CDC(int dpiX, int dpiY, CSize deviceSize, bool printing)
    : m_dpiX(std::clamp(dpiX, 1, kMaxDpi)),
      m_dpiY(std::clamp(dpiY, 1, kMaxDpi)),
      m_deviceSize(std::max(deviceSize.cx, 0), std::max(deviceSize.cy, 0)),
      m_printing(printing) {
    m_stockPens[0].CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    m_stockPens[1].CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    m_stockPens[2].CreatePen(PS_NULL, 0, RGB(0, 0, 0));
    const COLORREF brushColors[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                     RGB(64, 64, 64), RGB(0, 0, 0)};
    for (int i = 0; i < 5; ++i) {
        m_stockBrushes[i].CreateSolidBrush(brushColors[i]);
    }
    LOGBRUSH hollow;
    hollow.lbStyle = BS_NULL;
    m_stockBrushes[5].CreateBrushIndirect(&hollow);
    InitDefaultFont(m_defaultFont);

    m_pen = &m_stockPens[1];
    m_brush = &m_stockBrushes[0];
    m_font = &m_defaultFont;
    m_bitmap = &m_defaultBitmap;
    m_state.pen = m_pen->Description();
    m_state.brush = m_brush->Description();
    m_state.font = m_font->Description();
}

CDC::~CDC() = default;

int CDC::GetDeviceCaps(int index) const {
    switch (index) {
        case LOGPIXELSX:
            return m_dpiX;
        case LOGPIXELSY:
            return m_dpiY;
        case HORZRES:
            return m_deviceSize.cx;
        case VERTRES:
            return m_deviceSize.cy;
        case HORZSIZE:
            return ClampToInt(RoundDiv(std::int64_t{m_deviceSize.cx} * 254, m_dpiX * 10LL));
        case VERTSIZE:
            return ClampToInt(RoundDiv(std::int64_t{m_deviceSize.cy} * 254, m_dpiY * 10LL));
        default:
            return 0;
    }
}

// Mapping.

int CDC::LogicalUnitsPerInch() const {
    switch (m_state.mapMode) {
        case MM_LOMETRIC:
            return 254;
        case MM_HIMETRIC:
            return 2540;
        case MM_LOENGLISH:
            return 100;
        case MM_HIENGLISH:
            return 1000;
        case MM_TWIPS:
            return 1440;
        default:
            return 0;
    }
}

int CDC::SetMapMode(int mode) {
    if (mode < MM_TEXT || mode > MM_TWIPS) {
        return 0;
    }
    const int previous = m_state.mapMode;
    m_state.mapMode = mode;
    return previous;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    const CPoint previous = m_state.windowOrg;
    m_state.windowOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    const CPoint previous = m_state.windowOrg;
    return SetWindowOrg(ClampToInt(std::int64_t{previous.x} + dx),
                        ClampToInt(std::int64_t{previous.y} + dy));
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const CPoint previous = m_state.viewportOrg;
    m_state.viewportOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    const CPoint previous = m_state.viewportOrg;
    return SetViewportOrg(ClampToInt(std::int64_t{previous.x} + dx),
                          ClampToInt(std::int64_t{previous.y} + dy));
}

CPoint CDC::ToDevicePoint(CPoint logical) const {
    const CPoint& window = m_state.windowOrg;
    const CPoint& viewport = m_state.viewportOrg;
    const std::int64_t x = std::int64_t{logical.x} - window.x;
    const std::int64_t y = std::int64_t{logical.y} - window.y;
    const int perInch = LogicalUnitsPerInch();
    if (perInch == 0) {
        return CPoint(ClampToInt(x + viewport.x), ClampToInt(y + viewport.y));
    }
    return CPoint(ClampToInt(RoundDiv(x * m_dpiX, perInch) + viewport.x),
                  ClampToInt(RoundDiv(-y * m_dpiY, perInch) + viewport.y));
}

CPoint CDC::ToLogicalPoint(CPoint device) const {
    const CPoint& window = m_state.windowOrg;
    const CPoint& viewport = m_state.viewportOrg;
    const std::int64_t x = std::int64_t{device.x} - viewport.x;
    const std::int64_t y = std::int64_t{device.y} - viewport.y;
    const int perInch = LogicalUnitsPerInch();
    if (perInch == 0) {
        return CPoint(ClampToInt(x + window.x), ClampToInt(y + window.y));
    }
    return CPoint(ClampToInt(RoundDiv(x * perInch, m_dpiX) + window.x),
                  ClampToInt(RoundDiv(-y * perInch, m_dpiY) + window.y));
}

void CDC::DPtoLP(CPoint* points, int count) const {
    for (int i = 0; points != nullptr && i < count; ++i) {
        points[i] = ToLogicalPoint(points[i]);
    }
}

void CDC::DPtoLP(CRect* rect) const {
    if (rect == nullptr) {
        return;
    }
    *rect = CRect(ToLogicalPoint(rect->TopLeft()), ToLogicalPoint(rect->BottomRight()));
}

void CDC::DPtoLP(CSize* size) const {
    const int perInch = LogicalUnitsPerInch();
    if (size == nullptr || perInch == 0) {
        return;
    }
    size->cx = ClampToInt(RoundDiv(std::int64_t{size->cx} * perInch, m_dpiX));
    size->cy = ClampToInt(RoundDiv(std::int64_t{size->cy} * perInch, m_dpiY));
}

void CDC::LPtoDP(CPoint* points, int count) const {
    for (int i = 0; points != nullptr && i < count; ++i) {
        points[i] = ToDevicePoint(points[i]);
    }
}

void CDC::LPtoDP(CRect* rect) const {
    if (rect == nullptr) {
        return;
    }
    *rect = CRect(ToDevicePoint(rect->TopLeft()), ToDevicePoint(rect->BottomRight()));
}

void CDC::LPtoDP(CSize* size) const {
    const int perInch = LogicalUnitsPerInch();
    if (size == nullptr || perInch == 0) {
        return;
    }
    size->cx = ClampToInt(RoundDiv(std::int64_t{size->cx} * m_dpiX, perInch));
    size->cy = ClampToInt(RoundDiv(std::int64_t{size->cy} * m_dpiY, perInch));
}

double CDC::DeviceScaleX() const {
    const int perInch = LogicalUnitsPerInch();
    return perInch == 0 ? 1.0 : static_cast<double>(m_dpiX) / perInch;
}

double CDC::DeviceScaleY() const {
    const int perInch = LogicalUnitsPerInch();
    return perInch == 0 ? 1.0 : static_cast<double>(m_dpiY) / perInch;
}

double CDC::ToDeviceX(double x) const {
    return (x - m_state.windowOrg.x) * DeviceScaleX() + m_state.viewportOrg.x;
}

double CDC::ToDeviceY(double y) const {
    const double sign = LogicalUnitsPerInch() == 0 ? 1.0 : -1.0;
    return sign * (y - m_state.windowOrg.y) * DeviceScaleY() + m_state.viewportOrg.y;
}

DeviceRect CDC::ToDevice(const CRect& rect) const {
    const double x1 = ToDeviceX(rect.left);
    const double x2 = ToDeviceX(rect.right);
    const double y1 = ToDeviceY(rect.top);
    const double y2 = ToDeviceY(rect.bottom);
    return DeviceRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

double CDC::DevicePenWidth() const {
    const double width = std::abs(static_cast<double>(m_state.pen.lopnWidth.x)) * DeviceScaleX();
    return std::max(width, 1.0);
}

RealisedFont CDC::RealiseFont(const LOGFONTW& font) const {
    const LabelFontMetrics& metrics = GetLabelFontMetrics();
    const double unitsPerEm = metrics.unitsPerEm;
    const double cellUnits = metrics.ascent + metrics.descent;
    RealisedFont realised;
    if (font.lfHeight < 0) {
        realised.emHeight = -static_cast<double>(font.lfHeight) * DeviceScaleY();
    } else if (font.lfHeight > 0) {
        realised.emHeight = font.lfHeight * DeviceScaleY() * unitsPerEm / cellUnits;
    } else {
        realised.emHeight = kDefaultFontPoints / 72.0 * m_dpiY;
    }
    const double aspect = static_cast<double>(m_dpiX) / m_dpiY;
    realised.stretch = aspect;
    if (font.lfWidth != 0 && realised.emHeight > 0) {
        const double wanted = std::abs(static_cast<double>(font.lfWidth)) * DeviceScaleX();
        const double natural = realised.emHeight * metrics.averageCharWidth / unitsPerEm;
        realised.stretch = std::clamp(wanted / natural, kMinStretch, kMaxStretch);
    }
    realised.ascent = realised.emHeight * metrics.ascent / unitsPerEm;
    realised.cellHeight = realised.emHeight * cellUnits / unitsPerEm;
    return realised;
}

// Colours and modes.

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_state.bkColor;
    m_state.bkColor = color;
    return previous;
}

int CDC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    const int previous = m_state.bkMode;
    m_state.bkMode = mode;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_state.textColor;
    m_state.textColor = color;
    return previous;
}

CPoint CDC::SetBrushOrg(int x, int y) {
    const CPoint previous = m_state.brushOrg;
    m_state.brushOrg = CPoint(x, y);
    return previous;
}

// Objects.

CPen* CDC::SelectObject(CPen* pen) {
    if (pen == nullptr || !pen->IsCreated()) {
        return nullptr;
    }
    CPen* previous = m_pen;
    m_pen = pen;
    m_state.pen = pen->Description();
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (brush == nullptr || !brush->IsCreated()) {
        return nullptr;
    }
    CBrush* previous = m_brush;
    m_brush = brush;
    m_state.brush = brush->Description();
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    if (font == nullptr || !font->IsCreated()) {
        return nullptr;
    }
    CFont* previous = m_font;
    m_font = font;
    m_state.font = font->Description();
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (bitmap == nullptr) {
        return nullptr;
    }
    const bool isDefault = bitmap == &m_defaultBitmap;
    if (!isDefault && !bitmap->IsCreated()) {
        return nullptr;
    }
    if (!OnSelectBitmap(isDefault ? nullptr : bitmap)) {
        return nullptr;
    }
    CBitmap* previous = m_bitmap;
    m_bitmap = bitmap;
    return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    switch (object->GetKind()) {
        case CGdiObject::Kind::Pen:
            return SelectObject(static_cast<CPen*>(object));
        case CGdiObject::Kind::Brush:
            return SelectObject(static_cast<CBrush*>(object));
        case CGdiObject::Kind::Font:
            return SelectObject(static_cast<CFont*>(object));
        case CGdiObject::Kind::Bitmap:
            return SelectObject(static_cast<CBitmap*>(object));
    }
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) {
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH) {
        return SelectObject(&m_stockBrushes[index - WHITE_BRUSH]);
    }
    if (index >= WHITE_PEN && index <= NULL_PEN) {
        return SelectObject(&m_stockPens[index - WHITE_PEN]);
    }
    return nullptr;
}

// Clipping.

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    CRect box(ToDevicePoint(CPoint(left, top)), ToDevicePoint(CPoint(right, bottom)));
    box.NormalizeRect();
    if (m_state.clipped) {
        const CRect& old = m_state.clipBox;
        box = CRect(std::max(box.left, old.left), std::max(box.top, old.top),
                    std::min(box.right, old.right), std::min(box.bottom, old.bottom));
    }
    if (box.IsRectEmpty()) {
        box = CRect();
    }
    m_state.clipped = true;
    m_state.clipBox = box;
    OnClipChanged();
    return box.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::SelectClipRgn(std::nullptr_t) {
    m_state.clipped = false;
    m_state.clipBox = CRect();
    OnClipChanged();
    return SIMPLEREGION;
}

int CDC::GetClipBox(CRect* rect) const {
    if (rect == nullptr) {
        return RGN_ERROR;
    }
    CRect box = m_state.clipped ? m_state.clipBox : CRect(0, 0, m_deviceSize.cx, m_deviceSize.cy);
    DPtoLP(&box);
    *rect = box;
    return m_state.clipped && m_state.clipBox.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

// Drawing.

CPoint CDC::MoveTo(int x, int y) {
    const CPoint previous = m_state.position;
    m_state.position = CPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y) {
    const CPoint from = m_state.position;
    const CPoint to(x, y);
    OnLineTo(from, to);
    m_state.position = to;
    return kTrue;
}

void CDC::OnLineTo(CPoint from, CPoint to) {
    const CPoint points[2] = {from, to};
    OnPolyline(points, 2);
}

BOOL CDC::Polyline(const CPoint* points, int count) {
    if (points == nullptr || count < 2) {
        return kFalse;
    }
    OnPolyline(points, count);
    return kTrue;
}

BOOL CDC::PolyPolyline(const CPoint* points, const DWORD* counts, int polylines) {
    if (points == nullptr || counts == nullptr || polylines <= 0) {
        return kFalse;
    }
    for (int i = 0; i < polylines; ++i) {
        if (counts[i] < 2 || counts[i] > static_cast<DWORD>(INT_MAX)) {
            return kFalse;
        }
    }
    OnPolyPolyline(points, counts, polylines);
    return kTrue;
}

void CDC::OnPolyPolyline(const CPoint* points, const DWORD* counts, int polylines) {
    for (int i = 0; i < polylines; ++i) {
        OnPolyline(points, static_cast<int>(counts[i]));
        points += counts[i];
    }
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    OnRectangle(CRect(left, top, right, bottom));
    return kTrue;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    OnEllipse(CRect(left, top, right, bottom));
    return kTrue;
}

BOOL CDC::Polygon(const CPoint* points, int count) {
    if (points == nullptr || count < 3) {
        return kFalse;
    }
    OnPolygon(points, count);
    return kTrue;
}

void CDC::OnPolygon(const CPoint* points, int count) {
    std::vector<CPoint> closed(points, points + count);
    closed.push_back(points[0]);
    OnPolyline(closed.data(), static_cast<int>(closed.size()));
}

BYTE CDC::SetFillAlpha(BYTE alpha) {
    const BYTE previous = m_state.fillAlpha;
    m_state.fillAlpha = alpha;
    return previous;
}

void CDC::FillRect(const CRect* rect, CBrush* brush) {
    if (rect == nullptr || brush == nullptr || !brush->IsCreated()) {
        return;
    }
    OnFillRect(*rect, brush->Description());
}

// Text.

double CDC::MeasureLine(std::wstring_view line, const RealisedFont& font) const {
    const LabelFontMetrics& metrics = GetLabelFontMetrics();
    return static_cast<double>(GetLabelTextAdvance(line)) * font.emHeight * font.stretch /
           metrics.unitsPerEm;
}

void CDC::SplitLines(std::wstring_view text, bool singleLine) {
    m_lines.clear();
    if (singleLine) {
        if (!text.empty()) {
            m_lines.push_back(TextLine{text});
        }
        return;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !IsLineBreak(text[end])) {
            ++end;
        }
        m_lines.push_back(TextLine{text.substr(start, end - start)});
        if (end + 1 < text.size() && text[end] == L'\r' && text[end + 1] == L'\n') {
            ++end;
        }
        start = end + 1;
    }
}

int CDC::DrawText(const wchar_t* text, int count, CRect* rect, UINT format) {
    if (text == nullptr) {
        return 0;
    }
    const int length = count < 0 ? static_cast<int>(std::wcslen(text)) : count;
    return DrawText(CString(text, length), rect, format);
}

int CDC::DrawText(const CString& text, CRect* rect, UINT format) {
    if (rect == nullptr) {
        return 0;
    }
    return DrawTextLines(text.View(), rect, format, text);
}

int CDC::DrawTextLines(std::wstring_view text, CRect* rect, UINT format, const CString& original) {
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    SplitLines(text, singleLine);
    const RealisedFont font = RealiseFont(m_state.font);
    double maxWidth = 0;
    for (TextLine& line : m_lines) {
        line.width = MeasureLine(line.text, font);
        maxWidth = std::max(maxWidth, line.width);
    }
    const double totalHeight = font.cellHeight * static_cast<double>(m_lines.size());
    const int logicalHeight = RoundLength(totalHeight / DeviceScaleY());

    if ((format & DT_CALCRECT) != 0) {
        const bool yUp = LogicalUnitsPerInch() != 0;
        const int width = RoundLength(maxWidth / DeviceScaleX());
        rect->right = ClampToInt(std::int64_t{rect->left} + width);
        rect->bottom = ClampToInt(std::int64_t{rect->top} + (yUp ? -logicalHeight : logicalHeight));
        return logicalHeight;
    }

    const double left = ToDeviceX(rect->left);
    const double top = ToDeviceY(rect->top);
    const double right = ToDeviceX(rect->right);
    const double bottom = ToDeviceY(rect->bottom);
    const bool clip = (format & DT_NOCLIP) == 0;
    if (m_lines.empty()) {
        return logicalHeight;
    }

    bool outside = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        TextLine& line = m_lines[i];
        if ((format & DT_CENTER) != 0) {
            line.left = left + (right - left - line.width) / 2;
        } else if ((format & DT_RIGHT) != 0) {
            line.left = right - line.width;
        } else {
            line.left = left;
        }
        if (singleLine && (format & DT_VCENTER) != 0) {
            line.top = top + (bottom - top - font.cellHeight) / 2;
        } else if (singleLine && (format & DT_BOTTOM) != 0) {
            line.top = bottom - font.cellHeight;
        } else {
            line.top = top + font.cellHeight * static_cast<double>(i);
        }
        constexpr double kSlack = 1e-6;
        outside = outside || line.left < left - kSlack || line.top < top - kSlack ||
                  line.left + line.width > right + kSlack ||
                  line.top + font.cellHeight > bottom + kSlack;
    }

    TextRun run;
    run.lines = &m_lines;
    run.font = font;
    run.clipToBox = clip && outside;
    run.hidden = clip && (right <= left || bottom <= top);
    run.box = DeviceRect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                         std::max(top, bottom)};
    OnDrawText(original, *rect, format, run);
    return logicalHeight;
}

CSize CDC::GetTextExtent(const CString& text) const {
    const RealisedFont font = RealiseFont(m_state.font);
    return CSize(RoundLength(MeasureLine(text.View(), font) / DeviceScaleX()),
                 RoundLength(font.cellHeight / DeviceScaleY()));
}

// Bitmaps.

std::shared_ptr<BitmapSurface> CDC::CreateBitmapSurface(int width, int height) {
    return nullptr;
}

bool CDC::OnBitBlt(const CRect& destination, CDC& source, CPoint sourcePoint) {
    return false;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    if (src == nullptr || rop != SRCCOPY) {
        return kFalse;
    }
    const CPoint corner2(ClampToInt(std::int64_t{x} + width), ClampToInt(std::int64_t{y} + height));
    CRect destination(ToDevicePoint(CPoint(x, y)), ToDevicePoint(corner2));
    destination.NormalizeRect();
    const CPoint sourcePoint = src->ToDevicePoint(CPoint(xSrc, ySrc));
    return OnBitBlt(destination, *src, sourcePoint) ? kTrue : kFalse;
}

}  // namespace molstruct
