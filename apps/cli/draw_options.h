#pragma once

#include <string>
#include <vector>

#include "molstruct/render/picture_options.h"

namespace molstruct::cli {

enum class PictureFormat { kSvg, kPng, kPdf };

// The output name that writes an SVG document to standard output.
inline constexpr const char* kStandardOutput = "-";

// The options of molstruct draw: the picture's frame and drawing, and what to read and write.
struct DrawOptions : PictureOptions {
    bool help = false;
    std::string file;
    std::string output;
    PictureFormat format = PictureFormat::kSvg;
    int record = 1;
    // The records of a sheet: firstRecord to lastRecord.
    int firstRecord = 0;
    int lastRecord = 0;

    bool ToStandardOutput() const { return output == kStandardOutput; }
};

DrawOptions ParseDrawOptions(std::vector<std::string> arguments);

// The format named by the extension of path (.svg, .png, .pdf, in any letter case).
bool FormatFromExtension(const std::string& path, PictureFormat& format);

}  // namespace molstruct::cli
