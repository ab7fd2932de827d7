#pragma once

#include <memory>

#include "molstruct/platform/color.h"
#include "molstruct/platform/export.h"
#include "molstruct/platform/geometry.h"
#include "molstruct/platform/logfont.h"
#include "molstruct/platform/types.h"

namespace molstruct {

class CDC;

// Pen styles.
inline constexpr UINT PS_SOLID = 0;
inline constexpr UINT PS_DASH = 1;
inline constexpr UINT PS_DOT = 2;
inline constexpr UINT PS_DASHDOT = 3;
inline constexpr UINT PS_DASHDOTDOT = 4;
inline constexpr UINT PS_NULL = 5;

// Brush styles.
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;

// Stock objects for CDC::SelectStockObject.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;

// A pen: style, width in logical units (x of lopnWidth; 0 is the thinnest line the device
// draws) and colour.
struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    CPoint lopnWidth;
    COLORREF lopnColor = 0;
    bool operator==(const LOGPEN&) const = default;
};

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    bool operator==(const LOGBRUSH&) const = default;
};

// The pixels behind a bitmap; each kind of device context makes its own.
class MOLSTRUCT_API BitmapSurface {
  public:
    BitmapSurface(int width, int height) : m_width(width), m_height(height) {}
    virtual ~BitmapSurface();
    BitmapSurface(const BitmapSurface&) = delete;
    BitmapSurface& operator=(const BitmapSurface&) = delete;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

  private:
    int m_width;
    int m_height;
};

// A drawing object that can be selected into a device context. It is a small value made per
// drawing pass; it must outlive its selection, as on the platform.
class MOLSTRUCT_API CGdiObject {
  public:
    enum class Kind { Pen, Brush, Font, Bitmap };

    virtual ~CGdiObject();
    Kind GetKind() const { return m_kind; }
    bool IsCreated() const { return m_created; }
    // Returns the object to the state before its creation.
    virtual BOOL DeleteObject();

  protected:
    explicit CGdiObject(Kind kind) : m_kind(kind) {}
    CGdiObject(const CGdiObject&) = default;
    CGdiObject& operator=(const CGdiObject&) = default;
    void SetCreated(bool created) { m_created = created; }

  private:
    Kind m_kind;
    bool m_created = false;
};

class MOLSTRUCT_API CPen : public CGdiObject {
  public:
    CPen() : CGdiObject(Kind::Pen) {}
    CPen(UINT style, int width, COLORREF color) : CGdiObject(Kind::Pen) {
        CreatePen(style, width, color);
    }
    BOOL CreatePen(UINT style, int width, COLORREF color);
    BOOL CreatePenIndirect(const LOGPEN* pen);
    // Copies the description into pen; 0 when the pen was not created.
    int GetLogPen(LOGPEN* pen) const;
    const LOGPEN& Description() const { return m_pen; }

  private:
    LOGPEN m_pen;
};

class MOLSTRUCT_API CBrush : public CGdiObject {
  public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF color) : CGdiObject(Kind::Brush) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    int GetLogBrush(LOGBRUSH* brush) const;
    const LOGBRUSH& Description() const { return m_brush; }

  private:
    LOGBRUSH m_brush;
};

class MOLSTRUCT_API CFont : public CGdiObject {
  public:
    CFont() : CGdiObject(Kind::Font) {}
    BOOL CreateFontIndirect(const LOGFONTW* font);
    // Copies the description as it was given; 0 when the font was not created.
    int GetLogFont(LOGFONTW* font) const;
    const LOGFONTW& Description() const { return m_font; }

  private:
    LOGFONTW m_font;
};

// A bitmap: a surface of pixels made by a device context, selectable into a memory context
// of the same kind.
class MOLSTRUCT_API CBitmap : public CGdiObject {
  public:
    CBitmap() : CGdiObject(Kind::Bitmap) {}
    // A bitmap that dc can draw into through a memory context; fails for a size below 1 x 1,
    // above 16384 on a side, or on a context that has no bitmaps.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // Wraps a surface made elsewhere; fails for null.
    BOOL Attach(std::shared_ptr<BitmapSurface> surface);
    BOOL DeleteObject() override;
    CSize GetSize() const;
    BitmapSurface* Surface() const { return m_surface.get(); }
    const std::shared_ptr<BitmapSurface>& SharedSurface() const { return m_surface; }

  private:
    std::shared_ptr<BitmapSurface> m_surface;
};

}  // namespace molstruct
