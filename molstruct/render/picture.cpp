#include "molstruct/render/picture.h"

#include <utility>

#include "molstruct/platform/gdi_objects.h"
#include "molstruct/render/depiction.h"
#include "molstruct/render/depiction_grid.h"
#include "molstruct/render/picture_molecule.h"
#include "molstruct/search/pattern_highlights.h"

namespace molstruct {
namespace {

void DrawClassic(CMolecule& molecule, CDC& dc, const PictureOptions& options) {
    const CRect rect = DrawingRect(dc, molecule.GetMapMode(), options);
    if (options.numbers) {
        molecule.DrawWithNumbers(&dc, rect, options.background);
    } else {
        molecule.Draw(&dc, rect, options.background);
    }
}

DepictionOptions ModernOptions(const PictureOptions& options) {
    DepictionOptions modern;
    modern.background = options.background;
    modern.fillBackground = false;
    modern.bondLength = options.bondLength;
    modern.numbers = options.numbers ? AtomNumberLabels::kUserNumbers : AtomNumberLabels::kNone;
    modern.aromatic =
        options.aromaticCircles ? AromaticBondStyle::kRingCircle : AromaticBondStyle::kAsWritten;
    return modern;
}

std::vector<DepictionHighlight> HighlightsOf(CMolecule& molecule, const PictureOptions& options) {
    std::vector<DepictionHighlight> highlights =
        options.groups ? DetectedGroupHighlights(molecule) : std::vector<DepictionHighlight>();
    if (!options.highlight.empty()) {
        for (DepictionHighlight& match : PatternHighlights(molecule, options.highlight)) {
            highlights.push_back(std::move(match));
        }
    }
    return highlights;
}

void DrawModern(PictureContent& content, CDC& dc, const PictureOptions& options) {
    const CRect rect = DrawingRect(dc, MM_TEXT, options);
    DepictionOptions modern = ModernOptions(options);
    if (!options.IsSheet()) {
        CMolecule& molecule = *content.records.front().molecule;
        ModernMolecule prepared = PrepareModernMolecule(molecule, options);
        modern.highlights = HighlightsOf(*prepared.drawn, options);
        modern.hiddenAtoms = std::move(prepared.hiddenAtoms);
        DrawDepiction(dc, *prepared.drawn, rect, modern);
        return;
    }
    std::vector<ModernMolecule> prepared;
    prepared.reserve(content.records.size());
    std::vector<DepictionGridEntry> entries;
    entries.reserve(content.records.size());
    for (PictureRecord& record : content.records) {
        DepictionGridEntry& entry = entries.emplace_back();
        entry.name = record.name;
        if (record.molecule != nullptr) {
            ModernMolecule& cell =
                prepared.emplace_back(PrepareModernMolecule(*record.molecule, options));
            entry.molecule = cell.drawn;
            entry.highlights = HighlightsOf(*cell.drawn, options);
            entry.hiddenAtoms = std::move(cell.hiddenAtoms);
        }
    }
    DrawDepictionGrid(dc, entries, rect, options.columns, options.rows, modern);
}

}  // namespace

CRect DrawingRect(CDC& dc, int mapMode, const PictureOptions& options) {
    CRect rect(options.margin, options.margin, options.width - options.margin,
               options.height - options.margin);
    const int previous = dc.SetMapMode(mapMode);
    dc.DPtoLP(&rect);
    if (previous != 0) {
        dc.SetMapMode(previous);
    }
    return rect;
}

void DrawPicture(PictureContent& content, CDC& dc, const PictureOptions& options) {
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

}  // namespace molstruct
