#include "compress_command.h"

#include <cstring>
#include <memory>

#include "exit_status.h"
#include "message_context.h"
#include "molstruct/io/input_file.h"
#include "molstruct/io/input_kind.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/model/compressed_string.h"
#include "molstruct/model/molecule.h"
#include "output.h"
#include "single_input.h"

namespace molstruct::cli {

const char* const kCompressHelp =
    "usage: molstruct compress [--record N] FILE|-\n"
    "\n"
    "Prints the compressed string of a molfile: the molfile text compressed with bzip2 and\n"
    "armoured into printable characters. An SD file of several records needs --record.\n"
    "\n"
    "  --record N   compress record N of an SD file (1-based)\n"
    "  --help       show this help\n"
    "\n"
    "Exit status: 0 on success, 1 when the input or its record is not a molfile, 2 for usage\n"
    "and I/O errors, for an SD file of several records without --record, and when\n"
    "compression fails.\n";

const char* const kDecompressHelp =
    "usage: molstruct decompress FILE|-\n"
    "\n"
    "Prints the molfile that a compressed string holds. White space around the compressed\n"
    "string is ignored. Other text is read as a molfile or SD file: the molfile of a plain\n"
    "molfile, or of the first record of an SD file, is printed as it is.\n"
    "\n"
    "Exit status: 0 on success, 1 when the input holds no molfile, 2 for usage and I/O\n"
    "errors.\n";

namespace {

// A compressed string is at most a few hundred kilobytes; anything longer is refused.
constexpr std::size_t kMaxCompressedBytes = std::size_t{64} << 20;
constexpr std::string_view kCompressedMarker = "@UYX<C51FBICF";
// The white space that may stand around a compressed string.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

int PrintHelp(const char* text) {
    Output output;
    output.Write(text);
    return output.Close() ? kExitSuccess : kExitFailure;
}

int Print(Terminal& terminal, std::string_view text) {
    Output output;
    output.Write(text);
    if (!output.Close()) {
        terminal.Message(std::string("write error on standard output: ") +
                         std::strerror(output.Error()));
        return kExitFailure;
    }
    return kExitSuccess;
}

std::unique_ptr<io::InputFile> OpenInput(const std::string& path, Terminal& terminal) {
    int error = 0;
    std::unique_ptr<io::InputFile> input = io::InputFile::Open(path, error);
    if (!input) {
        terminal.Message(io::InputDisplayName(path) + ": " + std::strerror(error));
    }
    return input;
}

// Appends up to one chunk of the input to bytes: the count read, 0 at the end of the input,
// -1 after a message on a read error.
long ReadChunk(io::InputFile& input, std::string& bytes, Terminal& terminal) {
    char chunk[1 << 16];
    const long n = input.Read(chunk, sizeof chunk);
    if (n < 0) {
        terminal.Message(input.DisplayName() + ": " + input.ReadFailure(errno));
        return -1;
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
    return n;
}

// Reads the rest of the input; false (after a message) on a read error or an input that is
// too long.
bool ReadAll(io::InputFile& input, std::string& bytes, Terminal& terminal) {
    for (;;) {
        const long n = ReadChunk(input, bytes, terminal);
        if (n <= 0) {
            return n == 0;
        }
        if (bytes.size() > kMaxCompressedBytes) {
            terminal.Message(input.DisplayName() + ": too long for a compressed string");
            return false;
        }
    }
}

// Reads until bytes show whether the input is a compressed string: until they hold the length
// of its marker after the leading white space, or the input ends. False (after a message) on a
// read error.
bool ReadStart(io::InputFile& input, std::string& bytes, Terminal& terminal) {
    for (;;) {
        const std::size_t text = bytes.find_first_not_of(kWhiteSpace);
        if ((text != std::string::npos && bytes.size() - text >= kCompressedMarker.size()) ||
            bytes.size() > kMaxCompressedBytes) {
            return true;
        }
        const long n = ReadChunk(input, bytes, terminal);
        if (n <= 0) {
            return n == 0;
        }
    }
}

bool StartsCompressed(std::string_view bytes) {
    const std::size_t text = bytes.find_first_not_of(kWhiteSpace);
    return text != std::string_view::npos && bytes.substr(text).starts_with(kCompressedMarker);
}

// Parses the molfile of the input's first record, or of record wanted (when not 0), into
// molecule: kExitSuccess when it is a molfile, else the exit status after a message
// (notMolfile when the record is not a molfile). With oneRecord, an input of more records is
// refused.
int ReadMolfile(io::InputFile& input, CMolecule& molecule, Terminal& terminal,
                std::string_view notMolfile, int wanted = 0, bool oneRecord = false) {
    io::SdReader reader(input);
    io::SdRecord record;
    bool haveRecord = false;
    while (!haveRecord && reader.Next(record)) {
        haveRecord = record.number >= wanted;
    }
    io::SdRecord next;
    const bool moreRecords = oneRecord && haveRecord && !record.oversized &&
                             (reader.Next(next) || reader.StoppedAtLimit());
    if (reader.Failed()) {
        terminal.Message(input.DisplayName() + ": " + input.ReadFailure(reader.Error()));
        return input.ChangedWhileRead() ? kExitNotMolfile : kExitFailure;
    }
    if (wanted > 0 && !haveRecord) {
        terminal.Message(input.DisplayName() + ": there is no record " + std::to_string(wanted));
        return kExitNotMolfile;
    }
    const std::string where =
        input.DisplayName() + ": " + (wanted > 0 ? "record " + std::to_string(wanted) + ": " : "");
    if (haveRecord && record.oversized) {
        terminal.Message(where + std::string(io::kOversizedMolfileText));
        return kExitNotMolfile;
    }
    if (moreRecords) {
        terminal.Message(input.DisplayName() +
                         ": holds more than one record; choose one with --record N");
        return kExitFailure;
    }
    const io::ReadingContext context(input.DisplayName(), 0);
    if (haveRecord) {
        molecule.ParseLines(io::DecodeInputText(record.molfile));
    }
    if (molecule.GetMolfileString().IsEmpty()) {
        const io::InputKind kind =
            haveRecord ? io::RecognizeInput(record.molfile) : io::InputKind::kUnknown;
        terminal.Message(where + io::NotMolfileText(kind, notMolfile));
        return kExitNotMolfile;
    }
    return kExitSuccess;
}

int PrintMolfile(CMolecule& molecule, Terminal& terminal) {
    return Print(terminal, io::ToUtf8(molecule.GetMolfileString().View()));
}

}  // namespace

int RunCompress(std::vector<std::string> arguments, Terminal& terminal) {
    const SingleInputOptions options = ParseSingleInput(std::move(arguments), true);
    if (options.help) {
        return PrintHelp(kCompressHelp);
    }
    const std::unique_ptr<io::InputFile> input = OpenInput(options.file, terminal);
    if (!input) {
        return kExitFailure;
    }
    CMolecule molecule;
    const int status = ReadMolfile(*input, molecule, terminal, "not a molfile", options.record,
                                   options.record == 0);
    if (status != kExitSuccess) {
        return status;
    }
    CString compressed = molecule.GetCompressedMolfileString();
    if (!CompressedString(compressed).IsCompressed()) {
        terminal.Message(input->DisplayName() + ": compression failed");
        return kExitFailure;
    }
    compressed += L'\n';
    return Print(terminal, io::ToUtf8(compressed.View()));
}

// A compressed string is decompressed; other text is read as compress reads it, and the
// molfile of its first record is printed as it is.
int RunDecompress(std::vector<std::string> arguments, Terminal& terminal) {
    const SingleInputOptions options = ParseSingleInput(std::move(arguments));
    if (options.help) {
        return PrintHelp(kDecompressHelp);
    }
    const std::unique_ptr<io::InputFile> input = OpenInput(options.file, terminal);
    std::string bytes;
    if (!input) {
        return kExitFailure;
    }
    if (!ReadStart(*input, bytes, terminal)) {
        return input->ChangedWhileRead() ? kExitNotMolfile : kExitFailure;
    }
    CMolecule molecule;
    if (!StartsCompressed(bytes)) {
        input->Unread(std::move(bytes));
        const int status = ReadMolfile(*input, molecule, terminal, "holds no molfile");
        return status == kExitSuccess ? PrintMolfile(molecule, terminal) : status;
    }
    if (!ReadAll(*input, bytes, terminal)) {
        return input->ChangedWhileRead() ? kExitNotMolfile : kExitFailure;
    }
    const io::ReadingContext context(input->DisplayName(), 0);
    CString compressed = io::DecodeInputText(bytes);
    compressed.Trim();
    molecule.ParseCompressedString(compressed);
    if (molecule.GetMolfileString().IsEmpty()) {
        terminal.Message(input->DisplayName() + ": holds no molfile");
        return kExitNotMolfile;
    }
    return PrintMolfile(molecule, terminal);
}

}  // namespace molstruct::cli
