#pragma once

#include <QMimeData>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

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

// The molecule's canonical SMILES as plain text.
std::unique_ptr<QMimeData> SmilesMimeData(CMolecule& molecule);

// The structures in pasted data: one of molfile text (the molfile type or plain text holding a
// counts line and "M  END") or a compressed molfile string, or one of each line of SMILES or
// InChI text (a name may follow each). None, with problem set for text that reads as SMILES or
// InChI, when the data holds no structure or a line of it cannot be read.
struct PastedStructures {
    std::vector<MolfileRecord> records;
    QString problem;  // the reader's reason a line of SMILES or InChI cannot be read
};

PastedStructures StructuresFromPastedData(const QMimeData& data);

}  // namespace molstruct::studio
