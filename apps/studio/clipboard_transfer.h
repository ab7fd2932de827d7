#pragma once

#include <QMimeData>
#include <QString>
#include <memory>
#include <optional>

#include "molfile_record.h"
#include "structure_drawing.h"

namespace molstruct::studio {

inline const QString kSvgMimeType = QStringLiteral("image/svg+xml");
inline const QString kMolfileMimeType = QStringLiteral("chemical/x-mdl-molfile");

// The picture of the molecule as the view shows it: SVG and a PNG-able image at the device
// pixel ratio, for the clipboard.
std::unique_ptr<QMimeData> PictureMimeData(CMolecule& molecule, const ViewMode& mode, QSize size,
                                           qreal devicePixelRatio, DrawingStyle style);
// The molecule's molfile text, as plain text and under the molfile type.
std::unique_ptr<QMimeData> MolfileMimeData(CMolecule& molecule);
// The molecule's compressed molfile string as plain text.
std::unique_ptr<QMimeData> CompressedStringMimeData(CMolecule& molecule);

// The structure in pasted data: molfile text (the molfile type or plain text holding a counts
// line and "M  END"), or a compressed molfile string; nothing when it holds neither.
std::optional<MolfileRecord> RecordFromPastedData(const QMimeData& data);

}  // namespace molstruct::studio
