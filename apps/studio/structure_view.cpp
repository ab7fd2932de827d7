#include "structure_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "molstruct/platform/qt/painter_dc.h"

namespace molstruct::studio {

StructureView::StructureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(false);
}

void StructureView::SetMolecule(CMolecule* molecule) {
    m_molecule = molecule;
    update();
}

void StructureView::SetMode(const ViewMode& mode) {
    m_mode = mode;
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
    CPainterDC dc(&painter);
    DrawStructure(*m_molecule, dc, width(), height(), m_mode);
}

}  // namespace molstruct::studio
