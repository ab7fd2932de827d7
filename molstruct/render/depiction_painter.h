#pragma once
// Drawing in picture pixels with fractional precision on any device context: the depiction
// computes its geometry in pixels and this maps it to the logical units the context is in, and
// keeps one pen per colour and width and one brush per colour for the pass. Straight lines are
// gathered per pen and drawn together before any other shape, so shapes keep their order
// against lines while the lines between two shapes are drawn pen by pen.
#include <deque>
#include <string_view>
#include <vector>

#include "molstruct/platform/dc.h"
#include "molstruct/render/vec2.h"

namespace molstruct {

// The extent of a line of text, in pixels.
struct TextSize {
    double width = 0;
    double height = 0;  // the cell height of the font
};

// The advance width of a line of label text at an em height, in pixels.
double LabelTextWidth(std::wstring_view text, double emHeight);
// Height of the capital letters of the label font at an em height, in pixels.
double LabelCapHeight(double emHeight);

class DepictionPainter {
  public:
    // The context's mapping mode becomes a fine one (0.01 mm) for the painter's lifetime.
    explicit DepictionPainter(CDC& dc);
    ~DepictionPainter();
    DepictionPainter(const DepictionPainter&) = delete;
    DepictionPainter& operator=(const DepictionPainter&) = delete;

    // A rectangle in the logical units the context was in before the painter, in pixels.
    static void ToPixels(const CDC& dc, const CRect& rect, Vec2& topLeft, Vec2& bottomRight);

    void Line(Vec2 from, Vec2 to, COLORREF color, double width, UINT style = PS_SOLID);
    void Polyline(const std::vector<Vec2>& points, COLORREF color, double width);
    void FilledPolygon(const std::vector<Vec2>& points, COLORREF color, BYTE alpha = 255);
    void Disc(Vec2 centre, double radius, COLORREF color, BYTE alpha = 255);
    void Ring(Vec2 centre, double radius, COLORREF color, double width, UINT style = PS_SOLID);
    void FillRect(Vec2 topLeft, Vec2 bottomRight, COLORREF color);

    // Text in Arial (Liberation Sans) at an em height in pixels.
    void SelectFont(double emHeight);
    TextSize Measure(std::wstring_view text) const;
    // Draws text with its left end at x and its capital letters centred on y.
    void TextCentredOnCaps(std::wstring_view text, double left, double capCentreY, COLORREF color);
    // The distance from a text's top to the middle of its capital letters, in pixels.
    double CapCentreFromTop() const;

    // Draws the lines gathered so far.
    void FlushLines();

  private:
    struct LineBatch {
        LOGPEN pen;
        std::vector<CPoint> points;  // two per line
    };

    CPoint Logical(Vec2 pixel) const;
    LOGPEN PenFor(COLORREF color, double width, UINT style) const;
    void SelectPen(const LOGPEN& wanted);
    int LogicalLength(double pixels) const;
    void UsePen(COLORREF color, double width, UINT style);
    void UseBrush(COLORREF color, UINT style = BS_SOLID);
    void UseNoPen();

    CDC& m_dc;
    int m_previousMapMode = 0;
    BYTE m_previousAlpha = 255;
    CPen* m_originalPen = nullptr;
    CBrush* m_originalBrush = nullptr;
    CFont* m_originalFont = nullptr;
    COLORREF m_originalTextColor = 0;
    int m_originalBkMode = 0;
    // Logical = (pixel - offset) / scale, per axis.
    double m_offsetX = 0;
    double m_offsetY = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_fontEm = 0;
    std::deque<CPen> m_pens;
    std::deque<CBrush> m_brushes;
    std::deque<CFont> m_fonts;
    LOGPEN m_currentPen;
    bool m_havePen = false;
    LOGBRUSH m_currentBrush;
    bool m_haveBrush = false;
    std::vector<LineBatch> m_lineBatches;  // pens in the order of their first line
    std::vector<DWORD> m_counts;
};

}  // namespace molstruct
