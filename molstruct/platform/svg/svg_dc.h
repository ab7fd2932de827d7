#pragma once

#include <string>

#include "molstruct/platform/dc.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// A device context that writes a standalone SVG document of width x height pixels. The
// resolution sets the size of the metric and English logical units. Text is set in "Arial"
// (Liberation Sans on Linux), measured with the built-in metrics.
class MOLSTRUCT_API CSvgDC : public CDC {
  public:
    CSvgDC(int width, int height, int dpi = 96);

    // The document as UTF-8 text; the context can go on drawing afterwards.
    std::string GetDocument() const;
    // Writes the document; false when the file cannot be written.
    bool SaveToFile(const std::string& path) const;

  protected:
    void OnPolyline(const CPoint* points, int count) override;
    void OnPolyPolyline(const CPoint* points, const DWORD* counts, int polylines) override;
    void OnRectangle(const CRect& rect) override;
    void OnEllipse(const CRect& rect) override;
    void OnFillRect(const CRect& rect, const LOGBRUSH& brush) override;
    void OnPolygon(const CPoint* points, int count) override;
    void OnDrawText(const CString& text, const CRect& rect, UINT format,
                    const TextRun& run) override;
    void OnClipChanged() override;

  private:
    void AppendNumber(double value);
    void AppendAttribute(const char* name, double value);
    void AppendColor(const char* name, COLORREF color);
    void AppendPoints(const CPoint* points, int count);
    void AppendStroke();
    void AppendFill(const LOGBRUSH& brush);
    void AppendTextLine(const TextLine& line, const RealisedFont& font);
    void AppendFontFamily();
    int OpenClipGroup(const DeviceRect& box);

    int m_width;
    int m_height;
    std::string m_body;
    int m_nextClipId = 1;
    bool m_clipGroupOpen = false;
};

}  // namespace molstruct
