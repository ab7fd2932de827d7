#include "structure_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "molstruct/platform/qt/painter_dc.h"

namespace molstruct::studio {
namespace {

// One notch of a mouse wheel (120 eighths of a degree) zooms by this factor.
constexpr double kZoomPerNotch = 1.2;

}  // namespace

StructureView::StructureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

void StructureView::SetMolecule(CMolecule* molecule) {
    m_molecule = molecule;
    update();
}

void StructureView::SetMode(const ViewMode& mode) {
    m_mode = mode;
    update();
}

void StructureView::SetStyle(DrawingStyle style) {
    m_style = style;
    update();
}

void StructureView::ZoomBy(double factor, QPointF at) {
    if (!(factor > 0) || !std::isfinite(factor)) {
        return;
    }
    const double zoom = std::clamp(m_zoom * factor, kMinZoom, kMaxZoom);
    // The drawing point under `at` stays there: at = centre + pan + zoom * (p - centre).
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QPointF drawingPoint = (at - centre - m_pan) / m_zoom;
    m_zoom = zoom;
    m_pan = at - centre - drawingPoint * m_zoom;
    update();
}

void StructureView::FitToView() {
    m_zoom = 1.0;
    m_pan = QPointF();
    update();
}

void StructureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_molecule == nullptr) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter,
                         tr("Open a molfile, an SD file or a project,\nor drop one here."));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    painter.translate(centre + m_pan);
    painter.scale(m_zoom, m_zoom);
    painter.translate(-centre);
    CPainterDC dc(&painter, logicalDpiX(), logicalDpiY(), CSize(width(), height()));
    DrawStructure(*m_molecule, dc, width(), height(), m_mode, m_style);
}

void StructureView::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) {
        ZoomBy(std::pow(kZoomPerNotch, notches), event->position());
    }
    event->accept();
}

bool StructureView::startsPan(const QMouseEvent& event) const {
    return event.button() == Qt::MiddleButton || (event.button() == Qt::LeftButton && m_spaceHeld);
}

void StructureView::mousePressEvent(QMouseEvent* event) {
    if (startsPan(*event)) {
        m_panning = true;
        m_lastPanPoint = event->position();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void StructureView::mouseMoveEvent(QMouseEvent* event) {
    if (m_panning) {
        m_pan += event->position() - m_lastPanPoint;
        m_lastPanPoint = event->position();
        update();
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void StructureView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_panning && (event->buttons() & (Qt::LeftButton | Qt::MiddleButton)) == 0) {
        m_panning = false;
        setCursor(m_spaceHeld ? Qt::OpenHandCursor : Qt::ArrowCursor);
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void StructureView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_spaceHeld = true;
        setCursor(Qt::OpenHandCursor);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StructureView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_spaceHeld = false;
        if (!m_panning) {
            setCursor(Qt::ArrowCursor);
        }
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

}  // namespace molstruct::studio
