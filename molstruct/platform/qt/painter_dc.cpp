#include "molstruct/platform/qt/painter_dc.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace molstruct {

namespace {

// Above this em height (device pixels) text is measured with the built-in metrics and not
// drawn: no device shows it, and font engines struggle with it.
constexpr double kMaxQtEmHeight = 16384.0;
constexpr double kMaxCoordinate = 1e9;

QColor ToQColor(COLORREF color) {
    return QColor(static_cast<int>(GetRValue(color)), static_cast<int>(GetGValue(color)),
                  static_cast<int>(GetBValue(color)));
}

// Qt realises fonts at whole pixel sizes: the font is made at the nearest one and scaled to
// the exact em height.
int QtPixelSize(const RealisedFont& font) {
    return std::max(1, static_cast<int>(std::lround(std::min(font.emHeight, kMaxQtEmHeight))));
}

double QtFontScale(const RealisedFont& font) {
    return font.emHeight / QtPixelSize(font);
}

double Bounded(double value) {
    return std::isfinite(value) ? std::clamp(value, -kMaxCoordinate, kMaxCoordinate) : 0.0;
}

QRectF ToQRect(const DeviceRect& box) {
    return QRectF(QPointF(Bounded(box.left), Bounded(box.top)),
                  QPointF(Bounded(box.right), Bounded(box.bottom)));
}

// A device pixel x covers [x, x + 1): lines run through pixel centres, and an outlined shape
// covers its pixels from left to right - 1, as on the platform.
constexpr double kPixelCentre = 0.5;

QRectF OutlineRect(const DeviceRect& box) {
    const double inset = box.right - box.left >= 1 && box.bottom - box.top >= 1 ? 1.0 : 0.0;
    return QRectF(Bounded(box.left) + kPixelCentre, Bounded(box.top) + kPixelCentre,
                  Bounded(box.right - box.left) - inset, Bounded(box.bottom - box.top) - inset);
}

QString ToQString(std::wstring_view text) {
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

CSize DeviceSizeOf(const QPainter* painter) {
    const QPaintDevice* device = painter != nullptr ? painter->device() : nullptr;
    return device != nullptr ? CSize(device->width(), device->height()) : CSize();
}

int DpiOf(const QPainter* painter, bool horizontal) {
    const QPaintDevice* device = painter != nullptr ? painter->device() : nullptr;
    if (device == nullptr) {
        return 96;
    }
    return horizontal ? device->logicalDpiX() : device->logicalDpiY();
}

QVector<qreal> DashPattern(UINT style, double width) {
    QVector<qreal> pattern;
    switch (style) {
        case PS_DASH:
            pattern = {18, 6};
            break;
        case PS_DOT:
            pattern = {3, 3};
            break;
        case PS_DASHDOT:
            pattern = {9, 6, 3, 6};
            break;
        case PS_DASHDOTDOT:
            pattern = {9, 3, 3, 3, 3, 3};
            break;
        default:
            break;
    }
    // Qt counts dashes in pen widths; these are device pixels.
    for (qreal& length : pattern) {
        length /= width;
    }
    return pattern;
}

}  // namespace

QImageSurface::QImageSurface(QImage image)
    : BitmapSurface(image.width(), image.height()), m_image(std::move(image)) {}

CPainterDC::CPainterDC(QPainter* painter, bool printing)
    : CPainterDC(painter, DpiOf(painter, true), DpiOf(painter, false), DeviceSizeOf(painter),
                 printing) {}

CPainterDC::CPainterDC(QPainter* painter, int dpiX, int dpiY, CSize deviceSize, bool printing)
    : CDC(dpiX, dpiY, deviceSize, printing), m_fontReference(1, 1, QImage::Format_RGB32) {
    if (painter != nullptr && painter->isActive()) {
        BeginPainting(painter);
    }
}

CPainterDC::CPainterDC(MemoryTag, int dpiX, int dpiY)
    : CDC(dpiX, dpiY, CSize(1, 1), false),
      m_memory(true),
      m_fontReference(1, 1, QImage::Format_RGB32) {}

CPainterDC::~CPainterDC() {
    EndPainting();
}

void CPainterDC::BeginPainting(QPainter* painter) {
    m_painter = painter;
    m_painter->save();
    m_saved = true;
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    OnClipChanged();
}

void CPainterDC::EndPainting() {
    if (m_painter != nullptr && m_saved && m_painter->isActive()) {
        m_painter->restore();
    }
    m_saved = false;
    m_painter = nullptr;
    if (m_ownPainter != nullptr) {
        m_ownPainter->end();
        m_ownPainter.reset();
    }
}

std::unique_ptr<CDC> CPainterDC::CreateCompatibleDC() {
    return std::unique_ptr<CDC>(new CPainterDC(MemoryTag{}, DpiX(), DpiY()));
}

std::shared_ptr<BitmapSurface> CPainterDC::CreateBitmapSurface(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return nullptr;
    }
    image.fill(Qt::white);
    constexpr double kInchesPerMetre = 39.37007874015748;
    image.setDotsPerMeterX(static_cast<int>(std::lround(DpiX() * kInchesPerMetre)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(DpiY() * kInchesPerMetre)));
    return std::make_shared<QImageSurface>(std::move(image));
}

bool CPainterDC::OnSelectBitmap(CBitmap* bitmap) {
    if (!m_memory) {
        return false;
    }
    auto* surface = bitmap != nullptr ? dynamic_cast<QImageSurface*>(bitmap->Surface()) : nullptr;
    if (bitmap != nullptr && surface == nullptr) {
        return false;
    }
    EndPainting();
    m_surface.reset();
    if (surface != nullptr) {
        // Keep the pixels alive while selected, whatever happens to the CBitmap.
        m_surface = bitmap->SharedSurface();
        m_ownPainter = std::make_unique<QPainter>();
        if (m_ownPainter->begin(&surface->Image())) {
            BeginPainting(m_ownPainter.get());
        } else {
            m_ownPainter.reset();
        }
    }
    return true;
}

void CPainterDC::OnClipChanged() {
    if (m_painter == nullptr || !m_painter->isActive()) {
        return;
    }
    // Back to the caller's clipping, then ours on top of it.
    m_painter->restore();
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    if (State().clipped) {
        const CRect& clip = State().clipBox;
        m_painter->setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()),
                               Qt::IntersectClip);
    }
}

void CPainterDC::ApplyPen() {
    const LOGPEN& description = State().pen;
    if (description.lopnStyle == PS_NULL) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    const double width = DevicePenWidth();
    QPen pen(ToQColor(description.lopnColor), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QVector<qreal> pattern = DashPattern(description.lopnStyle, width);
    if (!pattern.isEmpty()) {
        pen.setDashPattern(pattern);
        pen.setCapStyle(Qt::FlatCap);
    }
    m_painter->setPen(pen);
}

void CPainterDC::ApplyBrush(const LOGBRUSH& brush) {
    if (brush.lbStyle == BS_NULL) {
        m_painter->setBrush(Qt::NoBrush);
    } else {
        QColor color = ToQColor(brush.lbColor);
        color.setAlpha(State().fillAlpha);
        m_painter->setBrush(color);
    }
    const CPoint origin = State().brushOrg;
    m_painter->setBrushOrigin(origin.x, origin.y);
}

void CPainterDC::OnPolyline(const CPoint* points, int count) {
    if (m_painter == nullptr) {
        return;
    }
    ApplyPen();
    QPolygonF polygon;
    polygon.reserve(count);
    bool allSame = true;
    for (int i = 0; i < count; ++i) {
        polygon.append(QPointF(Bounded(ToDeviceX(points[i].x)) + kPixelCentre,
                               Bounded(ToDeviceY(points[i].y)) + kPixelCentre));
        allSame = allSame && points[i] == points[0];
    }
    if (allSame) {
        m_painter->drawPoint(polygon.first());
    } else {
        m_painter->drawPolyline(polygon);
    }
}

void CPainterDC::OnRectangle(const CRect& rect) {
    if (m_painter == nullptr) {
        return;
    }
    ApplyPen();
    ApplyBrush(State().brush);
    const QRectF box = OutlineRect(ToDevice(rect));
    if (box.width() == 0 && box.height() == 0) {
        m_painter->drawPoint(box.topLeft());
    } else {
        m_painter->drawRect(box);
    }
}

void CPainterDC::OnEllipse(const CRect& rect) {
    if (m_painter == nullptr) {
        return;
    }
    ApplyPen();
    ApplyBrush(State().brush);
    m_painter->drawEllipse(OutlineRect(ToDevice(rect)));
}

void CPainterDC::OnFillRect(const CRect& rect, const LOGBRUSH& brush) {
    if (m_painter == nullptr || brush.lbStyle == BS_NULL) {
        return;
    }
    QColor color = ToQColor(brush.lbColor);
    color.setAlpha(State().fillAlpha);
    m_painter->fillRect(ToQRect(ToDevice(rect)), color);
}

void CPainterDC::OnPolygon(const CPoint* points, int count) {
    if (m_painter == nullptr) {
        return;
    }
    ApplyPen();
    ApplyBrush(State().brush);
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) {
        polygon.append(QPointF(Bounded(ToDeviceX(points[i].x)) + kPixelCentre,
                               Bounded(ToDeviceY(points[i].y)) + kPixelCentre));
    }
    m_painter->drawPolygon(polygon, Qt::WindingFill);
}

bool CPainterDC::CanUseQtFonts() const {
    return QGuiApplication::instance() != nullptr;
}

const QPaintDevice* CPainterDC::FontDevice() const {
    if (m_painter != nullptr && m_painter->device() != nullptr) {
        return m_painter->device();
    }
    return &m_fontReference;
}

QFont CPainterDC::QtFont(const RealisedFont& font) const {
    const wchar_t* face = State().font.lfFaceName;
    const bool isArial = std::wcscmp(face, L"Arial") == 0 || face[0] == 0;
    QFont qtFont(isArial
                     ? QStringLiteral("Liberation Sans")
                     : QString::fromWCharArray(face, static_cast<qsizetype>(std::wcslen(face))));
    qtFont.setKerning(false);
    qtFont.setHintingPreference(QFont::PreferNoHinting);
    qtFont.setPixelSize(QtPixelSize(font));
    return qtFont;
}

double CPainterDC::MeasureLine(std::wstring_view line, const RealisedFont& font) const {
    if (!CanUseQtFonts() || font.emHeight <= 0 || font.emHeight > kMaxQtEmHeight) {
        return CDC::MeasureLine(line, font);
    }
    const QFontMetricsF metrics(QtFont(font), const_cast<QPaintDevice*>(FontDevice()));
    return metrics.horizontalAdvance(ToQString(line)) * QtFontScale(font) * font.stretch;
}

void CPainterDC::OnDrawText(const CString& text, const CRect& rect, UINT format,
                            const TextRun& run) {
    if (m_painter == nullptr || run.hidden) {
        return;
    }
    m_painter->save();
    if (run.clipToBox) {
        m_painter->setClipRect(ToQRect(run.box), Qt::IntersectClip);
    }
    const bool drawGlyphs =
        CanUseQtFonts() && run.font.emHeight > 0 && run.font.emHeight <= kMaxQtEmHeight;
    if (drawGlyphs) {
        m_painter->setFont(QtFont(run.font));
    }
    m_painter->setPen(ToQColor(State().textColor));
    for (const TextLine& line : *run.lines) {
        if (State().bkMode == OPAQUE) {
            m_painter->fillRect(ToQRect(DeviceRect{line.left, line.top, line.left + line.width,
                                                   line.top + run.font.cellHeight}),
                                ToQColor(State().bkColor));
        }
        if (!drawGlyphs) {
            continue;
        }
        const QTransform saved = m_painter->transform();
        m_painter->translate(Bounded(line.left), Bounded(line.top + run.font.ascent));
        const double scale = QtFontScale(run.font);
        m_painter->scale(run.font.stretch * scale, scale);
        m_painter->drawText(QPointF(0, 0), ToQString(line.text));
        m_painter->setTransform(saved);
    }
    m_painter->restore();
}

bool CPainterDC::OnBitBlt(const CRect& destination, CDC& source, CPoint sourcePoint) {
    auto* painterSource = dynamic_cast<CPainterDC*>(&source);
    if (m_painter == nullptr || painterSource == nullptr || painterSource->m_surface == nullptr) {
        return false;
    }
    const auto* surface = static_cast<const QImageSurface*>(painterSource->m_surface.get());
    m_painter->drawImage(
        QRect(destination.left, destination.top, destination.Width(), destination.Height()),
        surface->Image(),
        QRect(sourcePoint.x, sourcePoint.y, destination.Width(), destination.Height()));
    return true;
}

}  // namespace molstruct
