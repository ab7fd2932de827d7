// molstruct: the command-line tool.
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "compress_command.h"
#include "convert_command.h"
#include "draw_command.h"
#include "exit_status.h"
#include "filter_command.h"
#include "groups_command.h"
#include "info_command.h"
#include "message_context.h"
#include "output.h"
#include "terminal.h"

namespace molstruct::cli {
namespace {

constexpr const char* kVersion = "molstruct 0.1.0\n";

constexpr const char* kToolHelp =
    "usage: molstruct COMMAND [OPTIONS] [FILE...]\n"
    "       molstruct --help | --version\n"
    "\n"
    "Commands:\n"
    "  info        report atoms, bonds, formula, weight, rings, hydrogens and bonds of\n"
    "              molfiles and SD files, as text or JSON lines\n"
    "  filter      keep the records of SD files that hold a pattern or meet an expression\n"
    "  groups      print the functional groups of each record of molfiles and SD files\n"
    "  draw        draw a molecule into an SVG, PNG or PDF picture\n"
    "  convert     write the records of any input as an SD file, SMILES file or molfile\n"
    "  compress    print the compressed string of a molfile\n"
    "  decompress  print the molfile that a compressed string holds\n"
    "\n"
    "\"molstruct COMMAND --help\" describes a command. FILE \"-\" is standard input.\n"
    "Exit status: 0 on success, 1 when a record is not a molfile, 2 for usage and I/O\n"
    "errors.\n";

using Command = int (*)(std::vector<std::string>, Terminal&);

struct CommandEntry {
    std::string_view name;
    Command run;
    const char* help;
};

const CommandEntry kCommands[] = {
    {"info", &RunInfo, kInfoHelp},
    {"groups", &RunGroups, kGroupsHelp},
    {"filter", &RunFilter, kFilterHelp},
    {"draw", &RunDraw, kDrawHelp},
    {"convert", &RunConvert, kConvertHelp},
    {"compress", &RunCompress, kCompressHelp},
    {"decompress", &RunDecompress, kDecompressHelp},
};

const CommandEntry* FindCommand(std::string_view name) {
    for (const CommandEntry& entry : kCommands) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

int PrintToStdout(const char* text) {
    Output output;
    output.Write(text);
    return output.Close() ? kExitSuccess : kExitFailure;
}

// "molstruct help [COMMAND]".
int RunHelp(const std::vector<std::string>& arguments, Terminal& terminal) {
    if (arguments.empty()) {
        return PrintToStdout(kToolHelp);
    }
    const CommandEntry* entry = FindCommand(arguments[0]);
    if (entry == nullptr) {
        terminal.Message("unknown command '" + arguments[0] + "'; see 'molstruct --help'");
        return kExitFailure;
    }
    return PrintToStdout(entry->help);
}

int Dispatch(const std::vector<std::string>& arguments, Terminal& terminal) {
    if (arguments.empty()) {
        terminal.Message("no command given; see 'molstruct --help'");
        return kExitFailure;
    }
    const std::string& first = arguments[0];
    std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (first == "--help" || first == "-h") {
        return PrintToStdout(kToolHelp);
    }
    if (first == "--version") {
        return PrintToStdout(kVersion);
    }
    if (first == "help") {
        return RunHelp(rest, terminal);
    }
    const CommandEntry* entry = FindCommand(first);
    if (entry == nullptr) {
        std::vector<std::string_view> names;
        for (const CommandEntry& command : kCommands) {
            names.push_back(command.name);
        }
        terminal.Message("unknown command '" + first + "'" + DidYouMean(first, names) +
                         "; see 'molstruct --help'");
        return kExitFailure;
    }
    try {
        return entry->run(std::move(rest), terminal);
    } catch (const UsageError& error) {
        terminal.Message(std::string(entry->name) + ": " + error.what() + "; see 'molstruct " +
                         std::string(entry->name) + " --help'");
        return kExitFailure;
    }
}

}  // namespace
}  // namespace molstruct::cli

int main(int argc, char** argv) {
    using namespace molstruct::cli;
    Terminal terminal;
    const LibraryMessages messages(terminal);
    try {
        return Dispatch(std::vector<std::string>(argv + 1, argv + argc), terminal);
    } catch (const std::bad_alloc&) {
        terminal.Message("out of memory");
    } catch (const std::exception& error) {
        terminal.Message(std::string("failed: ") + error.what());
    }
    return kExitFailure;
}
