#pragma once

#include <QWidget>

#include "structure_drawing.h"

namespace molstruct::studio {

// Shows a molecule drawn by the library into the whole widget; the drawing follows the
// widget's size.
class StructureView : public QWidget {
    Q_OBJECT
  public:
    explicit StructureView(QWidget* parent = nullptr);

    void SetMolecule(CMolecule* molecule);
    void SetMode(const ViewMode& mode);
    const ViewMode& Mode() const { return m_mode; }

    QSize sizeHint() const override { return {520, 420}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CMolecule* m_molecule = nullptr;
    ViewMode m_mode;
};

}  // namespace molstruct::studio
