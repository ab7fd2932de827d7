#pragma once

#include <memory>
#include <vector>

#include "molstruct/platform/dc.h"
#include "molstruct/platform/export.h"

namespace molstruct {

enum class DrawKind { Polyline, LineTo, Rectangle, Ellipse, FillRect, DrawText, BitBlt, Polygon };

// One primitive as it was called, in logical units, with the state it was drawn with.
struct DrawRecord {
    DrawKind kind = DrawKind::Polyline;
    std::vector<CPoint> points;       // Polyline, Polygon: its points; LineTo: from and to
    CRect rect;                       // Rectangle, Ellipse, FillRect, DrawText: as given;
                                      // BitBlt: the destination in device units
    LOGBRUSH fill;                    // FillRect: its brush
    CString text;                     // DrawText
    UINT format = 0;                  // DrawText
    CPoint sourcePoint;               // BitBlt: in the source's device units
    std::vector<DrawRecord> blitted;  // BitBlt: what the source's bitmap held
    DrawState state;
};

// The surface of a bitmap of a recording context: the primitives drawn into it.
class MOLSTRUCT_API RecordingSurface : public BitmapSurface {
  public:
    using BitmapSurface::BitmapSurface;
    std::vector<DrawRecord> records;
};

// A device context that draws nothing and records every primitive. Text is measured with the
// built-in metrics of Liberation Sans at the given resolution.
class MOLSTRUCT_API CRecordingDC : public CDC {
  public:
    explicit CRecordingDC(int dpiX = 96, int dpiY = 96, CSize deviceSize = CSize(1024, 768),
                          bool printing = false);

    const std::vector<DrawRecord>& Records() const { return m_records; }
    void ClearRecords() { m_records.clear(); }
    // The records of one kind, in drawing order.
    std::vector<const DrawRecord*> RecordsOf(DrawKind kind) const;

    // A recording memory context that records into the bitmaps selected into it.
    std::unique_ptr<CDC> CreateCompatibleDC() override;

  protected:
    void OnPolyline(const CPoint* points, int count) override;
    void OnLineTo(CPoint from, CPoint to) override;
    void OnRectangle(const CRect& rect) override;
    void OnEllipse(const CRect& rect) override;
    void OnFillRect(const CRect& rect, const LOGBRUSH& brush) override;
    void OnPolygon(const CPoint* points, int count) override;
    void OnDrawText(const CString& text, const CRect& rect, UINT format,
                    const TextRun& run) override;
    bool OnBitBlt(const CRect& destination, CDC& source, CPoint sourcePoint) override;
    bool OnSelectBitmap(CBitmap* bitmap) override;
    std::shared_ptr<BitmapSurface> CreateBitmapSurface(int width, int height) override;

  private:
    DrawRecord& Record(DrawKind kind);
    // The records of the selected bitmap of a memory context, or null.
    RecordingSurface* SelectedSurface() const;

    bool m_memory = false;
    std::vector<DrawRecord> m_records;
};

}  // namespace molstruct
