#include "molstruct/platform/recording_dc.h"

namespace molstruct {

CRecordingDC::CRecordingDC(int dpiX, int dpiY, CSize deviceSize, bool printing)
    : CDC(dpiX, dpiY, deviceSize, printing) {}

std::vector<const DrawRecord*> CRecordingDC::RecordsOf(DrawKind kind) const {
    std::vector<const DrawRecord*> found;
    for (const DrawRecord& record : m_records) {
        if (record.kind == kind) {
            found.push_back(&record);
        }
    }
    return found;
}

std::unique_ptr<CDC> CRecordingDC::CreateCompatibleDC() {
    auto memory = std::make_unique<CRecordingDC>(DpiX(), DpiY(), CSize(1, 1), false);
    memory->m_memory = true;
    return memory;
}

RecordingSurface* CRecordingDC::SelectedSurface() const {
    if (!m_memory || GetCurrentBitmap() == nullptr) {
        return nullptr;
    }
    return dynamic_cast<RecordingSurface*>(GetCurrentBitmap()->Surface());
}

DrawRecord& CRecordingDC::Record(DrawKind kind) {
    DrawRecord& record = m_records.emplace_back();
    record.kind = kind;
    record.state = State();
    return record;
}

void CRecordingDC::OnPolyline(const CPoint* points, int count) {
    Record(DrawKind::Polyline).points.assign(points, points + count);
    if (RecordingSurface* surface = SelectedSurface()) {
        surface->records.push_back(m_records.back());
    }
}

void CRecordingDC::OnLineTo(CPoint from, CPoint to) {
    Record(DrawKind::LineTo).points = {from, to};
    if (RecordingSurface* surface = SelectedSurface()) {
        surface->records.push_back(m_records.back());
    }
}

void CRecordingDC::OnRectangle(const CRect& rect) {
    Record(DrawKind::Rectangle).rect = rect;
    if (RecordingSurface* surface = SelectedSurface()) {
        surface->records.push_back(m_records.back());
    }
}

void CRecordingDC::OnEllipse(const CRect& rect) {
    Record(DrawKind::Ellipse).rect = rect;
    if (RecordingSurface* surface = SelectedSurface()) {
        surface->records.push_back(m_records.back());
    }
}

void CRecordingDC::OnFillRect(const CRect& rect, const LOGBRUSH& brush) {
    DrawRecord& record = Record(DrawKind::FillRect);
    record.rect = rect;
    record.fill = brush;
    if (RecordingSurface* surface = SelectedSurface()) {
        surface->records.push_back(m_records.back());
    }
}

void CRecordingDC::OnPolygon(const CPoint* points, int count) {
    Record(DrawKind::Polygon).points.assign(points, points + count);
    if (RecordingSurface* surface = SelectedSurface()) {
        surface->records.push_back(m_records.back());
    }
}

void CRecordingDC::OnDrawText(const CString& text, const CRect& rect, UINT format,
                              const TextRun& run) {
    DrawRecord& record = Record(DrawKind::DrawText);
    record.text = text;
    record.rect = rect;
    record.format = format;
    if (RecordingSurface* surface = SelectedSurface()) {
        surface->records.push_back(m_records.back());
    }
}

bool CRecordingDC::OnBitBlt(const CRect& destination, CDC& source, CPoint sourcePoint) {
    const auto* recording = dynamic_cast<const CRecordingDC*>(&source);
    const RecordingSurface* surface = recording != nullptr ? recording->SelectedSurface() : nullptr;
    DrawRecord& record = Record(DrawKind::BitBlt);
    record.rect = destination;
    record.sourcePoint = sourcePoint;
    if (surface != nullptr) {
        record.blitted = surface->records;
    }
    return surface != nullptr;
}

bool CRecordingDC::OnSelectBitmap(CBitmap* bitmap) {
    return m_memory && (bitmap == nullptr || dynamic_cast<RecordingSurface*>(bitmap->Surface()));
}

std::shared_ptr<BitmapSurface> CRecordingDC::CreateBitmapSurface(int width, int height) {
    return std::make_shared<RecordingSurface>(width, height);
}

}  // namespace molstruct
