#pragma once

#include <string>
#include <vector>

#include "molstruct/platform/color.h"

namespace molstruct::cli {

enum class PictureFormat { kSvg, kPng, kPdf };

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
};

DrawOptions ParseDrawOptions(std::vector<std::string> arguments);

// "#rrggbb", "#rgb" or one of a few colour names; false for anything else.
bool ParseColor(const std::string& text, COLORREF& color);
// The format named by the extension of path (.svg, .png, .pdf, in any letter case).
bool FormatFromExtension(const std::string& path, PictureFormat& format);

}  // namespace molstruct::cli
