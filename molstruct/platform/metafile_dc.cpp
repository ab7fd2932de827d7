#include "molstruct/platform/metafile_dc.h"

namespace molstruct {

namespace {

// Selects the recorded objects and colours into a context and restores them when it ends.
class RecordedStateScope {
  public:
    RecordedStateScope(CDC& target, const DrawState& state) : m_target(target) {
        m_pen.CreatePenIndirect(&state.pen);
        m_brush.CreateBrushIndirect(&state.brush);
        m_font.CreateFontIndirect(&state.font);
        m_oldPen = target.SelectObject(&m_pen);
        m_oldBrush = target.SelectObject(&m_brush);
        m_oldFont = target.SelectObject(&m_font);
        m_oldText = target.SetTextColor(state.textColor);
        m_oldBk = target.SetBkColor(state.bkColor);
        m_oldBkMode = target.SetBkMode(state.bkMode);
        m_oldFillAlpha = target.SetFillAlpha(state.fillAlpha);
        if (state.mapMode != MM_TEXT) {
            m_oldMapMode = target.SetMapMode(state.mapMode);
        }
        if (state.windowOrg != CPoint()) {
            m_oldWindowOrg = target.SetWindowOrg(state.windowOrg);
            m_windowOrgChanged = true;
        }
    }
    ~RecordedStateScope() {
        if (m_windowOrgChanged) {
            m_target.SetWindowOrg(m_oldWindowOrg);
        }
        if (m_oldMapMode != 0) {
            m_target.SetMapMode(m_oldMapMode);
        }
        m_target.SetFillAlpha(m_oldFillAlpha);
        m_target.SetBkMode(m_oldBkMode);
        m_target.SetBkColor(m_oldBk);
        m_target.SetTextColor(m_oldText);
        m_target.SelectObject(m_oldFont);
        m_target.SelectObject(m_oldBrush);
        m_target.SelectObject(m_oldPen);
    }
    RecordedStateScope(const RecordedStateScope&) = delete;
    RecordedStateScope& operator=(const RecordedStateScope&) = delete;

  private:
    CDC& m_target;
    CPen m_pen;
    CBrush m_brush;
    CFont m_font;
    CPen* m_oldPen = nullptr;
    CBrush* m_oldBrush = nullptr;
    CFont* m_oldFont = nullptr;
    COLORREF m_oldText = 0;
    COLORREF m_oldBk = 0;
    int m_oldBkMode = 0;
    BYTE m_oldFillAlpha = 255;
    int m_oldMapMode = 0;
    CPoint m_oldWindowOrg;
    bool m_windowOrgChanged = false;
};

void PlayRecord(CDC& target, const DrawRecord& record) {
    const RecordedStateScope scope(target, record.state);
    switch (record.kind) {
        case DrawKind::Polyline:
            target.Polyline(record.points.data(), static_cast<int>(record.points.size()));
            break;
        case DrawKind::LineTo:
            target.MoveTo(record.points[0]);
            target.LineTo(record.points[1]);
            break;
        case DrawKind::Rectangle:
            target.Rectangle(record.rect);
            break;
        case DrawKind::Ellipse:
            target.Ellipse(record.rect);
            break;
        case DrawKind::FillRect: {
            CBrush brush;
            brush.CreateBrushIndirect(&record.fill);
            target.FillRect(&record.rect, &brush);
            break;
        }
        case DrawKind::DrawText: {
            CRect box = record.rect;
            target.DrawText(record.text, &box, record.format);
            break;
        }
        case DrawKind::Polygon:
            target.Polygon(record.points.data(), static_cast<int>(record.points.size()));
            break;
        case DrawKind::BitBlt:
            break;
    }
}

}  // namespace

BOOL CMetaFileDC::Play(CDC* target) const {
    if (target == nullptr) {
        return kFalse;
    }
    const CPoint position = target->GetCurrentPosition();
    for (const DrawRecord& record : Records()) {
        PlayRecord(*target, record);
    }
    target->MoveTo(position);
    return kTrue;
}

}  // namespace molstruct
