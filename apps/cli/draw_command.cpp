#include "draw_command.h"

#include <cstring>
#include <memory>

#include "draw_options.h"
#include "exit_status.h"
#include "message_context.h"
#include "molstruct/io/input_file.h"
#include "molstruct/io/input_kind.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/model/molecule.h"
#include "output.h"
#include "picture.h"

namespace molstruct::cli {

const char* const kDrawHelp =
    "usage: molstruct draw FILE -o OUT [--style modern|classic] [--size WxH] [--numbers]\n"
    "                      [--record N | --records A-B] [--grid COLSxROWS] [--groups]\n"
    "                      [--highlight SMARTS] [--aromatic-circles] [--bond-length PX]\n"
    "                      [--background COLOR] [--margin PX] [--layout auto|file|2d]\n"
    "                      [--hydrogens keep|hide]\n"
    "\n"
    "Draws the molecule of a molfile (or of one record of an SD file; \"-\" is standard\n"
    "input) into a picture whose format the extension of OUT names: .svg, .png or .pdf;\n"
    "-o - writes SVG to standard output.\n"
    "\n"
    "  -o, --output OUT    the picture to write\n"
    "  --style STYLE       modern (default): colours, wedges, ring double bonds, readable\n"
    "                      labels; classic: the library's own drawing\n"
    "  --size WxH          picture size in pixels at 96 dpi (default 400x300; a sheet\n"
    "                      takes 250x200 per cell)\n"
    "  --numbers           classic: label the atoms with their numbers instead of their\n"
    "                      symbols; modern: write the numbers beside the atoms\n"
    "  --record N          draw record N of an SD file (default 1)\n"
    "  --records A-B       a sheet of records A to B with their names (modern)\n"
    "  --grid COLSxROWS    the sheet's grid (default: about square); without --records, a\n"
    "                      sheet of as many records as cells from record N (default 1)\n"
    "  --groups            highlight the detected functional groups (modern)\n"
    "  --highlight P       draw each unique match of the SMARTS pattern P on a halo (modern)\n"
    "  --aromatic-circles  aromatic rings with a circle instead of dashed lines (modern)\n"
    "  --bond-length PX    fixed size: the median bond this long (modern)\n"
    "  --background COLOR  #rrggbb, #rgb or a name such as white (default white)\n"
    "  --margin PX         blank border on every side, in pixels (default 12)\n"
    "  --layout MODE       auto (default): a 2D layout for 3D coordinates or none, else the\n"
    "                      file's; file: the file's coordinates projected; 2d: always a\n"
    "                      layout (modern)\n"
    "  --hydrogens MODE    hide (default): explicit hydrogens that carry no information left\n"
    "                      out and counted in their atom's label, unless --numbers; keep:\n"
    "                      every hydrogen drawn (modern)\n"
    "  --help              show this help\n"
    "\n"
    "Exit status: 0 on success, 1 when the record is not a molfile or a record of the sheet\n"
    "is missing, 2 for usage and I/O errors and when the record asked for is missing.\n";

namespace {

enum class RecordSearch { kFound, kMissing, kStoppedAtLimit, kReadError };

// Reads records up to number first, then hands each up to number last to take. Every record
// of the range must be there: missing is set to the number of the first one that is not, when
// the search does not end kFound.
template <typename Take>
RecordSearch ReadRecords(io::InputFile& input, int first, int last, int& error, int& missing,
                         Take take) {
    io::SdReader reader(input);
    io::SdRecord record;
    missing = first;
    while (reader.Next(record)) {
        if (record.number >= first) {
            take(record);
            missing = record.number + 1;
        }
        if (record.number >= last) {
            return RecordSearch::kFound;
        }
    }
    error = reader.Error();
    if (reader.Failed()) {
        return RecordSearch::kReadError;
    }
    return reader.StoppedAtLimit() ? RecordSearch::kStoppedAtLimit : RecordSearch::kMissing;
}

// The molecule of a record, or null (with the reason told) when it is no molfile.
std::unique_ptr<CMolecule> ParseRecord(const io::SdRecord& record, const std::string& name,
                                       Terminal& terminal) {
    const io::ReadingContext context(name, record.number);
    if (record.oversized) {
        terminal.Message(io::CurrentReadingPrefix() + std::string(io::kOversizedMolfileText));
        return nullptr;
    }
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(io::DecodeInputText(record.molfile));
    if (molecule->GetMolfileString().IsEmpty()) {
        terminal.Message(io::CurrentReadingPrefix() +
                         io::NotMolfileText(io::RecognizeInput(record.molfile)));
        return nullptr;
    }
    return molecule;
}

// What a sheet asked for: "; records 3 to 6 were asked for".
std::string MissingRangeText(int first, int last) {
    return "; records " + std::to_string(first) + " to " + std::to_string(last) + " were asked for";
}

}  // namespace

int RunDraw(std::vector<std::string> arguments, Terminal& terminal) {
    const DrawOptions options = ParseDrawOptions(std::move(arguments));
    if (options.help) {
        Output output;
        output.Write(kDrawHelp);
        return output.Close() ? kExitSuccess : kExitFailure;
    }
    int error = 0;
    const std::unique_ptr<io::InputFile> input = io::InputFile::Open(options.file, error);
    if (!input) {
        terminal.Message(io::InputDisplayName(options.file) + ": " + std::strerror(error));
        return kExitFailure;
    }
    const std::string& name = input->DisplayName();
    const int first = options.IsSheet() ? options.firstRecord : options.record;
    const int last = options.IsSheet() ? options.lastRecord : options.record;
    PictureContent content;
    bool allMolfiles = true;
    const auto take = [&](const io::SdRecord& record) {
        std::unique_ptr<CMolecule> molecule = ParseRecord(record, name, terminal);
        allMolfiles = allMolfiles && molecule != nullptr;
        const std::string_view shown =
            molecule ? std::string_view(record.name) : io::ShownName(record.name, record.molfile);
        content.records.push_back({std::move(molecule), io::DecodeInputText(shown)});
    };
    int missing = 0;
    switch (ReadRecords(*input, first, last, error, missing, take)) {
        case RecordSearch::kFound:
            break;
        case RecordSearch::kMissing:
            terminal.Message(name + ": there is no record " + std::to_string(missing) +
                             (options.IsSheet() ? MissingRangeText(first, last) : ""));
            return options.IsSheet() ? kExitNotMolfile : kExitFailure;
        case RecordSearch::kStoppedAtLimit:
            terminal.Message(name + ": a record before record " + std::to_string(missing) + ": " +
                             std::string(io::kOversizedMolfileText) + "; the input is not read on");
            return kExitNotMolfile;
        case RecordSearch::kReadError:
            terminal.Message(name + ": " + input->ReadFailure(error));
            return input->ChangedWhileRead() ? kExitNotMolfile : kExitFailure;
    }
    // One record that is no molfile makes no picture; a sheet leaves its cell empty.
    if (!options.IsSheet() && !allMolfiles) {
        return kExitNotMolfile;
    }
    std::string reason;
    if (!WritePicture(content, options, reason)) {
        terminal.Message(reason);
        return kExitFailure;
    }
    return allMolfiles ? kExitSuccess : kExitNotMolfile;
}

}  // namespace molstruct::cli
