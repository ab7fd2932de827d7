#include "draw_options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "arguments.h"
#include "molstruct/search/smarts_parser.h"

namespace molstruct::cli {
namespace {

constexpr int kMaxSide = 10000;
constexpr int kMaxRecord = 1 << 30;
constexpr int kMaxGridSide = 100;
constexpr int kMaxSheetRecords = 10000;
// The size of one cell of a sheet when --size is not given.
constexpr int kCellWidth = 250;
constexpr int kCellHeight = 200;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "WxH" in pixels.
void ParseSize(const std::string& text, DrawOptions& options) {
    const std::size_t cross = Lower(text).find('x');
    if (cross == std::string::npos) {
        throw UsageError("invalid value '" + text + "' for --size (WIDTHxHEIGHT in pixels)");
    }
    options.width = ParsePositiveInt("--size", std::string_view(text).substr(0, cross), kMaxSide);
    options.height = ParsePositiveInt("--size", std::string_view(text).substr(cross + 1), kMaxSide);
}

// "COLSxROWS".
void ParseGrid(const std::string& text, DrawOptions& options) {
    const std::size_t cross = Lower(text).find('x');
    if (cross == std::string::npos) {
        throw UsageError("invalid value '" + text + "' for --grid (COLUMNSxROWS)");
    }
    options.columns =
        ParsePositiveInt("--grid", std::string_view(text).substr(0, cross), kMaxGridSide);
    options.rows =
        ParsePositiveInt("--grid", std::string_view(text).substr(cross + 1), kMaxGridSide);
}

// "A-B", or "A" for one record.
void ParseRecordRange(const std::string& text, DrawOptions& options) {
    const std::size_t dash = text.find('-');
    const std::string_view first = std::string_view(text).substr(0, dash);
    options.firstRecord = ParsePositiveInt("--records", first, kMaxRecord);
    options.lastRecord =
        dash == std::string::npos
            ? options.firstRecord
            : ParsePositiveInt("--records", std::string_view(text).substr(dash + 1), kMaxRecord);
    if (options.lastRecord < options.firstRecord) {
        throw UsageError("invalid value '" + text + "' for --records (FIRST-LAST, FIRST <= LAST)");
    }
    if (options.lastRecord - options.firstRecord >= kMaxSheetRecords) {
        throw UsageError("--records " + text + " asks for more than " +
                         std::to_string(kMaxSheetRecords) + " records");
    }
}

DrawStyle ParseStyle(const std::string& text) {
    const std::string lower = Lower(text);
    if (lower == "modern") {
        return DrawStyle::kModern;
    }
    if (lower == "classic") {
        return DrawStyle::kClassic;
    }
    throw UsageError("invalid value '" + text + "' for --style (modern or classic)");
}

LayoutChoice ParseLayout(const std::string& text) {
    LayoutChoice layout = LayoutChoice::kAuto;
    if (!ParseLayoutChoice(Lower(text), layout)) {
        throw UsageError("invalid value '" + text + "' for --layout (auto, file or 2d)");
    }
    return layout;
}

bool ParseHydrogens(const std::string& text) {
    bool hide = true;
    if (!ParseHydrogenChoice(Lower(text), hide)) {
        throw UsageError("invalid value '" + text + "' for --hydrogens (keep or hide)");
    }
    return hide;
}

double ParseBondLength(const std::string& text) {
    return ParsePositiveInt("--bond-length", text, kMaxSide);
}

int ParseMargin(const std::string& text) {
    if (text == "0") {
        return 0;
    }
    return ParsePositiveInt("--margin", text, kMaxSide);
}

// A sheet of records: the grid from the range when only the range was given, the range from
// the grid when only the grid was, and a size from the cells when none was given.
void CompleteSheet(DrawOptions& options, bool sizeGiven) {
    if (options.firstRecord == 0 && options.columns == 0) {
        return;
    }
    if (options.firstRecord == 0) {
        options.firstRecord = options.record;
        options.lastRecord = options.record + options.columns * options.rows - 1;
    }
    if (options.columns == 0) {
        const int count = options.lastRecord - options.firstRecord + 1;
        options.columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
        options.rows = (count + options.columns - 1) / options.columns;
    }
    if (!sizeGiven) {
        options.width = std::min(kMaxSide, options.columns * kCellWidth);
        options.height = std::min(kMaxSide, options.rows * kCellHeight);
    }
}

// The pattern of --highlight, refused here when it cannot be read.
std::string CheckedPattern(const std::string& smarts) {
    try {
        ParseSmarts(smarts);
    } catch (const SmartsSyntaxError& error) {
        throw UsageError(std::string("--highlight: ") + error.what());
    }
    return smarts;
}

void CheckModernOptions(const DrawOptions& options, bool layoutOrHydrogensGiven) {
    if (options.style == DrawStyle::kModern) {
        return;
    }
    if (layoutOrHydrogensGiven) {
        throw UsageError("--layout and --hydrogens need --style modern");
    }
    if (options.groups || !options.highlight.empty() || options.aromaticCircles ||
        options.bondLength > 0 || options.IsSheet() || options.firstRecord != 0) {
        throw UsageError(
            "--groups, --highlight, --aromatic-circles, --bond-length, --grid and --records need "
            "--style "
            "modern");
    }
}

void CheckDrawOptions(const DrawOptions& options) {
    if (options.file.empty()) {
        throw UsageError("no input file given (\"-\" reads standard input)");
    }
    if (options.output.empty()) {
        throw UsageError(
            "no output file given (-o OUT.svg, OUT.png, OUT.pdf or - for SVG on "
            "standard output)");
    }
    if (2 * options.margin >= options.width || 2 * options.margin >= options.height) {
        throw UsageError("the margin of " + std::to_string(options.margin) +
                         " px leaves no room in a picture of " + std::to_string(options.width) +
                         "x" + std::to_string(options.height));
    }
}

}  // namespace

bool FormatFromExtension(const std::string& path, PictureFormat& format) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return false;
    }
    const std::string extension = Lower(path.substr(dot));
    if (extension == ".svg") {
        format = PictureFormat::kSvg;
    } else if (extension == ".png") {
        format = PictureFormat::kPng;
    } else if (extension == ".pdf") {
        format = PictureFormat::kPdf;
    } else {
        return false;
    }
    return true;
}

DrawOptions ParseDrawOptions(std::vector<std::string> arguments) {
    DrawOptions options;
    ArgumentReader reader(std::move(arguments));
    std::string value;
    bool haveFile = false;
    bool sizeGiven = false;
    bool recordGiven = false;
    bool layoutOrHydrogensGiven = false;
    while (reader.Next()) {
        if (reader.IsHelp()) {
            options.help = true;
        } else if (reader.IsFlag("--numbers")) {
            options.numbers = true;
        } else if (reader.IsFlag("--groups")) {
            options.groups = true;
        } else if (reader.TakeValue("--highlight", value)) {
            options.highlight = CheckedPattern(value);
        } else if (reader.IsFlag("--aromatic-circles")) {
            options.aromaticCircles = true;
        } else if (reader.TakeValue("--style", value)) {
            options.style = ParseStyle(value);
        } else if (reader.TakeValue("--layout", value)) {
            options.layout = ParseLayout(value);
            layoutOrHydrogensGiven = true;
        } else if (reader.TakeValue("--hydrogens", value)) {
            options.hideHydrogens = ParseHydrogens(value);
            layoutOrHydrogensGiven = true;
        } else if (reader.TakeValue("--grid", value)) {
            ParseGrid(value, options);
        } else if (reader.TakeValue("--records", value)) {
            ParseRecordRange(value, options);
        } else if (reader.TakeValue("--bond-length", value)) {
            options.bondLength = ParseBondLength(value);
        } else if (reader.TakeValue("-o", value) || reader.TakeValue("--output", value)) {
            if (value == kStandardOutput) {
                options.format = PictureFormat::kSvg;
            } else if (!FormatFromExtension(value, options.format)) {
                throw UsageError("cannot tell the picture format of '" + value +
                                 "' (use .svg, .png or .pdf)");
            }
            options.output = value;
        } else if (reader.TakeValue("--size", value)) {
            ParseSize(value, options);
            sizeGiven = true;
        } else if (reader.TakeValue("--record", value)) {
            options.record = ParsePositiveInt("--record", value, kMaxRecord);
            recordGiven = true;
        } else if (reader.TakeValue("--margin", value)) {
            options.margin = ParseMargin(value);
        } else if (reader.TakeValue("--background", value)) {
            if (!ParseColor(value, options.background)) {
                throw UsageError("invalid colour '" + value +
                                 "' for --background (#rrggbb, #rgb or a name such as white)");
            }
        } else if (reader.IsOption()) {
            reader.RejectOption();
        } else if (haveFile) {
            throw UsageError("more than one input file given");
        } else {
            options.file = reader.Current();
            haveFile = true;
        }
    }
    if (!options.help) {
        CheckModernOptions(options, layoutOrHydrogensGiven);
        if (recordGiven && options.firstRecord != 0) {
            throw UsageError("--record and --records cannot be used together");
        }
        CompleteSheet(options, sizeGiven);
        CheckDrawOptions(options);
    }
    return options;
}

}  // namespace molstruct::cli
