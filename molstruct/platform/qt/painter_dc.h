#pragma once

#include <QImage>
#include <memory>

#include "molstruct/platform/dc.h"
#include "molstruct/platform/export.h"

class QFont;
class QPainter;
class QPaintDevice;

namespace molstruct {

// The surface of a bitmap of a QPainter context: an image in device pixels.
class MOLSTRUCT_UI_API QImageSurface : public BitmapSurface {
  public:
    explicit QImageSurface(QImage image);
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

  private:
    QImage m_image;
};

// A device context on a QPainter: a widget, a QImage (PNG) or a QPdfWriter (PDF). The
// painter's coordinates are the device units. Text is set in Liberation Sans ("Arial") and
// measured with Qt; a QGuiApplication must exist for text to be drawn or measured by Qt
// (without one the built-in metrics measure and no text is drawn).
//
// The painter's state is saved on construction and restored on destruction.
class MOLSTRUCT_UI_API CPainterDC : public CDC {
  public:
    // Resolution and size from the painter's device.
    explicit CPainterDC(QPainter* painter, bool printing = false);
    CPainterDC(QPainter* painter, int dpiX, int dpiY, CSize deviceSize, bool printing = false);
    ~CPainterDC() override;

    // The painter drawn with: the caller's, or for a memory context the one on its selected
    // bitmap (null when none is selected).
    QPainter* Painter() const { return m_painter; }

    // A memory context of the same resolution; select a bitmap made by
    // CBitmap::CreateCompatibleBitmap with this context into it, draw, then BitBlt it here.
    std::unique_ptr<CDC> CreateCompatibleDC() override;

  protected:
    void OnPolyline(const CPoint* points, int count) override;
    void OnRectangle(const CRect& rect) override;
    void OnEllipse(const CRect& rect) override;
    void OnFillRect(const CRect& rect, const LOGBRUSH& brush) override;
    void OnPolygon(const CPoint* points, int count) override;
    void OnDrawText(const CString& text, const CRect& rect, UINT format,
                    const TextRun& run) override;
    bool OnBitBlt(const CRect& destination, CDC& source, CPoint sourcePoint) override;
    void OnClipChanged() override;
    bool OnSelectBitmap(CBitmap* bitmap) override;
    double MeasureLine(std::wstring_view line, const RealisedFont& font) const override;
    std::shared_ptr<BitmapSurface> CreateBitmapSurface(int width, int height) override;

  private:
    struct MemoryTag {};
    CPainterDC(MemoryTag, int dpiX, int dpiY);

    void BeginPainting(QPainter* painter);
    void EndPainting();
    void ApplyPen();
    void ApplyBrush(const LOGBRUSH& brush);
    bool CanUseQtFonts() const;
    QFont QtFont(const RealisedFont& font) const;
    const QPaintDevice* FontDevice() const;

    QPainter* m_painter = nullptr;
    bool m_memory = false;
    bool m_saved = false;
    std::unique_ptr<QPainter> m_ownPainter;
    std::shared_ptr<BitmapSurface> m_surface;
    QImage m_fontReference;
};

}  // namespace molstruct
