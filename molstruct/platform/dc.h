#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "molstruct/platform/color.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"
#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/geometry.h"
#include "molstruct/platform/logfont.h"
#include "molstruct/platform/types.h"

namespace molstruct {

// Mapping modes. In all but MM_TEXT one logical unit is a fixed length and y grows upwards.
inline constexpr int MM_TEXT = 1;       // one pixel, y downwards
inline constexpr int MM_LOMETRIC = 2;   // 0.1 mm
inline constexpr int MM_HIMETRIC = 3;   // 0.01 mm
inline constexpr int MM_LOENGLISH = 4;  // 0.01 inch
inline constexpr int MM_HIENGLISH = 5;  // 0.001 inch
inline constexpr int MM_TWIPS = 6;      // 1/1440 inch

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;  // only with DT_SINGLELINE
inline constexpr UINT DT_BOTTOM = 0x0008;   // only with DT_SINGLELINE
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;

// Raster operation of BitBlt; the only one supported.
inline constexpr DWORD SRCCOPY = 0x00CC0020;

// GetDeviceCaps indices.
inline constexpr int HORZSIZE = 4;  // millimetres
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;  // pixels
inline constexpr int VERTRES = 10;
inline constexpr int LOGPIXELSX = 88;  // dots per inch
inline constexpr int LOGPIXELSY = 90;

// Clipping results.
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;

// Everything a primitive is drawn with.
struct DrawState {
    int mapMode = MM_TEXT;
    CPoint windowOrg;
    CPoint viewportOrg;
    CPoint brushOrg;
    CPoint position;  // of MoveTo and LineTo, logical
    LOGPEN pen;
    LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255)};
    LOGFONTW font;
    COLORREF textColor = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    bool clipped = false;
    CRect clipBox;         // device units, normalised; only when clipped
    BYTE fillAlpha = 255;  // opacity of brush fills: 0 transparent, 255 opaque
};

// A rectangle or point in device units with fractional precision, for the backends.
struct DeviceRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// A font as a device realises it: Liberation Sans at an em height in device pixels, stretched
// horizontally so that its average character width is the one asked for.
struct RealisedFont {
    double emHeight = 0;  // device pixels
    double stretch = 1;   // horizontal scale of the glyphs
    double ascent = 0;    // device pixels from the cell's top to the baseline
    double cellHeight = 0;
};

// One line of text placed in device units.
struct TextLine {
    std::wstring_view text;
    double left = 0;  // top-left corner of the line's cell
    double top = 0;
    double width = 0;
};

// A DrawText call as the backends draw it.
struct TextRun {
    const std::vector<TextLine>* lines = nullptr;
    RealisedFont font;
    bool clipToBox = false;  // the text reaches outside its box and DT_NOCLIP is not set
    bool hidden = false;     // clipped to a box without area: nothing shows
    DeviceRect box;          // the text box in device units, normalised
};

// The device context all drawing talks to. The base keeps the state (mapping mode, origins,
// colours, selected objects, clipping), converts between logical and device units from the
// device's resolution and lays text out; a backend draws the primitives.
class MOLSTRUCT_API CDC {
  public:
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The device.
    int GetDeviceCaps(int index) const;
    bool IsPrinting() const { return m_printing; }
    // A metafile context records the drawing for later playback.
    virtual bool IsMetaFile() const { return false; }
    // A memory context of the same kind, to draw into a compatible bitmap; null when the
    // backend has none.
    virtual std::unique_ptr<CDC> CreateCompatibleDC() { return nullptr; }
    const DrawState& State() const { return m_state; }

    // Mapping. SetMapMode returns the previous mode, or 0 (nothing changed) for an unknown one.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_state.mapMode; }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint GetWindowOrg() const { return m_state.windowOrg; }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const { return m_state.viewportOrg; }
    void DPtoLP(CPoint* points, int count = 1) const;
    void DPtoLP(CRect* rect) const;
    void DPtoLP(CSize* size) const;
    void LPtoDP(CPoint* points, int count = 1) const;
    void LPtoDP(CRect* rect) const;
    void LPtoDP(CSize* size) const;

    // Colours and modes; each setter returns the previous value (SetBkMode 0 for a bad mode).
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_state.textColor; }
    CPoint SetBrushOrg(int x, int y);
    CPoint GetBrushOrg() const { return m_state.brushOrg; }

    // Selection of drawing objects. Each returns the previously selected object, or null (and
    // changes nothing) for an object that was not created.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    // Only memory contexts accept bitmaps.
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CBitmap* GetCurrentBitmap() const { return m_bitmap; }

    // Clipping, kept in device units as on the platform.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const CRect& rect) {
        return IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    // Removes the clipping.
    int SelectClipRgn(std::nullptr_t);
    // The clip box in logical units (the whole device when nothing clips).
    int GetClipBox(CRect* rect) const;

    // Lines with the current pen.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const { return m_state.position; }
    BOOL Polyline(const CPoint* points, int count);
    // Several polylines with the current pen, one after the other in points, counts[i] points
    // each; nothing is drawn and false is returned when a count is below 2.
    BOOL PolyPolyline(const CPoint* points, const DWORD* counts, int polylines);

    // Shapes outlined with the current pen and filled with the current brush.
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const CRect& rect) {
        return Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const CRect& rect) {
        return Ellipse(rect.left, rect.top, rect.right, rect.bottom);
    }
    // Fills without outline.
    void FillRect(const CRect* rect, CBrush* brush);
    // A closed polygon filled with the current brush and outlined with the current pen; false
    // for fewer than 3 points.
    BOOL Polygon(const CPoint* points, int count);
    // Opacity of every brush fill (shapes, polygons, FillRect) from now on: 0 transparent to 255
    // opaque, the default. Returns the previous opacity.
    BYTE SetFillAlpha(BYTE alpha);
    BYTE GetFillAlpha() const { return m_state.fillAlpha; }

    // Draws text with its top-left corner at the box's (left, top) in the current font and text
    // colour, on the background colour when the background mode is OPAQUE. Without
    // DT_SINGLELINE line feeds start new lines. With DT_CALCRECT nothing is drawn and the box's
    // right and bottom are set to the text's extent. Returns the text's height (logical units).
    int DrawText(const CString& text, CRect* rect, UINT format);
    int DrawText(const wchar_t* text, int count, CRect* rect, UINT format);
    // Width and height of one line of text in the current font, logical units.
    CSize GetTextExtent(const CString& text) const;

    // Copies a rectangle of src's selected bitmap (SRCCOPY only) to this context.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);

    // Device units with fractional precision, for the backends.
    double ToDeviceX(double x) const;
    double ToDeviceY(double y) const;
    DeviceRect ToDevice(const CRect& rect) const;  // normalised
    // Logical lengths in device pixels.
    double DeviceScaleX() const;
    double DeviceScaleY() const;
    // Width of the current pen in device pixels; at least one pixel.
    double DevicePenWidth() const;
    RealisedFont RealiseFont(const LOGFONTW& font) const;

  protected:
    CDC(int dpiX, int dpiY, CSize deviceSize, bool printing);

    // The primitives, in logical units with the state of State().
    virtual void OnPolyline(const CPoint* points, int count) = 0;
    virtual void OnLineTo(CPoint from, CPoint to);
    // Every count is at least 2; the base draws them one by one.
    virtual void OnPolyPolyline(const CPoint* points, const DWORD* counts, int polylines);
    virtual void OnRectangle(const CRect& rect) = 0;
    virtual void OnEllipse(const CRect& rect) = 0;
    virtual void OnFillRect(const CRect& rect, const LOGBRUSH& brush) = 0;
    // A backend without polygons draws the outline only.
    virtual void OnPolygon(const CPoint* points, int count);
    virtual void OnDrawText(const CString& text, const CRect& rect, UINT format,
                            const TextRun& run) = 0;
    // destination in device units; source's point in its device units.
    virtual bool OnBitBlt(const CRect& destination, CDC& source, CPoint sourcePoint);
    // Called when the clipping changes.
    virtual void OnClipChanged() {}
    // A memory context accepts a bitmap made by its kind (null selects the default bitmap).
    virtual bool OnSelectBitmap(CBitmap* bitmap) { return false; }
    // Advance width of one line of text in device pixels for a realised font; the base
    // measures with the built-in metrics of Liberation Sans.
    virtual double MeasureLine(std::wstring_view line, const RealisedFont& font) const;
    // The surface of a bitmap compatible with this context, or null.
    virtual std::shared_ptr<BitmapSurface> CreateBitmapSurface(int width, int height);

    int DpiX() const { return m_dpiX; }
    int DpiY() const { return m_dpiY; }

  private:
    friend class CBitmap;

    int LogicalUnitsPerInch() const;
    CPoint ToDevicePoint(CPoint logical) const;
    CPoint ToLogicalPoint(CPoint device) const;
    int DrawTextLines(std::wstring_view text, CRect* rect, UINT format, const CString& original);
    void SplitLines(std::wstring_view text, bool singleLine);

    int m_dpiX;
    int m_dpiY;
    CSize m_deviceSize;
    bool m_printing;
    DrawState m_state;
    CPen m_stockPens[3];
    CBrush m_stockBrushes[6];
    CFont m_defaultFont;
    CBitmap m_defaultBitmap;
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    CBitmap* m_bitmap = nullptr;
    std::vector<TextLine> m_lines;
};

}  // namespace molstruct
