#include "draw_command.h"

#include <cstring>
#include <memory>

#include "draw_options.h"
#include "exit_status.h"
#include "input_file.h"
#include "input_kind.h"
#include "message_context.h"
#include "molstruct/model/molecule.h"
#include "output.h"
#include "picture.h"
#include "sd_reader.h"
#include "text_encoding.h"

namespace molstruct::cli {

const char* const kDrawHelp =
    "usage: molstruct draw FILE -o OUT [--size WxH] [--numbers] [--record N]\n"
    "                      [--background COLOR] [--margin PX]\n"
    "\n"
    "Draws the molecule of a molfile (or of one record of an SD file; \"-\" is standard\n"
    "input) into a picture whose format the extension of OUT names: .svg, .png or .pdf.\n"
    "\n"
    "  -o, --output OUT    the picture to write\n"
    "  --size WxH          picture size in pixels at 96 dpi (default 400x300)\n"
    "  --numbers           label the atoms with their numbers instead of their symbols\n"
    "  --record N          draw record N of an SD file (default 1)\n"
    "  --background COLOR  #rrggbb, #rgb or a name such as white (default white)\n"
    "  --margin PX         blank border on every side, in pixels (default 12)\n"
    "  --help              show this help\n"
    "\n"
    "Exit status: 0 on success, 1 when the record is not a molfile, 2 for usage and I/O\n"
    "errors.\n";

namespace {

enum class RecordSearch { kFound, kMissing, kReadError };

// Reads records up to number wanted.
RecordSearch FindRecord(InputFile& input, int wanted, SdRecord& record, int& error) {
    SdReader reader(input);
    while (reader.Next(record)) {
        if (record.number == wanted) {
            return RecordSearch::kFound;
        }
    }
    error = reader.Error();
    return reader.Failed() ? RecordSearch::kReadError : RecordSearch::kMissing;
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
    const std::unique_ptr<InputFile> input = InputFile::Open(options.file, error);
    if (!input) {
        terminal.Message(InputDisplayName(options.file) + ": " + std::strerror(error));
        return kExitFailure;
    }
    const std::string& name = input->DisplayName();
    SdRecord record;
    switch (FindRecord(*input, options.record, record, error)) {
        case RecordSearch::kFound:
            break;
        case RecordSearch::kMissing:
            terminal.Message(name + ": there is no record " + std::to_string(options.record));
            return kExitFailure;
        case RecordSearch::kReadError:
            terminal.Message(name + ": " + input->ReadFailure(error));
            return kExitFailure;
    }
    const ReadingContext context(name, record.number);
    CMolecule molecule;
    molecule.ParseLines(record.oversized ? CString() : DecodeInputText(record.molfile));
    if (molecule.GetMolfileString().IsEmpty()) {
        terminal.Message(CurrentReadingPrefix() + NotMolfileText(RecognizeInput(record.molfile)));
        return kExitNotMolfile;
    }
    std::string reason;
    if (!WritePicture(molecule, options, reason)) {
        terminal.Message(reason);
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace molstruct::cli
