#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "structure_drawing.h"

namespace molstruct::studio {

enum class ExportFormat { Svg, Png, Pdf };

// The format a file name asks for by its suffix (.svg, .png, .pdf), or nothing.
std::optional<ExportFormat> ExportFormatFor(const QString& path);

// The molecule as the view shows it, as an SVG document of size pixels at 96 dpi, and as an
// image of size logical pixels at the device pixel ratio (2 gives twice as many pixels).
QByteArray StructureSvg(CMolecule& molecule, const ViewMode& mode, QSize size,
                        DrawingStyle style = DrawingStyle::Classic);
QImage StructureImage(CMolecule& molecule, const ViewMode& mode, QSize size,
                      qreal devicePixelRatio = 1.0, DrawingStyle style = DrawingStyle::Classic);

// Draws the molecule as the view shows it into an SVG, PNG or PDF file of the given size in
// pixels (at 96 dpi; PDF pages have that size at that resolution). The file is replaced only
// when the whole drawing was written.
bool ExportStructure(CMolecule& molecule, const ViewMode& mode, const QString& path, QSize size,
                     QString& error, DrawingStyle style = DrawingStyle::Classic);

}  // namespace molstruct::studio
