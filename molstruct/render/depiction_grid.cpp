#include "molstruct/render/depiction_grid.h"

#include <algorithm>
#include <cmath>

#include "molstruct/platform/numeric.h"
#include "molstruct/render/depiction_colors.h"
#include "molstruct/render/depiction_painter.h"

namespace molstruct {
namespace {

constexpr double kCaptionFont = 0.075;  // of the cell's shorter side
constexpr double kMinCaptionFont = 9.0;
constexpr int kMaxCells = 10000;

CRect ToLogical(const CDC& dc, const CRect& pixels) {
    CRect rect = pixels;
    dc.DPtoLP(&rect);
    return rect;
}

double CaptionFont(const CRect& cell) {
    return std::max(kMinCaptionFont, kCaptionFont * std::min(cell.Width(), cell.Height()));
}

// The caption's name, cut with an ellipsis to fit width.
std::wstring FittedName(std::wstring name, double em, double width) {
    if (LabelTextWidth(name, em) <= width) {
        return name;
    }
    while (!name.empty() && LabelTextWidth(name + L"\u2026", em) > width) {
        name.pop_back();
    }
    return name + L"\u2026";
}

// Where the molecule of a cell is drawn: above its caption.
CRect DrawingArea(const CRect& cell) {
    const int caption = TruncToInt(std::ceil(1.6 * CaptionFont(cell)));
    return CRect(cell.left, cell.top, cell.right,
                 TruncToInt(std::max(cell.top + 1.0, static_cast<double>(cell.bottom) - caption)));
}

// The bond length of the most constrained cell when each is fitted on its own, so that every
// cell can be drawn at one scale; the options' own length when they fix one.
double CommonBondLength(const CDC& dc, const std::vector<DepictionGridEntry>& entries,
                        const std::vector<CRect>& cells, const DepictionOptions& options,
                        Depicter& depicter) {
    if (options.bondLength > 0 && std::isfinite(options.bondLength)) {
        return options.bondLength;
    }
    double shortest = 0;
    const std::size_t count = std::min(cells.size(), entries.size());
    for (std::size_t k = 0; k < count; ++k) {
        if (entries[k].molecule == nullptr || entries[k].molecule->GetNumBonds() == 0) {
            continue;
        }
        const double fitted =
            depicter
                .Measure(dc, *entries[k].molecule, ToLogical(dc, DrawingArea(cells[k])), options)
                .bondLength;
        if (fitted > 0 && std::isfinite(fitted) && (shortest == 0 || fitted < shortest)) {
            shortest = fitted;
        }
    }
    return shortest;
}

}  // namespace

std::vector<CRect> DepictionGridCells(const CDC& dc, const CRect& rect, int columns, int rows) {
    std::vector<CRect> cells;
    if (columns < 1 || rows < 1 || static_cast<long long>(columns) * rows > kMaxCells) {
        return cells;
    }
    const DeviceRect box = dc.ToDevice(rect);
    const double width = (box.right - box.left) / columns;
    const double height = (box.bottom - box.top) / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            cells.emplace_back(TruncToInt(std::round(box.left + column * width)),
                               TruncToInt(std::round(box.top + row * height)),
                               TruncToInt(std::round(box.left + (column + 1) * width)),
                               TruncToInt(std::round(box.top + (row + 1) * height)));
        }
    }
    return cells;
}

void DrawDepictionGrid(CDC& dc, const std::vector<DepictionGridEntry>& entries, const CRect& rect,
                       int columns, int rows, const DepictionOptions& options) {
    const std::vector<CRect> cells = DepictionGridCells(dc, rect, columns, rows);
    if (options.fillBackground) {
        const DeviceRect box = dc.ToDevice(rect);
        DepictionPainter painter(dc);
        painter.FillRect({box.left, box.top}, {box.right, box.bottom}, options.background);
    }
    DepictionOptions cellOptions = options;
    cellOptions.fillBackground = false;
    Depicter depicter;
    cellOptions.bondLength = CommonBondLength(dc, entries, cells, cellOptions, depicter);
    const std::size_t count = std::min(cells.size(), entries.size());
    for (std::size_t k = 0; k < count; ++k) {
        const DepictionGridEntry& entry = entries[k];
        if (entry.molecule == nullptr) {
            continue;
        }
        const CRect& cell = cells[k];
        const double em = CaptionFont(cell);
        cellOptions.highlights = entry.highlights;
        cellOptions.hiddenAtoms = entry.hiddenAtoms;
        depicter.Draw(dc, *entry.molecule, ToLogical(dc, DrawingArea(cell)), cellOptions);

        DepictionPainter painter(dc);
        painter.SelectFont(em);
        const std::wstring name =
            FittedName(std::wstring(entry.name.View()), em, cell.Width() * 0.95);
        const double width = LabelTextWidth(name, em);
        painter.TextCentredOnCaps(name, (cell.left + cell.right - width) / 2,
                                  cell.bottom - 0.8 * em, ForegroundFor(options.background));
    }
}

}  // namespace molstruct
