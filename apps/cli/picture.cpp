#include "picture.h"

#include <cstring>
#include <memory>

#include "file_replace.h"
#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/svg/svg_dc.h"
#include "molstruct/render/depiction.h"
#include "molstruct/render/depiction_grid.h"
#include "output.h"
#include "qt_picture.h"

namespace molstruct::cli {
namespace {

bool WriteSvg(PictureContent& content, const DrawOptions& options, std::string& error) {
    CSvgDC dc(options.width, options.height, kPictureDpi);
    DrawPicture(content, dc, options);
    if (options.ToStandardOutput()) {
        Output output;
        output.Write(dc.GetDocument());
        if (!output.Close()) {
            error = std::string("standard output: ") + std::strerror(output.Error());
            return false;
        }
        return true;
    }
    return WriteFileBytes(options.output, dc.GetDocument(), error);
}

void DrawClassic(CMolecule& molecule, CDC& dc, const DrawOptions& options) {
    const CRect rect = DrawingRect(dc, molecule.GetMapMode(), options);
    if (options.numbers) {
        molecule.DrawWithNumbers(&dc, rect, options.background);
    } else {
        molecule.Draw(&dc, rect, options.background);
    }
}

DepictionOptions ModernOptions(const DrawOptions& options) {
    DepictionOptions modern;
    modern.background = options.background;
    modern.fillBackground = false;
    modern.bondLength = options.bondLength;
    modern.numbers = options.numbers ? AtomNumberLabels::kUserNumbers : AtomNumberLabels::kNone;
    modern.aromatic = options.aromaticCircles ? AromaticBondStyle::kRingCircle
                                              : AromaticBondStyle::kDashedInnerLine;
    return modern;
}

std::vector<DepictionHighlight> HighlightsOf(CMolecule& molecule, const DrawOptions& options) {
    return options.groups ? DetectedGroupHighlights(molecule) : std::vector<DepictionHighlight>();
}

void DrawModern(PictureContent& content, CDC& dc, const DrawOptions& options) {
    const CRect rect = DrawingRect(dc, MM_TEXT, options);
    DepictionOptions modern = ModernOptions(options);
    if (!options.IsSheet()) {
        CMolecule& molecule = *content.records.front().molecule;
        modern.highlights = HighlightsOf(molecule, options);
        DrawDepiction(dc, molecule, rect, modern);
        return;
    }
    std::vector<DepictionGridEntry> entries;
    entries.reserve(content.records.size());
    for (PictureRecord& record : content.records) {
        DepictionGridEntry& entry = entries.emplace_back();
        entry.molecule = record.molecule.get();
        entry.name = record.name;
        if (entry.molecule != nullptr) {
            entry.highlights = HighlightsOf(*entry.molecule, options);
        }
    }
    DrawDepictionGrid(dc, entries, rect, options.columns, options.rows, modern);
}

}  // namespace

CRect DrawingRect(CDC& dc, int mapMode, const DrawOptions& options) {
    CRect rect(options.margin, options.margin, options.width - options.margin,
               options.height - options.margin);
    const int previous = dc.SetMapMode(mapMode);
    dc.DPtoLP(&rect);
    if (previous != 0) {
        dc.SetMapMode(previous);
    }
    return rect;
}

void DrawPicture(PictureContent& content, CDC& dc, const DrawOptions& options) {
    CBrush background(options.background);
    const CRect whole(0, 0, options.width, options.height);
    dc.FillRect(&whole, &background);
    if (content.records.empty() || !content.records.front().molecule) {
        return;
    }
    if (options.style == DrawStyle::kClassic) {
        DrawClassic(*content.records.front().molecule, dc, options);
    } else {
        DrawModern(content, dc, options);
    }
}

bool WritePicture(PictureContent& content, const DrawOptions& options, std::string& error) {
    if (options.format == PictureFormat::kSvg) {
        return WriteSvg(content, options, error);
    }
    return WriteQtPicture(content, options, error);
}

bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error) {
    return ReplaceFile(path, bytes, error);
}

}  // namespace molstruct::cli
