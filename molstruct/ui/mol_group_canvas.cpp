#include "molstruct/ui/mol_group_canvas.h"

#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/dc.h"
#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/qt/window_dc.h"
#include "molstruct/platform/region.h"

namespace molstruct {
namespace {

constexpr COLORREF kWhite = 16777215;
constexpr COLORREF kFrameColor = RGB(160, 160, 160);

std::vector<CPoint> CopyPoints(const Array<CPoint>& points) {
    return std::vector<CPoint>(points.begin(), points.end());
}

}  // namespace

CMolGroupCanvas::CMolGroupCanvas() = default;

CMolGroupCanvas::~CMolGroupCanvas() {
    m_trackPoints.RemoveAll();
}

int CMolGroupCanvas::MapMode() const {
    return m_molecule != nullptr ? m_molecule->GetMapMode() : MM_HIMETRIC;
}

void CMolGroupCanvas::ToLogical(CPoint* points, int count) {
    CClientDC dc(this);
    dc.SetMapMode(MapMode());
    dc.DPtoLP(points, count);
}

void CMolGroupCanvas::ToLogical(CRect* rect) {
    CClientDC dc(this);
    dc.SetMapMode(MapMode());
    dc.DPtoLP(rect);
}

void CMolGroupCanvas::OnLButtonDown(UINT, CPoint point) {
    m_dragStart = point;
    m_mouseDown = true;
    if (m_numberMode && m_molecule != nullptr) {
        CPoint logical = point;
        ToLogical(&logical, 1);
        const int number = StepNextNumber(true);
        m_molecule->SetAtomNumber(logical, number);
    } else {
        m_trackPoints.RemoveAll();
        m_trackPoints.Add(point);
    }
}

void CMolGroupCanvas::OnMouseMove(UINT, CPoint point) {
    m_dragEnd = point;
    if (!m_mouseDown) {
        return;
    }
    m_trackPoints.Add(point);
    if (m_molecule != nullptr) {
        if (m_freeHand) {
            SelectInsideOutline();
        } else {
            SelectInsideRectangle();
        }
    }
    Invalidate(kTrue);
}

void CMolGroupCanvas::SelectInsideOutline() {
    std::vector<CPoint> points = CopyPoints(m_trackPoints);
    ToLogical(points.data(), static_cast<int>(points.size()));
    CRgn region;  // fewer than three points give an empty region, which selects nothing
    region.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
    m_molecule->SetSelectedRegion(region);
}

void CMolGroupCanvas::SelectInsideRectangle() {
    CRect rect(m_dragStart, m_dragEnd);
    ToLogical(&rect);
    rect.NormalizeRect();
    m_molecule->SetSelectedRegion(rect);
}

void CMolGroupCanvas::OnLButtonUp(UINT, CPoint point) {
    m_dragEnd = point;
    m_mouseDown = false;
    m_trackPoints.RemoveAll();
    if (m_molecule != nullptr && m_dragEnd == m_dragStart) {
        CPoint logical = point;
        ToLogical(&logical, 1);
        m_molecule->SelectGroupByPoint(logical);
    }
    Invalidate(kTrue);
}

int CMolGroupCanvas::StepNextNumber(bool forward) {
    const int current = m_nextNumber;
    if (m_molecule == nullptr) {
        return current;
    }
    const int atoms = m_molecule->GetNumAtoms();
    if (forward) {
        m_nextNumber = atoms > current ? current + 1 : 1;
    } else {
        m_nextNumber = current > 1 ? current - 1 : atoms;
    }
    return current;
}

void CMolGroupCanvas::OnPaint() {
    CPaintDC dc(this);
    dc.SetMapMode(MapMode());
    DrawBuffered(&dc);
}

BOOL CMolGroupCanvas::OnEraseBkgnd(CDC*) {
    OnPaint();
    return kTrue;
}

void CMolGroupCanvas::DrawBuffered(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    CRect logical = client;
    dc->DPtoLP(&logical);

    std::unique_ptr<CDC> memory;
    CBitmap bitmap;
    CBitmap* previousBitmap = nullptr;
    CDC* target = dc;
    if (!dc->IsPrinting()) {
        memory = dc->CreateCompatibleDC();
        if (memory && bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height())) {
            memory->SetMapMode(MapMode());
            memory->SetViewportOrg(-client.left, -client.top);
            previousBitmap = memory->SelectObject(&bitmap);
            memory->SetBrushOrg(client.left % 8, client.top % 8);  // sign of the dividend
            memory->IntersectClipRect(logical);
            target = memory.get();
        }
    }

    CBrush white;
    if (white.CreateSolidBrush(kWhite)) {
        target->FillRect(&logical, &white);
        DrawContent(target);
        if (memory && target == memory.get()) {
            memory->SetViewportOrg(0, 0);
            memory->SetWindowOrg(0, 0);
            dc->SetViewportOrg(0, 0);
            dc->SetWindowOrg(0, 0);
            memory->SetMapMode(MM_TEXT);
            dc->SetMapMode(MM_TEXT);
            dc->BitBlt(client.left, client.top, client.Width(), client.Height(), memory.get(), 0, 0,
                       SRCCOPY);
            memory->SelectObject(previousBitmap);
        }
    }
    white.DeleteObject();
    bitmap.DeleteObject();
}

void CMolGroupCanvas::DrawContent(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    CRect logical = client;
    dc->DPtoLP(&logical);

    // A thin frame round the client area, so that the drawing area reads as one on the
    // dialog's background.
    CPen framePen(PS_SOLID, 0, kFrameColor);
    CPen* previousPen = dc->SelectObject(&framePen);
    CGdiObject* previousBrush = dc->SelectStockObject(NULL_BRUSH);
    CRect frame(client.left, client.top, client.right - 1, client.bottom - 1);
    dc->DPtoLP(&frame);
    dc->Rectangle(frame);
    dc->SelectObject(previousBrush);
    dc->SelectObject(previousPen);

    if (m_molecule != nullptr) {
        if (m_numberMode) {
            m_molecule->DrawWithNumbers(dc, logical, kWhite);
        } else {
            m_molecule->DrawSelectionsAndGroups(dc, logical, kWhite);
        }
    }
    DrawTracking(dc);
}

void CMolGroupCanvas::DrawTracking(CDC* dc) {
    if (m_trackPoints.GetSize() > 0) {
        if (m_freeHand) {
            std::vector<CPoint> points = CopyPoints(m_trackPoints);
            ToLogical(points.data(), static_cast<int>(points.size()));
            dc->MoveTo(points.front());
            for (std::size_t i = 1; i < points.size(); ++i) {
                dc->LineTo(points[i]);
            }
            dc->LineTo(points.front());
        } else {
            CRect rect(m_dragStart, m_dragEnd);
            ToLogical(&rect);
            rect.NormalizeRect();
            DrawDashedFrame(dc, rect);
        }
    }
    if (m_molecule != nullptr && !m_mouseDown) {
        CRect selection(0, 0, 0, 0);
        m_molecule->GetSelectionRect(selection);
        DrawDashedFrame(dc, selection);
    }
}

void CMolGroupCanvas::DrawDashedFrame(CDC* dc, const CRect& rect) {
    if (rect.IsRectNull()) {
        return;
    }
    CPen dashed(PS_DASH, 1, 0);
    CPen* previous = dc->SelectObject(&dashed);
    const CPoint corners[5] = {
        {rect.left, rect.top},    {rect.right, rect.top}, {rect.right, rect.bottom},
        {rect.left, rect.bottom}, {rect.left, rect.top},
    };
    dc->Polyline(corners, 5);
    dc->SelectObject(previous);
}

const MessageMap* CMolGroupCanvas::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* CMolGroupCanvas::GetThisMessageMap() {
    static constexpr MessageMapEntry entries[] = {
        MapMessage<&CMolGroupCanvas::OnPaint>(WM_PAINT),
        MapMessage<&CMolGroupCanvas::OnLButtonDown>(WM_LBUTTONDOWN),
        MapMessage<&CMolGroupCanvas::OnLButtonUp>(WM_LBUTTONUP),
        MapMessage<&CMolGroupCanvas::OnMouseMove>(WM_MOUSEMOVE),
        MapMessage<&CMolGroupCanvas::OnEraseBkgnd>(WM_ERASEBKGND),
    };
    static constexpr MessageMap map{&CStatic::GetThisMessageMap, entries};
    return &map;
}

const CRuntimeClass* CMolGroupCanvas::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CMolGroupCanvas::GetThisClass() {
    static constexpr CRuntimeClass record =
        MakeRuntimeClass<CMolGroupCanvas, CStatic>("CMolGroupCanvas");
    return &record;
}

}  // namespace molstruct
