#pragma once

#include <string>
#include <vector>

#include "molstruct/platform/color.h"

namespace molstruct::cli {

enum class PictureFormat { kSvg, kPng, kPdf };

// The modern depiction (molstruct/render/depiction.h) or the classic drawing of CMolecule.
enum class DrawStyle { kModern, kClassic };

// The output name that writes an SVG document to standard output.
inline constexpr const char* kStandardOutput = "-";

// The options of molstruct draw.
struct DrawOptions {
    bool help = false;
    std::string file;
    std::string output;
    PictureFormat format = PictureFormat::kSvg;
    int width = 400;
    int height = 300;
    int margin = 12;
    int record = 1;
    bool numbers = false;
    COLORREF background = RGB(255, 255, 255);
    DrawStyle style = DrawStyle::kModern;
    // Modern style only.
    bool groups = false;           // the detected functional groups highlighted
    bool aromaticCircles = false;  // aromatic rings drawn with a circle
    double bondLength = 0;         // fixed bond length in pixels; 0 fits the picture
    // A sheet of several records: records firstRecord to lastRecord in a grid of columns x rows
    // (0 when no grid was asked for).
    int columns = 0;
    int rows = 0;
    int firstRecord = 0;
    int lastRecord = 0;

    bool IsSheet() const { return columns > 0; }
    bool ToStandardOutput() const { return output == kStandardOutput; }
};

DrawOptions ParseDrawOptions(std::vector<std::string> arguments);

// "#rrggbb", "#rgb" or one of a few colour names; false for anything else.
bool ParseColor(const std::string& text, COLORREF& color);
// The format named by the extension of path (.svg, .png, .pdf, in any letter case).
bool FormatFromExtension(const std::string& path, PictureFormat& format);

}  // namespace molstruct::cli
