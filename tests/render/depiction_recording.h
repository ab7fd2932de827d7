/*
 * Parses molecules from molfile text or from atom and bond lists, draws them into a recording
 * context, and converts what was recorded to pixels so that tests can measure it. A molecule from
 * Parse goes to Depict, which returns the context together with the metrics of the drawing.
 * TextsOf and Middle then pick out or measure single records. Recorded positions and font heights
 * are in logical units, so they pass through ToPixel or EmPixels before they are compared with
 * pixel values.
 */
#pragma once
// Drawing a molecule on the recording context and reading its records back in pixels.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "molstruct/platform/recording_dc.h"
#include "molstruct/render/depiction.h"
#include "support/molfile_builder.h"

namespace molstruct::depiction_testing {

// An inch is 2540 units of 0.01 mm, so 1000 units come to about 37.8 pixels.
inline constexpr double kPixelsPerUnit = 96.0 / 2540.0;  // MM_HIMETRIC at 96 dpi
inline const CRect kPicture(0, 0, 400, 300);

struct Pixel {
    double x;
    double y;
};

// The recorded points are 0.01 mm with y upward; these are pixels with y downward.
inline Pixel ToPixel(CPoint point) {
    return {point.x * kPixelsPerUnit, -point.y * kPixelsPerUnit};
}

inline double Distance(Pixel a, Pixel b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

inline double EmPixels(const DrawRecord& text) {
    // A negative lfHeight gives the em height, so the minus makes the result positive: -318 gives
    // about 12 pixels.
    return -text.state.font.lfHeight * kPixelsPerUnit;
}

inline std::unique_ptr<CMolecule> Parse(const std::wstring& molfile) {
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(CString(molfile.c_str()));
    return molecule;
}

inline std::unique_ptr<CMolecule> Parse(const std::vector<testing::AtomSpec>& atoms,
                                        const std::vector<testing::BondSpec>& bonds,
                                        const std::vector<std::wstring>& properties = {}) {
    return Parse(testing::Molfile(atoms, bonds, properties));
}

struct Drawn {
    CRecordingDC dc;
    DepictionMetrics metrics;
};

inline std::unique_ptr<Drawn> Depict(CMolecule& molecule, const DepictionOptions& options = {}) {
    auto drawn = std::make_unique<Drawn>();
    drawn->metrics = DrawDepiction(drawn->dc, molecule, kPicture, options);
    return drawn;
}

// Matches the whole text of a record, so "1" does not find "13".
inline std::vector<const DrawRecord*> TextsOf(const CRecordingDC& dc, const std::wstring& text) {
    std::vector<const DrawRecord*> found;
    for (const DrawRecord* record : dc.RecordsOf(DrawKind::DrawText)) {
        if (record->text.View() == text) {
            found.push_back(record);
        }
    }
    return found;
}

// The midpoint of a line record, in pixels.
inline Pixel Middle(const DrawRecord& line) {
    const Pixel a = ToPixel(line.points.front());
    const Pixel b = ToPixel(line.points.back());
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace molstruct::depiction_testing
