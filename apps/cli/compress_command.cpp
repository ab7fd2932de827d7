#include "compress_command.h"

#include <cstring>
#include <memory>

#include "exit_status.h"
#include "input_file.h"
#include "message_context.h"
#include "molstruct/model/compressed_string.h"
#include "molstruct/model/molecule.h"
#include "output.h"
#include "sd_reader.h"
#include "single_input.h"
#include "text_encoding.h"

namespace molstruct::cli {

const char* const kCompressHelp =
    "usage: molstruct compress FILE|-\n"
    "\n"
    "Prints the compressed string of a molfile (of the first record of an SD file): the\n"
    "molfile text compressed with bzip2 and armoured into printable characters.\n"
    "\n"
    "Exit status: 0 on success, 1 when the input is not a molfile, 2 for usage and I/O\n"
    "errors and when compression fails.\n";

const char* const kDecompressHelp =
    "usage: molstruct decompress FILE|-\n"
    "\n"
    "Prints the molfile that a compressed string holds (a plain molfile is printed as it\n"
    "is). White space around the compressed string is ignored.\n"
    "\n"
    "Exit status: 0 on success, 1 when the input holds no molfile, 2 for usage and I/O\n"
    "errors.\n";

namespace {

// A compressed string is at most a few hundred kilobytes; anything longer is refused.
constexpr std::size_t kMaxCompressedBytes = std::size_t{64} << 20;
constexpr std::wstring_view kCompressedMarker = L"@UYX<C51FBICF";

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

std::unique_ptr<InputFile> OpenInput(const std::string& path, Terminal& terminal) {
    int error = 0;
    std::unique_ptr<InputFile> input = InputFile::Open(path, error);
    if (!input) {
        terminal.Message(InputDisplayName(path) + ": " + std::strerror(error));
    }
    return input;
}

// Reads the whole input; false (after a message) on a read error or an input that is too long.
bool ReadAll(InputFile& input, std::string& bytes, Terminal& terminal) {
    char chunk[1 << 16];
    for (;;) {
        const long n = input.Read(chunk, sizeof chunk);
        if (n < 0) {
            terminal.Message(input.DisplayName() + ": read error: " + std::strerror(errno));
            return false;
        }
        if (n == 0) {
            return true;
        }
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxCompressedBytes) {
            terminal.Message(input.DisplayName() + ": too long for a compressed string");
            return false;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

// The text to decompress: the compressed string without the white space around it, or the
// input unchanged when it is not compressed.
CString CompressedText(const CString& input) {
    CString trimmed = input;
    trimmed.Trim();
    return trimmed.View().starts_with(kCompressedMarker) ? trimmed : input;
}

}  // namespace

int RunCompress(std::vector<std::string> arguments, Terminal& terminal) {
    const SingleInputOptions options = ParseSingleInput(std::move(arguments));
    if (options.help) {
        return PrintHelp(kCompressHelp);
    }
    const std::unique_ptr<InputFile> input = OpenInput(options.file, terminal);
    if (!input) {
        return kExitFailure;
    }
    SdReader reader(*input);
    SdRecord record;
    const bool haveRecord = reader.Next(record);
    if (reader.Failed()) {
        terminal.Message(input->DisplayName() + ": read error: " + std::strerror(reader.Error()));
        return kExitFailure;
    }
    const ReadingContext context(input->DisplayName(), 0);
    CMolecule molecule;
    if (haveRecord && !record.oversized) {
        molecule.ParseLines(DecodeInputText(record.molfile));
    }
    if (molecule.GetMolfileString().IsEmpty()) {
        terminal.Message(input->DisplayName() + ": not a molfile");
        return kExitNotMolfile;
    }
    CString compressed = molecule.GetCompressedMolfileString();
    if (!CompressedString(compressed).IsCompressed()) {
        terminal.Message(input->DisplayName() + ": compression failed");
        return kExitFailure;
    }
    compressed += L'\n';
    return Print(terminal, ToUtf8(compressed.View()));
}

int RunDecompress(std::vector<std::string> arguments, Terminal& terminal) {
    const SingleInputOptions options = ParseSingleInput(std::move(arguments));
    if (options.help) {
        return PrintHelp(kDecompressHelp);
    }
    const std::unique_ptr<InputFile> input = OpenInput(options.file, terminal);
    std::string bytes;
    if (!input || !ReadAll(*input, bytes, terminal)) {
        return kExitFailure;
    }
    const ReadingContext context(input->DisplayName(), 0);
    CMolecule molecule;
    molecule.ParseCompressedString(CompressedText(DecodeInputText(bytes)));
    const CString molfile = molecule.GetMolfileString();
    if (molfile.IsEmpty()) {
        terminal.Message(input->DisplayName() + ": holds no molfile");
        return kExitNotMolfile;
    }
    return Print(terminal, ToUtf8(molfile.View()));
}

}  // namespace molstruct::cli
