#pragma once

#include <QPointF>
#include <QWidget>

#include "structure_drawing.h"

namespace molstruct::studio {

// Shows a molecule drawn by the library into the whole widget; the drawing follows the
// widget's size. The user zooms with the wheel (around the pointer) and pans by dragging with
// the middle button, or with the left button while the space bar is held. Zoom 1 with no pan
// fits the structure to the widget.
class StructureView : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kMinZoom = 0.2;
    static constexpr double kMaxZoom = 20.0;

    explicit StructureView(QWidget* parent = nullptr);

    void SetMolecule(CMolecule* molecule);
    void SetMode(const ViewMode& mode);
    const ViewMode& Mode() const { return m_mode; }
    void SetStyle(DrawingStyle style);
    DrawingStyle Style() const { return m_style; }

    double Zoom() const { return m_zoom; }
    // Multiplies the zoom by factor, keeping the widget point at where it is (the centre when
    // none is given); the zoom stays within [kMinZoom, kMaxZoom].
    void ZoomBy(double factor, QPointF at);
    void ZoomBy(double factor) { ZoomBy(factor, QPointF(width() / 2.0, height() / 2.0)); }
    void FitToView();

    QSize sizeHint() const override { return {520, 420}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    bool startsPan(const QMouseEvent& event) const;

    CMolecule* m_molecule = nullptr;
    ViewMode m_mode;
    DrawingStyle m_style = DrawingStyle::Modern;
    double m_zoom = 1.0;
    QPointF m_pan;
    bool m_spaceHeld = false;
    bool m_panning = false;
    QPointF m_lastPanPoint;
};

}  // namespace molstruct::studio
