#include "molstruct/platform/gdi_objects.h"

#include "molstruct/platform/dc.h"

namespace molstruct {

namespace {

constexpr int kMaxBitmapSide = 16384;

}  // namespace

BitmapSurface::~BitmapSurface() = default;

CGdiObject::~CGdiObject() = default;

BOOL CGdiObject::DeleteObject() {
    const bool wasCreated = m_created;
    m_created = false;
    return wasCreated ? kTrue : kFalse;
}

BOOL CPen::CreatePen(UINT style, int width, COLORREF color) {
    LOGPEN pen;
    pen.lopnStyle = style;
    pen.lopnWidth = CPoint(width, 0);
    pen.lopnColor = color;
    return CreatePenIndirect(&pen);
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen) {
    if (pen == nullptr || IsCreated() || pen->lopnStyle > PS_NULL) {
        return kFalse;
    }
    m_pen = *pen;
    SetCreated(true);
    return kTrue;
}

int CPen::GetLogPen(LOGPEN* pen) const {
    if (pen == nullptr || !IsCreated()) {
        return 0;
    }
    *pen = m_pen;
    return static_cast<int>(sizeof(LOGPEN));
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    LOGBRUSH brush;
    brush.lbStyle = BS_SOLID;
    brush.lbColor = color;
    return CreateBrushIndirect(&brush);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush) {
    if (brush == nullptr || IsCreated() || brush->lbStyle > BS_NULL) {
        return kFalse;
    }
    m_brush = *brush;
    SetCreated(true);
    return kTrue;
}

int CBrush::GetLogBrush(LOGBRUSH* brush) const {
    if (brush == nullptr || !IsCreated()) {
        return 0;
    }
    *brush = m_brush;
    return static_cast<int>(sizeof(LOGBRUSH));
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* font) {
    if (font == nullptr || IsCreated()) {
        return kFalse;
    }
    m_font = *font;
    m_font.lfFaceName[LF_FACESIZE - 1] = 0;
    SetCreated(true);
    return kTrue;
}

int CFont::GetLogFont(LOGFONTW* font) const {
    if (font == nullptr || !IsCreated()) {
        return 0;
    }
    *font = m_font;
    return static_cast<int>(sizeof(LOGFONTW));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    if (dc == nullptr || IsCreated() || width < 1 || height < 1 || width > kMaxBitmapSide ||
        height > kMaxBitmapSide) {
        return kFalse;
    }
    return Attach(dc->CreateBitmapSurface(width, height));
}

BOOL CBitmap::Attach(std::shared_ptr<BitmapSurface> surface) {
    if (surface == nullptr || IsCreated()) {
        return kFalse;
    }
    m_surface = std::move(surface);
    SetCreated(true);
    return kTrue;
}

BOOL CBitmap::DeleteObject() {
    m_surface.reset();
    return CGdiObject::DeleteObject();
}

CSize CBitmap::GetSize() const {
    return m_surface != nullptr ? CSize(m_surface->Width(), m_surface->Height()) : CSize();
}

}  // namespace molstruct
